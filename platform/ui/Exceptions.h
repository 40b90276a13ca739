#pragma once

// The framework's exception family. As in the original framework they are allocated
// with new and thrown as pointers; the catcher calls Delete() when done.
#include <cstdint>
#include <string>
#include <system_error>

class CException {
public:
    virtual ~CException() = default;
    void Delete() { delete this; }
};

// "This operation is not supported": raised when a setting cannot be written at once.
class CNotSupportedException : public CException {};

// A silent exception: the code that raises it has already told the user, or nothing needs saying.
class CUserException : public CException {};

class CMemoryException : public CException {};

// An argument outside what the operation accepts, such as an index outside a list: raised
// rather than touching memory that is not there.
class CInvalidArgException : public CException {};

class CFileException : public CException {
public:
    // Causes, numbered as the callers expect them (FileExceptionText maps them to texts).
    enum Cause : int32_t {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int32_t cause = none, int32_t osError = 0, std::string fileName = {})
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

    int32_t m_cause;
    int32_t m_lOsError;
    std::string m_strFileName;
};

// A new file exception for a failed system call on fileName, with the cause that best
// matches the error the platform layer reported (an errno value). The caller owns it
// (throw it, or keep it and Delete() it).
CFileException* NewFileException(const std::error_code& error, const std::string& fileName);
