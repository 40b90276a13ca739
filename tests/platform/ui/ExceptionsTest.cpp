/*
 * Turns a table of POSIX error numbers into CFileException objects through NewFileException and
 * checks the cause, the raw error number and the file name that each one carries.
 */
#include "platform/ui/Exceptions.h"

#include <errno.h>

#include <system_error>

#include <gtest/gtest.h>

namespace {

TEST(NewFileException, MapsSystemErrorsToCauses) {
    struct Case {
        int osError;
        int32_t cause;
    };
    const Case cases[] = {
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EWOULDBLOCK, CFileException::sharingViolation},
        {EIO, CFileException::hardIO},
        {ENOSPC, CFileException::diskFull},
        {EINVAL, CFileException::genericException},
    };
    for (const Case& c : cases) {
        // The caller owns the returned exception, so each pass ends in Delete(). The EXPECT checks
        // do not return early and so cannot skip it.
        CFileException* e =
            NewFileException(std::error_code(c.osError, std::generic_category()), "/jobs/a.Vtj");
        EXPECT_EQ(e->m_cause, c.cause) << c.osError;
        EXPECT_EQ(e->m_lOsError, c.osError);
        EXPECT_EQ(e->m_strFileName, "/jobs/a.Vtj");
        e->Delete();
    }
}

}  // namespace
