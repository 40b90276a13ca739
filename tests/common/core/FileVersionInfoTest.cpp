/*
 * Exercises the version strings a program reports about itself through FileVersionInfo. One group
 * of tests reads values by name, including names that do not exist, and another builds the object
 * from a module name or path and expects an exception unless it is the running program. Which
 * program counts as running is static state set by SetRunningProgram, so a test that changes it
 * has to set it back for the tests after it.
 */
#include "common/core/FileVersionInfo.h"

#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Exceptions.h"

namespace {

// Four numbers separated by ", ", as the splash window expects to shorten them ("5, 2, 4, 0").
bool isFourPartVersion(const std::string& text) {
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            // In a text that ends too early, such as "5, 2", at equals the size here, which
            // compare accepts: it sees an empty piece and the check fails.
            if (text.compare(at, 2, ", ") != 0) {
                return false;
            }
            at += 2;
        }
        size_t digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
    }
    // Anything after the fourth number, as in "5, 2, 4, 0 beta", makes the text invalid.
    return at == text.size();
}

std::filesystem::path runningProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

TEST(FileVersionInfo, ProgramItselfHasItsBuiltValues) {
    FileVersionInfo info;
    EXPECT_TRUE(isFourPartVersion(info.GetValue("FileVersion"))) << info.GetValue("FileVersion");
    EXPECT_EQ(info.GetValue("ProductVersion"), info.GetValue("FileVersion"));
    EXPECT_EQ(info.GetValue("ProductName"), "Velto");
    EXPECT_EQ(info.GetValue("CompanyName"), "Pendrax");
    for (const char* name :
         {"FileDescription", "LegalCopyright", "InternalName", "OriginalFilename"}) {
        EXPECT_FALSE(info.GetValue(name).empty()) << name;
    }
}

TEST(FileVersionInfo, TheProductionProgramHasItsOwnValues) {
    FileVersionInfo::SetRunningProgram(FileVersionInfo::Program::Production);
    FileVersionInfo info;
    EXPECT_EQ(info.GetValue("InternalName"), "Dravon");
    EXPECT_EQ(info.GetValue("OriginalFilename"), "Dravon");
    EXPECT_EQ(info.GetValue("FileDescription"), "Dravon production program");
    EXPECT_EQ(info.GetValue("ProductName"), "Velto");
    EXPECT_TRUE(isFourPartVersion(info.GetValue("FileVersion")));
    // The object built under Production answers for the editor from here on, so the program is
    // looked up on each GetValue and not fixed at construction.
    FileVersionInfo::SetRunningProgram(FileVersionInfo::Program::Editor);
    EXPECT_EQ(info.GetValue("InternalName"), "Velto");
}

TEST(FileVersionInfo, MissingValueIsEmpty) {
    FileVersionInfo info;
    EXPECT_EQ(info.GetValue("NoSuchValue"), "");
    EXPECT_EQ(info.GetValue(""), "");
}

TEST(FileVersionInfo, AcceptsTheRunningProgramByNameOrPath) {
    std::filesystem::path program = runningProgram();
    std::string name = program.filename().string();
    EXPECT_EQ(FileVersionInfo(name.c_str()).GetValue("ProductName"), "Velto");
    EXPECT_EQ(FileVersionInfo(program.c_str()).GetValue("ProductName"), "Velto");
}

TEST(FileVersionInfo, OtherModuleRaisesUserException) {
    for (const char* module : {"NoSuchModule.dll", "", "libc.so.6"}) {
        bool raised = false;
        try {
            FileVersionInfo info(module);
        } catch (CUserException* e) {
            raised = true;
            // The exception arrives as a pointer, so the handler has to release it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(raised) << module;
    }
}

}  // namespace
