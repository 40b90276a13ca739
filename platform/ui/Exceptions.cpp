#include "platform/ui/Exceptions.h"

#include <cerrno>

namespace {

int32_t causeOf(const std::error_code& error) {
    // Errors of the system category mean the same errno values; any other category is
    // not the system's and has no better cause than the generic one.
    std::error_condition condition = error.default_error_condition();
    if (condition.category() != std::generic_category()) {
        return CFileException::genericException;
    }
    switch (condition.value()) {
        case ENOENT:
            return CFileException::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return CFileException::badPath;
        case EMFILE:
        case ENFILE:
            return CFileException::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return CFileException::accessDenied;
        case EBADF:
            return CFileException::invalidFile;
        case EWOULDBLOCK:
            return CFileException::sharingViolation;
        case ESPIPE:
            return CFileException::badSeek;
        case EIO:
            return CFileException::hardIO;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:  // no room for a file that large: the same to the user
            return CFileException::diskFull;
        default:
            return CFileException::genericException;
    }
}

}  // namespace

CFileException* NewFileException(const std::error_code& error, const std::string& fileName) {
    return new CFileException(causeOf(error), error.value(), fileName);
}
