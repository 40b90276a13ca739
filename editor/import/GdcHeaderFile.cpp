/*
 * Reads the start of a header file into a fixed buffer and records either success or a file error
 * cause. Opening, the file type check and reading share one error code, so the first failure skips
 * the later steps.
 */
#include "editor/import/GdcHeaderFile.h"

#include <system_error>

#include "platform/files/CaseInsensitivePath.h"
#include "platform/files/InputFile.h"
#include "platform/files/OsError.h"
#include "platform/ui/Exceptions.h"

namespace {

// The exception is created only to translate the system error into a cause number, and is deleted,
// not thrown.
int32_t CauseOf(const std::error_code& error) {
    CFileException* exception = NewFileException(error, {});
    const int32_t cause = exception->m_cause;
    exception->Delete();
    return cause;
}

}  // namespace

GdcHeaderFile::GdcHeaderFile(const std::filesystem::path& path) {
    std::error_code error;
    FileDescriptor file = OpenPathIgnoringCase(path, false, error);
    if (file.IsOpen() && !IsRegularInputFile(file)) {
        // A device or pipe may never end.
        error = OsError(EACCES);
    }
    if (!error) {
        ReadInputFile(file, bytes_.data(), bytes_.size(), error);
    }
    if (error) {
        errorCause_ = CauseOf(error);
        return;
    }
    valid_ = true;
}
