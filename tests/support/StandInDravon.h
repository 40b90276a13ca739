#pragma once

// A stand-in for the production program, for production runs without a table: a script named
// Dravon in a folder of its own that writes its arguments, one a line, to args.txt beside it,
// keeps the spool file it was given there as job.spool (removing the original, as the program
// does once it has played it), and leaves an empty file named done when it ends.
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace test {

// Writes the stand-in into the folder folderName below folder; returns that folder ending with
// "/", as the production manager takes its program folder.
inline std::string WriteStandInDravon(const TempFolder& folder, const std::string& folderName) {
    std::filesystem::path program = folder.write(folderName + "/Dravon",
                                                 "#!/bin/sh\n"
                                                 "here=$(dirname \"$0\")\n"
                                                 "printf '%s\\n' \"$@\" > \"$here/args.txt\"\n"
                                                 "if [ -f \"$1\" ]; then\n"
                                                 "  cp \"$1\" \"$here/job.spool\" && rm -f \"$1\"\n"
                                                 "fi\n"
                                                 ": > \"$here/done\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program.parent_path().string() + "/";
}

}  // namespace test
