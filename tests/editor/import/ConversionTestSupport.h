#pragma once

// The conversion tests' program folder: the shipped converter files and the built tracer,
// copied from the build's program folder (VELTO_TEST_BIN) into a temporary one, and stand-ins
// for Ghostscript and the tracer that record how they were run.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace test {

// The build's program folder: VELTO_TEST_BIN, else "bin" beside this test's folder.
inline std::filesystem::path BuiltProgramFolder() {
    if (const char* folder = std::getenv("VELTO_TEST_BIN")) {
        return folder;
    }
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() /
           "bin";
}

inline void CopyShipped(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::copy_file(BuiltProgramFolder() / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
}

inline void MakeExecutable(const std::filesystem::path& file) {
    ::chmod(file.c_str(), 0700);
}

// The lines of a file.
inline std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::string text = readFile(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Below one temporary folder: a program folder holding copies of the shipped files named
// (executable), and an empty output folder.
class ShippedFolders {
public:
    explicit ShippedFolders(std::initializer_list<const char*> shipped)
        : program(root.path() / "program"), output(root.path() / "output") {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(output);
        for (const char* name : shipped) {
            CopyShipped(program, name);
            MakeExecutable(program / name);
        }
    }

    TempFolder root;
    std::filesystem::path program;
    std::filesystem::path output;
};

// Puts folder in front of PATH for the test's lifetime.
class PathInFront {
public:
    explicit PathInFront(const std::filesystem::path& folder) {
        const char* path = std::getenv("PATH");
        saved_ = path ? path : "";
        ::setenv("PATH", (folder.string() + ":" + saved_).c_str(), 1);
    }
    ~PathInFront() { ::setenv("PATH", saved_.c_str(), 1); }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    std::string saved_;
};

}  // namespace test
