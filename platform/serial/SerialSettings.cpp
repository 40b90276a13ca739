/*
 * Turns a SerialSettings value into termios attributes and later tells whether a device kept them.
 * ApplySerialSettings first translates the settings through lookups that can refuse, and only then
 * edits a copy of the caller's attributes, so a refused setting changes nothing.
 * SerialSettingsKept compares just the bits and speeds that the settings govern, so other flags a
 * driver alters cause no mismatch. No device is touched here: both work on termios values in
 * memory.
 */
#include "platform/serial/SerialSettings.h"

#include <array>
#include <utility>

#include "platform/files/OsError.h"

namespace {

// The line bits that carry the settings; the rest of c_cflag is the driver's.
constexpr tcflag_t kSettingBits = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;

// A B constant need not equal its rate as a number, so a rate is looked up, not cast. The size
// must match the entries: unfilled pairs would be {0, 0} and make rate 0 a match.
constexpr std::array<std::pair<int32_t, speed_t>, 30> kStandardRates = {{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

bool ParityBits(char parity, tcflag_t& bits) {
    switch (parity) {
        case 'N':
        case 'n':
            bits = 0;
            return true;
        case 'O':
        case 'o':
            bits = PARENB | PARODD;
            return true;
        case 'E':
        case 'e':
            bits = PARENB;
            return true;
        // Mark and space parity: a parity bit that is always 1 (mark) or always 0 (space).
        case 'M':
        case 'm':
            bits = PARENB | CMSPAR | PARODD;
            return true;
        case 'S':
        case 's':
            bits = PARENB | CMSPAR;
            return true;
        default:
            return false;
    }
}

// The CS values share the CSIZE field and are not separate flags, so the old size has to be
// cleared before one of them is or-ed in.
bool CharacterSizeBits(int32_t dataBits, tcflag_t& bits) {
    switch (dataBits) {
        case 5:
            bits = CS5;
            return true;
        case 6:
            bits = CS6;
            return true;
        case 7:
            bits = CS7;
            return true;
        case 8:
            bits = CS8;
            return true;
        default:
            return false;
    }
}

// Without parity, PARODD and CMSPAR mean nothing and a driver may keep them or not.
tcflag_t MeaningfulSettingBits(tcflag_t cflag) {
    tcflag_t bits = cflag & kSettingBits;
    if ((bits & PARENB) == 0) {
        // A request with parity 'N' has neither bit, so a device that reads back with PARODD left
        // over still counts as having kept it.
        bits &= ~(PARODD | CMSPAR);
    }
    return bits;
}

}  // namespace

bool StandardBaudRate(int32_t baudRate, speed_t& speed) {
    for (const auto& [rate, constant] : kStandardRates) {
        if (rate == baudRate) {
            speed = constant;
            return true;
        }
    }
    return false;
}

bool ApplySerialSettings(const SerialSettings& settings, termios& attributes,
                         std::error_code& error) {
    speed_t speed = 0;
    tcflag_t parityBits = 0;
    tcflag_t sizeBits = 0;
    if (!StandardBaudRate(settings.baudRate, speed) || !ParityBits(settings.parity, parityBits) ||
        !CharacterSizeBits(settings.dataBits, sizeBits) ||
        (settings.stopBits != 1 && settings.stopBits != 2)) {
        error = OsError(EINVAL);
        return false;
    }
    termios result = attributes;
    // Has to come before the setting bits: cfmakeraw itself selects CS8 and turns parity off,
    // which would undo a choice such as 7 data bits with even parity.
    cfmakeraw(&result);
    result.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Or-ing alone could not take anything away: CS7 over an old CS8 still reads as CS8, and an
    // old CRTSCTS would outlive a request without flow control.
    result.c_cflag &= ~kSettingBits;
    result.c_cflag |= sizeBits | parityBits | CLOCAL | CREAD;
    if (settings.stopBits == 2) {
        result.c_cflag |= CSTOPB;
    }
    if (settings.ctsFlowControl) {
        result.c_cflag |= CRTSCTS;
    }
    // Reads never block: the reader thread waits in poll and takes what has arrived.
    result.c_cc[VMIN] = 0;
    // With both at 0 a read returns at once, with 0 bytes when nothing has arrived.
    result.c_cc[VTIME] = 0;
    cfsetispeed(&result, speed);
    cfsetospeed(&result, speed);
    attributes = result;
    error.clear();
    return true;
}

bool SerialSettingsKept(const termios& requested, const termios& kept) {
    // termios holds input and output speed apart, so a driver may change just one of them.
    return MeaningfulSettingBits(requested.c_cflag) == MeaningfulSettingBits(kept.c_cflag) &&
           cfgetispeed(&requested) == cfgetispeed(&kept) &&
           cfgetospeed(&requested) == cfgetospeed(&kept);
}
