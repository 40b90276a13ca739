// Every message of the production program is in its string table in the four languages, and
// every translation takes the same values in the same order as the English text (a format
// that reads another value than it is given would show garbage or crash).
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "resources/production/ProductionIds.h"
#include "resources/production/ProductionResources.h"

namespace {

// The string ids the catalogue names, read from the header itself.
std::map<std::string, uint32_t> catalogueStringIds() {
    std::ifstream in(std::filesystem::path(VELTO_TEST_DATA) /
                     "../../resources/production/ProductionIds.h");
    const std::string declaration = "inline constexpr uint32_t kStr";
    std::map<std::string, uint32_t> found;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(declaration, 0) != 0) {
            continue;
        }
        std::istringstream words(line.substr(declaration.size() - 4));
        std::string name;
        std::string equals;
        uint32_t id = 0;
        words >> name >> equals >> id;
        found[name] = id;
    }
    return found;
}

// The conversions of a printf format, in order ("%d", "%s", ...).
std::string conversions(const std::string& format) {
    std::string found;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            found += format[++i];
        }
    }
    return found;
}

TEST(ProductionStrings, EveryMessageIsThereInFourLanguagesWithItsValues) {
    std::map<uint32_t, ui::LocalText> table;
    for (const ui::StringEntry& entry : resources::ProductionStringTable()) {
        EXPECT_TRUE(table.emplace(entry.id, entry.text).second) << entry.id << " twice";
    }
    const std::map<std::string, uint32_t> ids = catalogueStringIds();
    ASSERT_GE(ids.size(), 15u) << "the catalogue could not be read";
    for (const auto& [name, id] : ids) {
        SCOPED_TRACE(name);
        auto entry = table.find(id);
        ASSERT_NE(entry, table.end());
        const std::string english = entry->second.in(ui::Language::English);
        const ui::LocalText& text = entry->second;
        // The translations as they stand (an empty one would show the English text).
        const std::string translations[] = {text.en, text.de, text.es, text.fr};
        for (const std::string& translation : translations) {
            EXPECT_FALSE(translation.empty()) << translation;
            EXPECT_EQ(conversions(translation), conversions(english)) << translation;
        }
    }
    EXPECT_EQ(table.at(dravon_ids::kStrProblemsOpeningPort).en,
              "Problems opening port %d\nUse Dravon /Setup");
    EXPECT_EQ(table.at(dravon_ids::kStrFileAccessError).en, "Error %d accessing \"%s\":\n%s");
}

}  // namespace
