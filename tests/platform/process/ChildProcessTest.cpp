/*
 * Runs real programs through ChildProcess and checks how they start, end and report back. A
 * command line or an argument list goes to start, which either fails with an error code or leaves
 * a child that isRunning polls and wait blocks on; both make the exit code available. Other cases
 * cover scripts with a .bat suffix, arguments full of shell characters, an end by signal, a child
 * let go while still running, and output sent to files. Output files must be set before start.
 * Files are made in temporary folders, and the programs used are ordinary Unix ones.
 */
#include "platform/process/ChildProcess.h"

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// The test program knows the fixture folder; the support library is built without it.
std::filesystem::path fixture(const std::string& relative) {
    return std::filesystem::path(VELTO_TEST_DATA) / relative;
}

// Quotes keep a path with spaces together as one argument. Nothing is escaped, so the path itself
// must hold no quote.
std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

TEST(ChildProcess, StartPollAndWait) {
    ChildProcess child;
    std::error_code error;
    // The sleep keeps the child alive long enough for the checks that it is still running.
    ASSERT_TRUE(child.start("/bin/sleep 0.3", error));
    EXPECT_TRUE(child.started());
    EXPECT_TRUE(child.isRunning());
    // -1 stands for "no exit code yet".
    EXPECT_EQ(child.exitCode(), -1);
    EXPECT_EQ(child.wait(), 0);
    EXPECT_FALSE(child.isRunning());
    EXPECT_EQ(child.exitCode(), 0);
    // Waiting again for an ended child answers at once with the same code.
    EXPECT_EQ(child.wait(), 0);
}

TEST(ChildProcess, PollingSeesTheEndAndTheExitCode) {
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start("/bin/false", error));
    // Bounds the polling, so an end that is never noticed fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (child.isRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(child.isRunning());
    // Polling alone collected the code; wait was never called.
    EXPECT_EQ(child.exitCode(), 1);
}

TEST(ChildProcess, BareNameIsLookedUpInPath) {
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start("true", error));
    EXPECT_EQ(child.wait(), 0);
}

TEST(ChildProcess, ProgramThatCannotRunFailsToStart) {
    test::TempFolder folder;
    std::filesystem::path dataFile = folder.write("notAProgram.txt", "plain text\n");
    // Without execute permission the file exists but cannot be run, which must give EACCES rather
    // than ENOENT.
    chmod(dataFile.c_str(), 0644);
    struct Case {
        std::string commandLine;
        int expected;
    };
    // The first line has no quotes, so its program is "/nonexistent/folder/Dravon" and "/Setup" an
    // argument. The second shows that a missing script is reported by start itself, not by a shell
    // that was started for it.
    const Case cases[] = {
        {"/nonexistent/folder/Dravon /Setup", ENOENT},
        {quoted(folder.path() / "Missing.Bat") + " a", ENOENT},
        {"no-such-program-anywhere-on-path", ENOENT},
        {quoted(dataFile), EACCES},
        {quoted(folder.path()), EACCES},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        ChildProcess child;
        std::error_code error;
        EXPECT_FALSE(child.start(c.commandLine, error)) << c.commandLine;
        // Error codes compare by category as well as value, so start must report errno values in
        // the generic category.
        EXPECT_EQ(error, std::error_code(c.expected, std::generic_category())) << c.commandLine;
        EXPECT_FALSE(child.started()) << c.commandLine;
        EXPECT_FALSE(child.isRunning()) << c.commandLine;
    }
}

TEST(ChildProcess, BatScriptRunsWithTheShellAndGetsItsArguments) {
    test::TempFolder folder;
    std::filesystem::path out = folder.path() / "args.txt";
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start(
        quoted(fixture("process/WriteArgs.Bat")) + " " + quoted(out) + " one \"two words\"",
        error));
    EXPECT_EQ(child.wait(), 0);
    // The first argument names the output file; the others arrive one per line, "two words" whole
    // and without its quotes.
    EXPECT_EQ(test::readFile(out), "one\ntwo words\n");
}

