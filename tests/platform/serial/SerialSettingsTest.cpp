/*
 * Checks how serial settings become termios attributes, working on values in memory with no port
 * opened. ApplySerialSettings runs on attributes that already hold other bits, so a case passes
 * only if old bits are cleared as well as new ones set. A setting it refuses must leave c_cflag as
 * it was. The last test takes the attributes it made as the request, then changes copies of them
 * to see which differences SerialSettingsKept notices.
 */
#include "platform/serial/SerialSettings.h"

#include <termios.h>

#include <cstdint>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// Comparing under this mask catches a bit left over from before as well as a missing one. CSIZE
// covers the whole size field, since CS5 to CS8 are values of that field and not separate flags.
constexpr tcflag_t kLineBits = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;

TEST(SerialSettings, EachSettingSetsItsLineBits) {
    struct Case {
        SerialSettings settings;
        tcflag_t lineBits;
    };
    const Case cases[] = {
        {{19200, 'N', 8, 1, false}, CS8},
        {{19200, 'O', 8, 1, false}, CS8 | PARENB | PARODD},
        {{19200, 'E', 7, 1, false}, CS7 | PARENB},
        {{19200, 'M', 7, 2, false}, CS7 | PARENB | CMSPAR | PARODD | CSTOPB},
        {{19200, 'S', 6, 1, false}, CS6 | PARENB | CMSPAR},
        {{19200, 'e', 5, 2, false}, CS5 | PARENB | CSTOPB},
        {{19200, 'N', 8, 1, true}, CS8 | CRTSCTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings.parity << c.settings.dataBits
                                        << c.settings.stopBits << c.settings.ctsFlowControl);
        termios attributes{};
        // Whatever the line had before: flow control by XON/XOFF, echo, other bits.
        attributes.c_iflag = IXON | IXOFF | ICRNL;
        attributes.c_lflag = ECHO | ICANON | ISIG;
        // The size field has to be cleared before it is set: CS6 ORed over this CS7 would give the
        // bits of CS8 on Linux. The plain 8N1 case expects CS8 alone, so parity, the second stop
        // bit and CRTSCTS must go too.
        attributes.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS;
        std::error_code error;
        ASSERT_TRUE(ApplySerialSettings(c.settings, attributes, error));
        EXPECT_FALSE(error);
        EXPECT_EQ(attributes.c_cflag & kLineBits, c.lineBits);
        EXPECT_EQ(attributes.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
        EXPECT_EQ(attributes.c_iflag & (IXON | IXOFF | IXANY | ICRNL), tcflag_t{0});
        EXPECT_EQ(attributes.c_lflag & (ECHO | ICANON | ISIG), tcflag_t{0});
        EXPECT_EQ(attributes.c_oflag & OPOST, tcflag_t{0});
        EXPECT_EQ(cfgetospeed(&attributes), speed_t{B19200});
        EXPECT_EQ(cfgetispeed(&attributes), speed_t{B19200});
    }
}

TEST(SerialSettings, StandardRatesOnly) {
    speed_t speed = 0;
    for (int32_t rate : {50, 1200, 2400, 4800, 9600, 19200, 38400, 115200, 4000000}) {
        EXPECT_TRUE(StandardBaudRate(rate, speed)) << rate;
    }
    ASSERT_TRUE(StandardBaudRate(38400, speed));
    EXPECT_EQ(speed, speed_t{B38400});
    // 19201 is one above a listed rate and still refused, so a rate must match exactly and is not
    // rounded.
    for (int32_t rate : {0, -9600, 14400, 19201, 250000, 5000000}) {
        EXPECT_FALSE(StandardBaudRate(rate, speed)) << rate;
    }
}

TEST(SerialSettings, SettingsOutsideTheListAreRefused) {
    const SerialSettings refused[] = {
        {14400, 'N', 8, 1, false}, {19200, 'X', 8, 1, false}, {19200, '\0', 8, 1, false},
        {19200, 'N', 4, 1, false}, {19200, 'N', 9, 1, false}, {19200, 'N', 8, 0, false},
        {19200, 'N', 8, 3, false},
    };
    for (const SerialSettings& settings : refused) {
        termios attributes{};
        // CS7 serves as a marker: code that wrote the size before checking the rest would show up
        // as a changed c_cflag.
        attributes.c_cflag = CS7;
        std::error_code error;
        EXPECT_FALSE(ApplySerialSettings(settings, attributes, error));
        EXPECT_EQ(error, std::errc::invalid_argument);
        EXPECT_EQ(attributes.c_cflag, tcflag_t{CS7}) << "a refused setting changes nothing";
    }
}

TEST(SerialSettings, KeptComparesWhatMatters) {
    termios requested{};
    std::error_code error;
    ASSERT_TRUE(ApplySerialSettings({9600, 'E', 8, 2, true}, requested, error));
    termios kept = requested;
    EXPECT_TRUE(SerialSettingsKept(requested, kept));

    kept.c_cflag &= ~PARENB;  // a pseudo-terminal drops parity
    EXPECT_FALSE(SerialSettingsKept(requested, kept));
    // Each comparison starts again from the request, so just one difference is tested at a time.
    kept = requested;
    kept.c_cflag &= ~CSTOPB;
    EXPECT_FALSE(SerialSettingsKept(requested, kept));
    kept = requested;
    cfsetospeed(&kept, B4800);
    EXPECT_FALSE(SerialSettingsKept(requested, kept));

    // Without parity, a driver may keep the odd and mark/space bits or drop them.
    ASSERT_TRUE(ApplySerialSettings({9600, 'N', 8, 1, false}, requested, error));
    kept = requested;
    kept.c_cflag |= PARODD | CMSPAR;
    EXPECT_TRUE(SerialSettingsKept(requested, kept));
}

}  // namespace
