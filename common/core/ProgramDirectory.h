#pragma once

// Where the running program lives: the files that ship with the system lie beside it.
#include <string>

// The folder of the running program file, ending with "/"; empty when the system cannot
// tell (then relative names resolve against the current directory).
std::string GetProgramDirectory();
