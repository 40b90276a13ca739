/*
 * Turns formats and string-table texts into message boxes or plain strings. The two box functions
 * hand their variable arguments to showFormatted, which formats them and returns the box's result.
 * FormatResString fills in ready-made texts itself and shows nothing.
 */
#include "common/core/Messages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/ui/Constants.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceRegistry.h"

namespace {

// Messages are formatted into this many bytes, the terminating NUL included; a longer
// result is cut, never written past the buffer.
constexpr size_t kMessageBufferSize = 1024;
const char* const kMissingString = "** Error **";

uint32_t messageBoxType(uint32_t type) {
    return type == 0 ? MB_ICONEXCLAMATION : type;
}

int showFormatted(uint32_t type, const char* format, va_list arguments) {
    char buffer[kMessageBufferSize];
    int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    // Negative means a formatting error, not a long text: a cut result returns its full length and
    // is still shown, with at most 1023 bytes.
    if (written < 0) {
        buffer[0] = '\0';
    }
    return AfxMessageBox(std::string(buffer), messageBoxType(type));
}

}  // namespace

int MessageBoxf(uint32_t type, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int result = showFormatted(type, format, arguments);
    va_end(arguments);
    return result;
}

// The arguments must match the stored message's conversions in type and order.
int MessageBoxId(uint32_t type, uint32_t messageId, ...) {
    // A message the table lacks is shown as an empty box.
    std::string format;
    ui::FindString(messageId, format);
    va_list arguments;
    va_start(arguments, messageId);
    int result = showFormatted(type, format.c_str(), arguments);
    va_end(arguments);
    return result;
}

std::string LoadResString(uint32_t id) {
    std::string text;
    if (!ui::FindString(id, text)) {
        return kMissingString;
    }
    return text;
}

// A conversion is the percent sign and exactly one character, whatever it is: "%s of %d" with "2"
// and "7" gives "2 of 7". Conversions beyond the last value vanish, and surplus values are
// ignored.
std::string FormatResString(uint32_t id, const std::vector<std::string>& values) {
    const std::string format = LoadResString(id);
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            text += format[i];
        } else if (format[++i] == '%') {
            text += '%';
        } else if (next < values.size()) {
            text += values[next++];
        }
    }
    return text;
}
