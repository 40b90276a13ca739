/*
 * Turns exceptions into text for the user and shows it in a message box. ReportCaughtException
 * rethrows what it is given to learn its type, asks ExceptionMessage about the framework's own
 * kinds, and opens the box only when some text came back. An empty string is thus the signal to
 * stay silent. Texts are looked up by string id, and TextWithArgument puts the file name or the
 * exception's own words into them.
 */
#include "platform/ui/ErrorReport.h"

#include <new>
#include <stdexcept>

#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/CArchive.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"

namespace ui {

namespace {

std::string frameworkText(uint32_t stringId) {
    std::string text;
    FindString(stringId, text);
    return text;
}

std::string fileErrorMessage(const CFileException& exception) {
    int32_t cause = exception.m_cause;
    // A cause outside 1 to 14, such as none (0), has no id in the file error range and is reported
    // as the generic error. Inside it, accessDenied (5) gives 61530 + 5 - 1 = 61534.
    if (cause < CFileException::genericException || cause > CFileException::endOfFile) {
        cause = CFileException::genericException;
    }
    const auto id =
        static_cast<uint32_t>(kStringFileErrorFirst + cause - CFileException::genericException);
    return TextWithArgument(id, DisplayPath(exception.m_strFileName));
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& path) {
    return Utf8ToCodePage(path.string());
}

std::string TextWithArgument(uint32_t stringId, const std::string& argument) {
    std::string text = frameworkText(stringId);
    // Only the first placeholder is filled, so a "%s" inside the argument stays as it is. A text
    // without one comes back unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}

std::string ExceptionMessage(const CException& exception) {
    if (dynamic_cast<const CUserException*>(&exception) != nullptr) {
        return {};
    }
    if (const auto* file = dynamic_cast<const CFileException*>(&exception)) {
        return fileErrorMessage(*file);
    }
    if (dynamic_cast<const CArchiveException*>(&exception) != nullptr) {
        return frameworkText(kStringUnexpectedFileFormat);
    }
    if (dynamic_cast<const CMemoryException*>(&exception) != nullptr) {
        return frameworkText(kStringOutOfMemory);
    }
    if (dynamic_cast<const CNotSupportedException*>(&exception) != nullptr) {
        return frameworkText(kStringNotSupported);
    }
    // Kinds without a branch above, CInvalidArgException among them, end here.
    return frameworkText(kStringUnexpectedError);
}

void ReportCaughtException(std::exception_ptr caught) {
    std::string message;
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(caught);
    } catch (const CException* exception) {
        message = ExceptionMessage(*exception);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to come first.
        message = frameworkText(kStringOutOfMemory);
    } catch (const std::exception& exception) {
        message = TextWithArgument(kStringCommandFailed, Utf8ToLatin1(exception.what()));
    } catch (...) {
        message = frameworkText(kStringUnexpectedError);
    }
    if (!message.empty()) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
}

}  // namespace ui
