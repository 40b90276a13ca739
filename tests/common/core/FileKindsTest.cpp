#include "common/core/FileKinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Exceptions.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FileKindsTest, RecognisesFilesByTheirFirstBytes) {
    const struct {
        const char* file;
        bool job;
        bool postScript;
        bool script;
    } cases[] = {
        {"job.Vtj", true, false, false},
        {"notjob.Vtj", false, false, false},   // another first key
        {"short.Vtj", false, false, false},    // ends within the first key
        {"capitals.Vtj", true, false, false},  // the first key in other letter case
        {"length.Vtj", false, false, false},   // the key's length byte is not 12
        {"drawing.ps", false, true, false},
        {"dos.eps", false, true, false},        // the binary header of a DOS EPS file
        {"lowercase.ps", false, false, false},  // the magic is case-sensitive
        {"script.txt", false, false, true},
        {"shortscript.txt", false, false, false},
        {"lowercasescript.txt", false, false, true},  // the header in any letter case
    };
    for (const auto& c : cases) {
        const auto path = test::dataFile(std::string("filekinds/") + c.file);
        EXPECT_EQ(IsJobFile(path), c.job) << c.file;
        EXPECT_EQ(IsPostScriptFile(path), c.postScript) << c.file;
        EXPECT_EQ(IsScriptFile(path), c.script) << c.file;
    }
}

TEST(FileKindsTest, AFileThatCannotBeOpenedThrowsForJobsAndPostScript) {
    test::TempFolder folder;
    const auto missing = folder.path() / "missing.Vtj";
    for (auto* test : {&IsJobFile, &IsPostScriptFile}) {
        try {
            test(missing);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
            EXPECT_EQ(e->m_strFileName, missing.string());
            e->Delete();
        }
        // A folder is no file to read either.
        try {
            test(folder.path());
            ADD_FAILURE() << "no exception for a folder";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::accessDenied);
            e->Delete();
        }
    }
    // A script test simply says no.
    EXPECT_FALSE(IsScriptFile(missing));
    EXPECT_FALSE(IsScriptFile(folder.path()));
}

TEST(FileKindsTest, ANamedPipeWithoutAWriterIsNoKnownKindAndDoesNotBlock) {
    test::TempFolder folder;
    const auto pipe = folder.path() / "pipe.Vtj";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (auto* test : {&IsJobFile, &IsPostScriptFile, &IsScriptFile}) {
        auto answer = std::async(std::launch::async, [&] { return test(pipe); });
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "waits for a writer";
            // Release the waiting open: a writer comes and goes, so the reader sees the end.
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                close(writer);
            }
        }
        EXPECT_FALSE(answer.get());
    }
}

TEST(FileKindsTest, HpglExtensionsInAnyCase) {
    for (const char* yes : {".Hpg", ".hpgl", ".PLT", ".HpGl"}) {
        EXPECT_TRUE(IsHpglExtension(yes)) << yes;
    }
    for (const char* no : {"", "Hpg", ".hp", ".plot", ".Plt "}) {
        EXPECT_FALSE(IsHpglExtension(no)) << no;
    }
    EXPECT_FALSE(IsHpglExtension(std::string(".Plt\0x", 6)));
}

}  // namespace
