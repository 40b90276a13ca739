/*
 * Matches names without regard to case and interprets flags and quoted texts, keeping no state.
 */
#include "common/plotter/PlotterMenuReaderValues.h"

#include "common/core/TextCompare.h"

bool NamesMatch(std::string_view a, std::string_view b) {
    return EqualsIgnoringCase(a, b);
}

bool AttributeToBool(const std::string& value) {
    if (value.empty()) {
        return true;
    }
    return std::string_view("tTyY1").find(value.front()) != std::string_view::npos;
}

std::string UnquoteLanguageText(const std::string& value) {
    // A lone quote is kept, as it would be both front and back; a bare pair becomes an empty text.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}
