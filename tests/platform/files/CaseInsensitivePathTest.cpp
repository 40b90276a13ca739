// Finding placed files named as another system spelled them.
#include "platform/files/CaseInsensitivePath.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FindPathIgnoringCase, ExactSpellingFirstThenEachComponentWithoutCase) {
    test::TempFolder folder;
    folder.write("Art/logo.eps", "a");
    folder.write("Art/Logo.EPS", "b");  // an exact spelling wins over a caseless match
    folder.write("Art/Sub Folder/Plan.ai", "c");
    folder.write("Art/Ä.eps", "d");
    const fs::path& base = folder.path();
    struct Case {
        fs::path wanted;
        fs::path found;
    };
    const Case cases[] = {
        {base / "Art/Logo.EPS", base / "Art/Logo.EPS"},
        {base / "Art/logo.eps", base / "Art/logo.eps"},
        // Several caseless matches: the first in byte order.
        {base / "ART/LOGO.eps", base / "Art/Logo.EPS"},
        {base / "art/sub folder/PLAN.AI", base / "Art/Sub Folder/Plan.ai"},
        {base / "Art/./Sub Folder/../logo.EPS", base / "Art/./Sub Folder/../Logo.EPS"},
        // Only ASCII letters fold: "ä" is not "Ä".
        {base / "Art/ä.eps", fs::path()},
        {base / "Art/missing.eps", fs::path()},
        {base / "Missing/logo.eps", fs::path()},
        {fs::path(), fs::path()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindPathIgnoringCase(c.wanted), c.found) << c.wanted;
    }
}

TEST(FindPathIgnoringCase, RelativePathsFromTheCurrentFolder) {
    test::TempFolder folder;
    folder.write("Drawings/Part.AI", "x");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    const fs::path found = FindPathIgnoringCase("drawings/part.ai");
    fs::current_path(previous);
    EXPECT_EQ(found, fs::path("Drawings/Part.AI"));
}

}  // namespace
