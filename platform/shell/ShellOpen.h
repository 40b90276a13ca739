#pragma once

// Opening a document or a web address with the user's default program for it, as a double
// click in the file manager does: xdg-open with the target as its one argument, never through
// a shell.
#include <cstdint>
#include <string>
#include <system_error>

enum class ShellOpenResult : int32_t {
    opened = 0,
    noAssociation = 1,  // no program is associated with the file type (xdg-open's exit code 3)
    failed = 2,         // anything else: error tells why when the system said
};

// Waits for xdg-open to hand the target on (it returns once the program is started).
ShellOpenResult OpenWithDefaultProgram(const std::string& target, std::error_code& error);

// The opener used instead of xdg-open (tests); an empty name puts xdg-open back.
void SetShellOpener(const std::string& program);
