/*
 * Checks that number output has a decimal point while a ScopedCLocale lives and that the earlier
 * locale returns afterwards. The German locale is put on the thread first, because only a decimal
 * comma makes the switch visible in what snprintf writes.
 */
#include "platform/text/ScopedCLocale.h"

#include <locale.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A desktop locale that writes a decimal comma, made the thread's locale for the test.
class GermanThreadLocale {
public:
    GermanThreadLocale() : locale_(newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0))) {
        if (locale_ != locale_t(0)) {
            previous_ = uselocale(locale_);
        }
    }
    ~GermanThreadLocale() {
        if (locale_ != locale_t(0)) {
            // The thread has to leave the locale before it is freed, as a locale object must not
            // be freed while in use.
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    GermanThreadLocale(const GermanThreadLocale&) = delete;
    GermanThreadLocale& operator=(const GermanThreadLocale&) = delete;

    bool Available() const { return locale_ != locale_t(0); }

private:
    locale_t locale_;
    locale_t previous_ = locale_t(0);
};

TEST(ScopedCLocale, WritesADecimalPointWhileItLivesAndRestoresTheLocale) {
    GermanThreadLocale german;
    if (!german.Available()) {
        GTEST_SKIP() << "no German locale installed";
    }
    ASSERT_EQ(formatted(1.5), "1,5");
    {
        ScopedCLocale cLocale;
        EXPECT_EQ(formatted(1.5), "1.5");
        {
            ScopedCLocale nested;
            EXPECT_EQ(formatted(2.5), "2.5");
        }
        // The inner object restores what it found, which is the outer one's C locale and not the
        // German one.
        EXPECT_EQ(formatted(2.5), "2.5");
    }
    EXPECT_EQ(formatted(1.5), "1,5");
}

}  // namespace
