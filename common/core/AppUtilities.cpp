/*
 * Turns a file exception's cause number into a message and, separately, rewrites the lines of a
 * text with the caller's prefix, suffix and line end. The message comes from the resource strings
 * when they have it, else from the English table here. The two jobs share no state.
 */
#include "common/core/AppUtilities.h"

#include <array>

#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/ResourceRegistry.h"

namespace {

// Indexed by m_cause, so the order must not change: cause 13 gives "The disk is full". The
// resource strings follow the same order from kStringFileCauseFirst on.
const std::array<const char*, 15> fileExceptionTexts = {
    "No error occurred",
    "An unspecified error occurred",
    "The file could not be located",
    "All or part of the path is invalid",
    "The permitted number of open files was exceeded",
    "The file could not be accessed",
    "There was an attempt to use an invalid file handle",
    "The current working directory cannot be removed",
    "There are no more directory entries",
    "There was an error trying to set the file pointer",
    "There was a hardware error",
    "SHARE.EXE was not loaded, or a shared region was locked",
    "There was an attempt to lock a region that was already locked",
    "The disk is full",
    "The end of file was reached",
};

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::string FileExceptionText(const CFileException* exception) {
    if (exception == nullptr) {
        return {};
    }
    return FileExceptionText(*exception);
}

std::string FileExceptionText(const CFileException& exception) {
    // Both ends are checked before the cause is used as an index: -1 and 15 give an empty text.
    if (exception.m_cause < 0 ||
        static_cast<size_t>(exception.m_cause) >= fileExceptionTexts.size()) {
        return {};
    }
    // The text in the resource language; the English one where no table has it.
    std::string text;
    if (ui::FindString(ui::kStringFileCauseFirst + static_cast<uint32_t>(exception.m_cause),
                       text)) {
        return text;
    }
    return fileExceptionTexts[static_cast<size_t>(exception.m_cause)];
}

int32_t FormatLines(std::string& text, const std::string& lineEnd, const std::string& prefix,
                    const std::string& suffix) {
    std::string rest;
    // The source moves into rest and text is rebuilt from empty, so no other argument may be the
    // same string as text.
    rest.swap(text);
    // Starts at one and grows with each break. "a", CR LF, "b" gives 2; so does "a", CR LF, where
    // the loop ends without writing a prefix for the empty rest.
    int32_t count = 1;
    size_t at = 0;
    while (at < rest.size()) {
        text += prefix;
        size_t lineBreak = at;
        while (lineBreak < rest.size() && !isLineBreak(rest[lineBreak])) {
            ++lineBreak;
        }
        if (lineBreak == rest.size()) {
            text.append(rest, at, std::string::npos);
            break;
        }
        text.append(rest, at, lineBreak - at);
        text += suffix;
        text += lineEnd;
        // CR LF and LF CR are one break each; CR CR or LF LF are two.
        size_t breakLength = 1;
        if (lineBreak + 1 < rest.size() && isLineBreak(rest[lineBreak + 1]) &&
            rest[lineBreak + 1] != rest[lineBreak]) {
            breakLength = 2;
        }
        at = lineBreak + breakLength;
        ++count;
    }
    return count;
}
