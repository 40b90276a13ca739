#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// A fresh folder under the test process's own temporary root, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (creating parent folders) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// The process's private root: settings store, TMPDIR, HOME and XDG folders all lie below it.
const std::filesystem::path& testRoot();

// Reads a whole file as bytes.
std::string readFile(const std::filesystem::path& path);
// The lines of a file that a line feed ends: a last line still being written is left out.
std::vector<std::string> ReadCompleteLines(const std::filesystem::path& path);

// Path of a fixture under tests/data.
std::filesystem::path dataFile(const std::string& relative);

}  // namespace test
