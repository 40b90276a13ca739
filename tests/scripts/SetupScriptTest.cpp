// scripts/setup.sh against stand-ins for the package tools in a temporary folder first in PATH:
// it asks the package database once for all packages, installs only what is missing, and when
// apt fails (another program holding its lock) says what failed, why, and that running again
// will do, instead of apt's own message and status.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSetupScript = fs::path(VELTO_TEST_DATA) / "../../scripts/setup.sh";

class SetupScriptTest : public ::testing::Test {
protected:
    // A stand-in program: a shell script that notes its call in calls.log, then runs body.
    void StandIn(const std::string& name, const std::string& body) {
        const fs::path path =
            tools.write("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"" + name + " $*\" >>\"" +
                                           Log().string() + "\"\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }

    // The database stand-in knows every package as installed but those named in missing.
    void PackageDatabase(const std::string& missing) {
        StandIn("dpkg-query",
                "for p in \"$@\"; do case \"$p\" in -*) continue ;; esac\n"
                "  case \" " +
                    missing +
                    " \" in *\" $p \"*) ;; *) "
                    "echo \"$p install ok installed\" ;; esac\ndone");
    }

    // Runs the script; its status, with standard error in errors.
    int Run(std::string& errors) {
        const std::string command = "PATH='" + (tools.path() / "bin").string() +
                                    "':\"$PATH\" bash '" + kSetupScript.string() + "' 2>&1";
        return test::RunShellCommand(command, errors);
    }

    fs::path Log() const { return tools.path() / "calls.log"; }
    std::string Calls(const std::string& program) const {
        std::string calls;
        for (const std::string& line : test::ReadCompleteLines(Log())) {
            if (line.rfind(program + " ", 0) == 0) {
                calls += line + "\n";
            }
        }
        return calls;
    }

    void SetUp() override {
        StandIn("sudo", "exec \"$@\"");
        StandIn("locale", "echo de_DE.utf8");
        tools.write("calls.log", "");
    }

    test::TempFolder tools;
};

TEST_F(SetupScriptTest, AllInstalledIsOneQuestionAndNothingElse) {
    PackageDatabase("");
    StandIn("apt-get", "exit 0");
    std::string errors;
    EXPECT_EQ(Run(errors), 0) << errors;
    EXPECT_EQ(errors, "");
    const std::string queries = Calls("dpkg-query");
    EXPECT_EQ(std::count(queries.begin(), queries.end(), '\n'), 1) << queries;
    EXPECT_NE(queries.find(" cmake "), std::string::npos);
    EXPECT_NE(queries.find(" netpbm"), std::string::npos);  // the run-time list too
    EXPECT_EQ(Calls("apt-get"), "");
}

TEST_F(SetupScriptTest, OnlyTheMissingPackagesAreInstalled) {
    PackageDatabase("mold netpbm");
    StandIn("apt-get", "exit 0");
    std::string errors;
    EXPECT_EQ(Run(errors), 0) << errors;
    EXPECT_EQ(Calls("apt-get"),
              "apt-get update -qq\napt-get install -y -qq --no-install-recommends mold netpbm\n");
}

TEST_F(SetupScriptTest, ALockedPackageDatabaseIsToldWithWhatToDo) {
    PackageDatabase("mold");
    StandIn("apt-get",
            "echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 "
            "(packagekitd)' >&2\nexit 100");
    std::string errors;
    EXPECT_EQ(Run(errors), 1) << errors;
    EXPECT_NE(errors.find("setting up the Debian packages the build needs failed"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("holds the package database locked"), std::string::npos) << errors;
    EXPECT_NE(errors.find("run this again"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("E: Could not get lock"), std::string::npos) << errors;
}

TEST_F(SetupScriptTest, AnotherAptFailureShowsAptsReason) {
    PackageDatabase("mold");
    StandIn("apt-get",
            "case \"$1\" in update) exit 0 ;; esac\necho 'E: Unable to locate package mold' >&2\n"
            "exit 100");
    std::string errors;
    EXPECT_EQ(Run(errors), 1) << errors;
    EXPECT_NE(errors.find("  E: Unable to locate package mold"), std::string::npos) << errors;
    EXPECT_NE(errors.find("running this again"), std::string::npos) << errors;
}

}  // namespace
