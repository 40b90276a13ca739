#pragma once

// Opening a document or a web address with the user's default program for it, as a double
// click in the file manager does: xdg-open with the target as its one argument, never through
// a shell.
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

enum class ShellOpenResult : int32_t {
    opened = 0,
    noAssociation = 1,  // no program is associated with the file type (xdg-open's exit code 3)
    failed = 2,         // anything else: error tells why when the system said
};

// What xdg-open answered once it has ended.
using ShellOpenEnded = std::function<void(ShellOpenResult)>;

// Starts xdg-open on the target and returns at once: xdg-open often stays until the viewer or
// browser it started is closed, and the program must go on meanwhile. opened when it was
// started, failed with error when not. Once xdg-open has ended, ended (when given) is called
// with its answer from the user-interface thread's message handling; without a window system
// that can watch for it, it is never called.
ShellOpenResult OpenWithDefaultProgram(const std::string& target, std::error_code& error,
                                       ShellOpenEnded ended = {});

// The opener used instead of xdg-open (tests); an empty name puts xdg-open back.
void SetShellOpener(const std::string& program);
