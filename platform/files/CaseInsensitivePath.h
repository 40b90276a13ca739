#pragma once

// Finding a file named by a drawing written on a system whose file names ignore letter case.
// Drawings name the files they place as their author's system spelled them ("LOGO.EPS" for
// "logo.eps"); on Linux only the exact spelling opens, so the name is looked for without regard
// to the case of its ASCII letters.
#include <filesystem>

// The path itself when it exists as spelled. Otherwise each component, from the first, is kept
// when it exists as spelled and else replaced by the entry of its folder that differs from it
// only in the case of ASCII letters (the first such entry in byte order, when there are
// several). Empty when some component is found neither way. Other bytes (UTF-8 sequences
// included) must match exactly.
std::filesystem::path FindPathIgnoringCase(const std::filesystem::path& path);
