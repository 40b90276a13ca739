/*
 * Compares names and decodes attribute text byte by byte, with ASCII case folding that ignores the
 * locale.
 */
#include "editor/production/PlotterMenuReaderValues.h"

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool NamesMatch(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// An empty value counts as true; "Yes" and "10" are true, "on" is false.
bool AttributeToBool(const std::string& value) {
    if (value.empty()) {
        return true;
    }
    return std::string_view("tTyY1").find(value.front()) != std::string_view::npos;
}

// A lone quote stays; two quotes give an empty string.
std::string UnquoteLanguageText(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}
