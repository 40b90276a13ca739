#pragma once

// Recognising the kind of a file from its first bytes or its extension, so that a file
// given on the command line or dropped on the editor reaches the right reader.
#include <filesystem>
#include <string>

// The first line of every command script.
inline constexpr char kScriptHeaderLine[] = "Qax velto script";

// True when the file starts like a job document or template: the length byte 12 followed
// by "WorkAreaMinX" in any letter case. A file that cannot be opened throws CFileException*
// (allocated with new; the catcher calls Delete()).
bool IsJobFile(const std::filesystem::path& path);

// True when the file starts with "%!PS" or with the magic of a DOS EPS header. A file that
// cannot be opened throws CFileException*, as IsJobFile.
bool IsPostScriptFile(const std::filesystem::path& path);

// True when the file's first 16 bytes are the command script header line (in any letter
// case). A file that cannot be read is simply no script.
bool IsScriptFile(const std::filesystem::path& path);

// True for ".Hpg", ".Hpgl" and ".Plt" in any case (the dot included).
bool IsHpglExtension(const std::string& extension);