TEST(ChildProcess, BatSuffixIsRecognisedInAnyCase) {
    test::TempFolder folder;
    std::filesystem::path script = folder.path() / "lower.bAT";
    std::filesystem::copy_file(fixture("process/WriteArgs.Bat"), script);
    // Shipped scripts need no execute permission: the shell reads them.
    chmod(script.c_str(), 0644);
    std::filesystem::path out = folder.path() / "args.txt";
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start(quoted(script) + " " + quoted(out) + " x", error));
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(test::readFile(out), "x\n");
}

TEST(ChildProcess, ShellCharactersInArgumentsArePassedLiterally) {
    test::TempFolder folder;
    // A shell would expand or split on each of these, and double quotes would not stop it for
    // $HOME, `id` or $(id). Passed literally, each becomes the name of one file.
    const std::string names[] = {"a;b", "$HOME", "*", "`id`", "$(id)", "x|y", "p>q", "c&d"};
    std::string commandLine = "/usr/bin/touch";
    for (const std::string& name : names) {
        commandLine += " " + quoted(folder.path() / name);
    }
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start(commandLine, error));
    EXPECT_EQ(child.wait(), 0);
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / name)) << name;
    }
    // The count shows that nothing else was made: a split "a;b", for instance, would leave further
    // names behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(std::size(names)));
}

TEST(ChildProcess, SignalEndsChildWithCodeAboveOneHundredTwentyEight) {
    ChildProcess child;
    std::error_code error;
    ASSERT_TRUE(child.start("/bin/sleep 30", error));
    ASSERT_EQ(kill(child.pid(), SIGTERM), 0);
    // The shell's convention for an end by signal: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(child.wait(), 128 + SIGTERM);
}

TEST(ChildProcess, ChildLetGoIsReapedAndLeavesNoZombie) {
    pid_t released = -1;
    {
        ChildProcess child;
        std::error_code error;
        ASSERT_TRUE(child.start("/bin/sleep 0.2", error));
        // The pid is kept because the object is gone after this block, while the child still
        // sleeps.
        released = child.pid();
    }
    // Outlasts the child's 0.2 seconds, so it has ended before the next child is started.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ChildProcess next;
    std::error_code error;
    ASSERT_TRUE(next.start("/bin/true", error));
    next.wait();
    // A zombie would still answer kill(pid, 0); a reaped child is gone.
    EXPECT_EQ(kill(released, 0), -1);
    // Must be read directly after the failing kill. ESRCH means there is no such process; another
    // error could mean that it still exists.
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace

namespace {

TEST(ChildProcess, OutputAndErrorIntoFiles) {
    test::TempFolder folder;
    const std::filesystem::path out = folder.path() / "out.txt";
    const std::filesystem::path err = folder.path() / "err.txt";
    // Longer than the new output, so a file that was not emptied first would show leftovers.
    folder.write("out.txt", "old content that is replaced whole");
    ChildProcess child;
    child.SetOutputFile(out);
    child.SetErrorFile(err);
    std::error_code error;
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "echo to out; echo to err >&2; exit 3"}, error));
    EXPECT_EQ(child.wait(), 3);
    EXPECT_EQ(test::readFile(out), "to out\n");
    EXPECT_EQ(test::readFile(err), "to err\n");
    struct stat info {};
    ASSERT_EQ(::stat(err.c_str(), &info), 0);
    // Checked on err.txt because the start created it; out.txt was already there with its own
    // mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A file that cannot be made fails the start.
    child.SetOutputFile(folder.path() / "missing folder" / "out.txt");
    // The vector is spelled out because a single braced string would fit the command line form of
    // start as well.
    EXPECT_FALSE(child.start(std::vector<std::string>{"/bin/true"}, error));
    EXPECT_TRUE(error);
}

}  // namespace
