// The version text of the splash picture, shortened from the stored version value.
#include "editor/shell/CSplashWnd.h"

#include <gtest/gtest.h>

namespace {

TEST(SplashTest, VersionTextIsShortened) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"5, 2, 4, 0", "Version 5.2.4"},
        {"5, 2, 0, 0", "Version 5.2"},
        {"5, 2, 4, 12", "Version 5.2.4.12"},
        {"5, 2, 4, 1", "Version 5.2.4"},  // a last part of one digit goes
        {"5, 2, 14, 0", "Version 5.2.14"},
        {"", "Version "},
        {"7", "Version 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenVersionText(std::string("Version ") + c.stored), c.shown) << c.stored;
    }
}

}  // namespace
