#include "production/core/DravonCommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

using Kind = DravonCommand::Kind;

struct Case {
    std::vector<std::string> arguments;
    Kind kind;
    std::string text;
};

// Which files exist, as far as the cases are concerned.
bool OnlyJobExists(const std::string& path) {
    return path == "/job" || path == "/setup";
}

TEST(DravonCommandLine, ClassifiesEveryFormTheCallersUse) {
    const Case cases[] = {
        // No argument: the main window.
        {{}, Kind::MainDialog, ""},
        // The switches in any letter case, with blanks after the slash, or as the next
        // argument after a lone slash.
        {{"/Setup"}, Kind::Mode, "/SETUP"},
        {{"/setup"}, Kind::Mode, "/SETUP"},
        {{"/SETUP"}, Kind::Mode, "/SETUP"},
        {{"/  Setup"}, Kind::Mode, "/SETUP"},
        {{"/", "setup"}, Kind::Mode, "/SETUP"},
        {{"/TEST"}, Kind::Mode, "/TEST"},
        {{"/Calibrate"}, Kind::Mode, "/CALIBRATE"},
        {{"/CheckCalibration"}, Kind::Mode, "/CHECKCALIBRATION"},
        {{"/Barcode"}, Kind::Mode, "/BARCODE"},
        {{"/BarcodeSearch"}, Kind::Mode, "/BARCODESEARCH"},
        // Arguments after the first do not count.
        {{"/Test", "/tmp/job.spool"}, Kind::Mode, "/TEST"},
        // A switch wins over a file of that name.
        {{"/setup"}, Kind::Mode, "/SETUP"},
        // Job paths: with a further slash, naming an existing file, or not beginning with "/".
        {{"/tmp/200101.tmp"}, Kind::Job, "/tmp/200101.tmp"},
        {{"/tmp/a job with blanks.tmp", "ignored"}, Kind::Job, "/tmp/a job with blanks.tmp"},
        {{"/job"}, Kind::Job, "/job"},
        {{"job.spool"}, Kind::Job, "job.spool"},
        {{" /Setup"}, Kind::Job, " /Setup"},
        // Anything else that begins with "/" runs nothing; the text is what was given, for the
        // message that says so.
        {{"/Setupx"}, Kind::Nothing, "/Setupx"},
        {{"/"}, Kind::Nothing, "/"},
        {{"/", "Setupx"}, Kind::Nothing, "/ Setupx"},
        {{"/ "}, Kind::Nothing, "/ "},
        // The second argument is taken as it stands: a blank in front is no switch.
        {{"/", " Setup"}, Kind::Nothing, "/  Setup"},
        // The usage on request; a file of that name is a job.
        {{"--help"}, Kind::Help, ""},
        {{"-h", "job.spool"}, Kind::Help, ""},
        {{"-help"}, Kind::Job, "-help"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        DravonCommand command = ClassifyCommandLine(c.arguments, OnlyJobExists);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.text, c.text);
    }
}

TEST(DravonCommandLine, AskTheFileSystemByDefault) {
    test::TempFolder folder;
    std::string job = folder.write("200101.tmp", "x").string();
    EXPECT_EQ(ClassifyCommandLine({job}).kind, Kind::Job);
    // A folder is no job.
    EXPECT_EQ(ClassifyCommandLine({"/"}).kind, Kind::Nothing);
    EXPECT_EQ(ClassifyCommandLine({"/nosuchthing"}).kind, Kind::Nothing);
}

}  // namespace
