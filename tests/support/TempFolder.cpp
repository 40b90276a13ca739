/*
 * Gives tests numbered scratch folders below testRoot() and small helpers to write files there,
 * read them back and find fixtures. A folder keeps the path it got when it was made, and its
 * destructor deletes the whole tree.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

namespace {
// Atomic, so that objects made on different threads get different numbers.
std::atomic<int> folderCounter{0};
}

TempFolder::TempFolder() {
    path_ = testRoot() / ("folder" + std::to_string(++folderCounter));
    // Clears anything left under the same name, so the folder starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code a failed removal is ignored, where an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& relative,
                                        const std::string& bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "a\nb" gives just "a", and an empty line between two line feeds is kept as an empty string.
std::vector<std::string> ReadCompleteLines(const std::filesystem::path& path) {
    const std::string text = readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::filesystem::path dataFile(const std::string& relative) {
#ifdef VELTO_TEST_DATA
    return std::filesystem::path(VELTO_TEST_DATA) / relative;
#else
    return std::filesystem::path("tests/data") / relative;
#endif
}

}  // namespace test
