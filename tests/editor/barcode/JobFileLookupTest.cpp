// Finding a job's file from its code: only a direct entry of the job folder tree, matched
// literally, never a path the code spells.
#include "editor/barcode/JobFileLookup.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class JobFileLookupTest : public ::testing::Test {
protected:
    JobFileLookupTest() {
        jobs = folder.path() / "shop" / "jobs";
        good = folder.write("shop/jobs/JOB001/JOB001CARD front.AI", "%!PS-Adobe\n");
        folder.write("shop/jobs/JOB001/JOB001CARD zback.ai", "%!PS-Adobe\n");
        folder.write("shop/jobs/JOB001/JOB001CARDX.AI", "no blank after the code\n");
        folder.write("shop/jobs/JOB001/JOB001CARD front.AI.bak", "not an AI file\n");
        folder.write("shop/jobs/job002/JOB002CARD side.Ai", "%!PS-Adobe\n");
        fs::create_directories(jobs / "JOB003" / "JOB003CARD folder.AI");
        folder.write("shop/jobs/JOB003/JOB003CARD zfile.AI", "%!PS-Adobe\n");
        fs::create_directories(jobs / "JOB004");
        // Outside the tree: what a code spelling a path would reach.
        outside = folder.write("shop/X1234 secret.AI", "outside\n");
        folder.write("shop/jobs/X1234 secret.AI", "in the root, not in a job folder\n");
    }

    test::TempFolder folder;
    fs::path jobs;
    fs::path good;
    fs::path outside;
};

TEST_F(JobFileLookupTest, OnlyDirectEntriesMatchedLiterally) {
    struct Case {
        const char* code;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"JOB001CARDB712", good},  // "front" before "zback" in name order
        {"job001cardB712", good},  // letter case ignored
        {"JOB002CARDB767", jobs / "job002" / "JOB002CARD side.Ai"},   // lower-case folder
        {"JOB003CARDB713", jobs / "JOB003" / "JOB003CARD zfile.AI"},  // a folder is no file
        {"JOB004CARDB714", {}},                                       // empty folder
        {"JOB009CARDB719", {}},                                       // no such folder
        {"../../X1234B000", {}},
        {"../X1234 B000", {}},
        {"JOB/01CARDB000", {}},
        {"JOB001/ARDB000", {}},
        {"..    X1234B000", {}},
        {".     X1234B000", {}},
        {"JOB001*ARDB000", {}},  // '*' is a character, not a pattern
        {"JOB001CAR*B000", {}},
        {"JOB001", {}},  // too short for a job code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindJobFile(jobs, c.code), c.expected) << c.code;
    }
}

TEST_F(JobFileLookupTest, SymbolicLinksCountOnlyWhereTheyStayInTheTree) {
    // Links as a job's folder and as its file: into the tree, out of it, and dangling.
    folder.write("shop/elsewhere/JOB005CARD away.AI", "%!PS-Adobe\n");
    fs::create_directory_symlink(folder.path() / "shop" / "elsewhere", jobs / "JOB005");
    folder.write("shop/jobs/archive/JOB006/JOB006CARD old.AI", "%!PS-Adobe\n");
    fs::create_directory_symlink(jobs / "archive" / "JOB006", jobs / "JOB006");
    fs::create_directories(jobs / "JOB007");
    fs::create_symlink(outside, jobs / "JOB007" / "JOB007CARD a link.AI");
    folder.write("shop/jobs/JOB007/JOB007CARD real.AI", "%!PS-Adobe\n");
    fs::create_directories(jobs / "JOB008");
    fs::create_symlink(good, jobs / "JOB008" / "JOB008CARD linked.AI");
    fs::create_symlink(jobs / "JOB008" / "gone", jobs / "JOB008" / "JOB008CARD broken.AI");
    struct Case {
        const char* code;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"JOB005CARDB000", {}},                                        // the folder leads out
        {"JOB006CARDB000", jobs / "JOB006" / "JOB006CARD old.AI"},     // it stays inside
        {"JOB007CARDB000", jobs / "JOB007" / "JOB007CARD real.AI"},    // the link leads out
        {"JOB008CARDB000", jobs / "JOB008" / "JOB008CARD linked.AI"},  // to a file inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindJobFile(jobs, c.code), c.expected) << c.code;
    }
    // A root reached through a link is the tree itself.
    fs::create_directory_symlink(jobs, folder.path() / "jobs-link");
    EXPECT_EQ(FindJobFile(folder.path() / "jobs-link", "JOB001CARDB712"),
              folder.path() / "jobs-link" / "JOB001" / "JOB001CARD front.AI");
}

TEST_F(JobFileLookupTest, TheJobFolderMustBeAFolder) {
    EXPECT_EQ(FindJobFile(jobs.string() + "/", "JOB001CARDB712"), good);  // trailing separator
    EXPECT_EQ(FindJobFile(folder.path() / "missing", "JOB001CARDB712"), fs::path());
    EXPECT_EQ(FindJobFile(good, "JOB001CARDB712"), fs::path());
    EXPECT_EQ(FindJobFile(fs::path(), "JOB001CARDB712"), fs::path());
}

}  // namespace
