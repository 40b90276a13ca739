#pragma once

// The system carries text as 8-bit Latin-1, as the original did; text that comes in as
// UTF-8 (the resources, XML files, paths the desktop hands over) is converted where it enters.
#include <string>
#include <string_view>

// Converts UTF-8 to Latin-1. A character Latin-1 cannot hold, and a byte that is not valid
// UTF-8, becomes "_".
std::string Utf8ToLatin1(std::string_view utf8);

// Converts UTF-8 to the system's code page (platform/text/CodePage.h), which also holds "€" and
// the other characters of its 0x80 to 0x9F: for texts shown to the user, such as paths in
// window titles and lists. What the code page cannot hold becomes "_".
std::string Utf8ToCodePage(std::string_view utf8);
