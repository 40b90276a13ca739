#pragma once

// How a serial line is set: speed, parity, character size, stop bits and whether the far end
// may hold output back with CTS. The reader and writer of the line are in SerialPort.h.
#include <termios.h>

#include <cstdint>
#include <system_error>

struct SerialSettings {
    int32_t baudRate = 19200;  // one of the standard rates, 50 to 4000000
    char parity = 'N';         // N none, O odd, E even, M mark, S space (either letter case)
    int32_t dataBits = 8;      // 5 to 8
    int32_t stopBits = 1;      // 1 or 2
    bool ctsFlowControl = false;
};

// The termios speed constant of a standard rate; false for any other rate.
bool StandardBaudRate(int32_t baudRate, speed_t& speed);

// Makes attributes a raw line with the settings: no echo, no line editing, no translation of
// line ends, no signals, no XON/XOFF, modem lines ignored, the receiver on. Fails with
// EINVAL (leaving attributes as they were) when a setting is not one listed above.
bool ApplySerialSettings(const SerialSettings& settings, termios& attributes,
                         std::error_code& error);

// Whether a device took the settings it was given: tcsetattr succeeds when the driver takes
// any part of a request, so what it kept is read back and compared with what was asked.
bool SerialSettingsKept(const termios& requested, const termios& kept);
