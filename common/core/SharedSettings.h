#pragma once

// The settings both programs read or write, each declared once with its section, name and
// default, so that a reader's default can never differ from a writer's. Sections and names
// are the stored ones ("" is the product key itself). Add a setting here as soon as a second
// program touches it.
#include <cstdint>

struct SharedIntSetting {
    const char* section;
    const char* name;
    int32_t defaultValue;
};

struct SharedStringSetting {
    const char* section;
    const char* name;
    const char* defaultValue;
};

// A family of string values numbered from 1: value n is named namePrefix followed by n, and
// its default is defaultPrefix followed by n − 1.
struct SharedNumberedStringSetting {
    const char* section;
    const char* namePrefix;
    const char* defaultPrefix;
};

namespace shared_settings {

// The language of menus, dialogs and messages (a Windows language id; 0: English).
inline constexpr SharedIntSetting kLocale{"", "Locale", 0};

// The device of serial port n: "PortDevice1" is the first port, "/dev/ttyS0" unless set (a
// USB adapter is "/dev/ttyUSB0"). The programs that drive a serial line open port n there.
inline constexpr SharedNumberedStringSetting kPortDevice{"", "PortDevice", "/dev/ttyS"};

}  // namespace shared_settings
