#pragma once

// One child program, started without a shell, that can be polled and waited for.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    // A child that still runs is left running; it is reaped later so it leaves no zombie.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program named by a Windows-style command line (see SplitCommandLine), as
    // the overload below does.
    bool start(const std::string& commandLine, std::error_code& error);

    // Starts arguments[0] with the given arguments. A program path containing a slash is
    // taken as it is, a bare name is looked up in PATH. A program whose name ends in
    // ".Bat" (any case) is one of our shell scripts and runs as /bin/sh <script> args.
    // On failure no child is left behind, the result is false and error tells why (ENOENT
    // for a missing program or an empty command, EACCES for one that cannot be run).
    bool start(const std::vector<std::string>& arguments, std::error_code& error);

    // Sends the standard output of the children started from now on into that file, created
    // or emptied (mode 0600, a symbolic link refused); an empty path keeps the parent's. A file
    // that cannot be opened fails the start.
    void SetOutputFile(const std::filesystem::path& path) { outputFile_ = path; }
    // The same for the standard error.
    void SetErrorFile(const std::filesystem::path& path) { errorFile_ = path; }
    // The current folder the children started from now on begin in (the caller's own stays as
    // it is); an empty path keeps the parent's. A folder that cannot be entered fails the start.
    void SetWorkingFolder(const std::filesystem::path& folder) { workingFolder_ = folder; }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // True while the child has not ended. Never blocks.
    bool isRunning();
    // Blocks until the child has ended and returns its exit code.
    int32_t wait();
    // The exit code of an ended child: its exit status, or 128 + the signal that ended it;
    // -1 while it runs or when it was never started.
    int32_t exitCode() const { return exitCode_; }

    // Forgets the child without waiting for it; it is reaped later.
    void detach();

private:
    void recordStatus(int status);

    std::filesystem::path outputFile_;
    std::filesystem::path errorFile_;
    std::filesystem::path workingFolder_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int32_t exitCode_ = -1;
};
