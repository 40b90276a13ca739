/*
 * Runs one program at a time per object through posix_spawn and follows it to its end with
 * waitpid. A start first lets go of the object's previous child, then builds the argument vector,
 * the signal settings and the redirections, and records the pid only when the spawn succeeded.
 * isRunning polls and wait blocks; whichever of them collects the child stores its status, and
 * ended_ then keeps both from asking for that pid again. Children released while still running go
 * into one list shared by the whole process, which a later start of any object sweeps.
 */
#include "platform/process/ChildProcess.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include "platform/files/OsError.h"
#include "platform/process/CommandLine.h"

extern char** environ;

namespace {

// Children that were let go while still running. They are reaped at the next start or
// release, so a long editor session does not collect zombies.
std::mutex detachedMutex;
std::vector<pid_t> detachedChildren;

void reapDetachedChildren() {
    std::lock_guard<std::mutex> lock(detachedMutex);
    // A waitpid that returns the pid has also collected the child, so the entry must go: the
    // system may hand that number to a new process. A result of 0 means the child still runs and
    // keeps the entry; ECHILD means there is nothing left to collect.
    std::erase_if(detachedChildren, [](pid_t pid) {
        pid_t result = waitpid(pid, nullptr, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

void rememberDetachedChild(pid_t pid) {
    std::lock_guard<std::mutex> lock(detachedMutex);
    detachedChildren.push_back(pid);
}

bool isShellScriptName(const std::string& program) {
    static const std::string suffix = ".bat";
    if (program.size() < suffix.size()) {
        return false;
    }
    std::string tail = program.substr(program.size() - suffix.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suffix;
}

// /bin/sh would start even for a missing script and only then fail, so the script is
// checked first: a start that cannot run the script must fail here.
bool checkScriptReadable(const std::string& script, std::error_code& error) {
    struct stat info {};
    if (stat(script.c_str(), &info) != 0) {
        error = LastOsError();
    } else if (!S_ISREG(info.st_mode)) {
        error = OsError(EACCES);
    } else if (access(script.c_str(), R_OK) != 0) {
        error = LastOsError();
    }
    // Success leaves error untouched, so the caller must pass it in cleared, as start does.
    return !error;
}

// The child starts with default signal handling and an empty signal mask, and keeps only
// its standard input, output and error of the parent's descriptors.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // File actions run in the order they are added, so this one precedes the redirections and
        // the folder change that start adds.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

}  // namespace

ChildProcess::~ChildProcess() {
    detach();
}

bool ChildProcess::start(const std::string& commandLine, std::error_code& error) {
    return start(SplitCommandLine(commandLine), error);
}

bool ChildProcess::start(const std::vector<std::string>& arguments, std::error_code& error) {
    reapDetachedChildren();
    // The previous child is let go after the sweep, so one that still runs is next looked at by a
    // later start.
    detach();
    ended_ = false;
    exitCode_ = -1;
    error.clear();
    if (arguments.empty() || arguments[0].empty()) {
        error = OsError(ENOENT);
        return false;
    }

    std::vector<std::string> argv = arguments;
    std::string program = arguments[0];
    if (isShellScriptName(program)) {
        if (!checkScriptReadable(program, error)) {
            return false;
        }
        // {"x.bat", "a"} becomes {"/bin/sh", "x.bat", "a"}.
        argv.insert(argv.begin(), "/bin/sh");
        program = "/bin/sh";
    }
    std::vector<char*> pointers;
    // The pointers refer into the strings of argv, so argv must not change between here and the
    // spawn.
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    SpawnSettings settings;
    const std::pair<int, const std::filesystem::path*> redirections[] = {
        {STDOUT_FILENO, &outputFile_}, {STDERR_FILENO, &errorFile_}};
    for (const auto& [descriptor, file] : redirections) {
        if (!file->empty()) {
            posix_spawn_file_actions_addopen(&settings.actions, descriptor, file->c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
        }
    }
    // Added last, so relative output and error paths are opened against the parent's folder, not
    // this one.
    if (!workingFolder_.empty()) {
        posix_spawn_file_actions_addchdir_np(&settings.actions, workingFolder_.c_str());
    }
    pid_t pid = -1;
    bool searchPath = program.find('/') == std::string::npos;
    int result = searchPath ? posix_spawnp(&pid, program.c_str(), &settings.actions,
                                           &settings.attributes, pointers.data(), environ)
                            : posix_spawn(&pid, program.c_str(), &settings.actions,
                                          &settings.attributes, pointers.data(), environ);
    // posix_spawn returns the error number instead of setting errno. pid_ is still -1 from detach
    // here, so started() stays false.
    if (result != 0) {
        // The C library has already collected a child whose exec failed.
        error = OsError(result);
        return false;
    }
    pid_ = pid;
    return true;
}

bool ChildProcess::isRunning() {
    // waitpid takes -1 as "any child", and a collected pid may already belong to another process,
    // so neither may get past this line.
    if (pid_ <= 0 || ended_) {
        return false;
    }
    int status = 0;
    pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == 0) {
        return true;
    }
    if (result == pid_) {
        recordStatus(status);
    } else if (result < 0 && errno != EINTR) {
        // Someone else collected it: it has ended, with an unknown exit code.
        ended_ = true;
    } else {
        return true;
    }
    return false;
}

int32_t ChildProcess::wait() {
    if (pid_ <= 0 || ended_) {
        return exitCode_;
    }
    int status = 0;
    pid_t result;
    do {
        result = waitpid(pid_, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result == pid_) {
        recordStatus(status);
    } else {
        // No status was obtained, so exitCode_ keeps the -1 that start gave it.
        ended_ = true;
    }
    return exitCode_;
}

void ChildProcess::detach() {
    if (pid_ > 0 && !ended_) {
        // This call also collects a child that has just ended and records its exit code, so only
        // one still running reaches the list.
        if (isRunning()) {
            rememberDetachedChild(pid_);
        }
    }
    pid_ = -1;
    ended_ = false;
}

void ChildProcess::recordStatus(int status) {
    ended_ = true;
    if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // Signal 9 gives 128 + 9 = 137.
        exitCode_ = 128 + WTERMSIG(status);
    }
}
