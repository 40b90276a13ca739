#pragma once

// A fontconfig configuration of the test's own, so that what a test sees of the installed
// fonts never depends on the machine: a folder holding the given font files and a
// configuration that lists only that folder (no system folders, no aliases), named by
// FONTCONFIG_FILE. The process's configuration is read again when it is made, so that tests
// run one after another in one process each see their own fonts.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fonts/FontConfig.h"
#include "tests/support/TempFolder.h"

namespace test {

// The DejaVu faces of Debian's fonts-dejavu-core, which the set-up installs.
inline std::filesystem::path DejaVuFont(const std::string& file) {
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
}

// A machine without fonts.
inline const std::vector<std::filesystem::path> kNoFonts;

class PrivateFonts {
public:
    // DejaVu Sans, DejaVu Sans Bold and DejaVu Serif.
    PrivateFonts()
        : PrivateFonts({DejaVuFont("DejaVuSans.ttf"), DejaVuFont("DejaVuSans-Bold.ttf"),
                        DejaVuFont("DejaVuSerif.ttf")}) {}
    // Exactly these files (none: a machine without fonts).
    explicit PrivateFonts(const std::vector<std::filesystem::path>& files) {
        const std::filesystem::path fonts = folder_.path() / "fonts";
        std::filesystem::create_directories(fonts);
        for (const std::filesystem::path& file : files) {
            std::filesystem::copy_file(file, fonts / file.filename());
        }
        const std::filesystem::path config = folder_.write(
            "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + fonts.string() +
                              "</dir>\n  <cachedir>" + (folder_.path() / "cache").string() +
                              "</cachedir>\n</fontconfig>\n");
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        // The process reads its font configuration once: read it again, for this test's fonts.
        ReloadFontConfig();
    }
    // The configuration stays loaded (reading the machine's own leaks inside fontconfig): a
    // test that looks at fonts makes one of these.
    ~PrivateFonts() { unsetenv("FONTCONFIG_FILE"); }
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

private:
    TempFolder folder_;
};

}  // namespace test
