// Every message of the production program is in its string table in the four languages, and
// every translation takes the same values in the same order as the English text (a format
// that reads another value than it is given would show garbage or crash).
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "resources/production/ProductionIds.h"
#include "resources/production/ProductionResources.h"
#include "tests/support/CatalogueIds.h"

namespace {

// The conversions of a printf format, in order ("%d", "%s", ...).
std::string Conversions(const std::string& format) {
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
    const std::vector<test::NamedId> ids =
        test::CatalogueStringIds("resources/production/ProductionIds.h");
    ASSERT_GE(ids.size(), 15u) << "the catalogue could not be read";
    for (const test::NamedId& named : ids) {
        SCOPED_TRACE(named.name);
        auto entry = table.find(named.id);
        ASSERT_NE(entry, table.end());
        const std::string english = entry->second.in(ui::Language::English);
        const ui::LocalText& text = entry->second;
        // The translations as they stand (an empty one would show the English text).
        const std::string translations[] = {text.en, text.de, text.es, text.fr};
        for (const std::string& translation : translations) {
            EXPECT_FALSE(translation.empty()) << translation;
            EXPECT_EQ(Conversions(translation), Conversions(english)) << translation;
        }
    }
    EXPECT_EQ(table.at(dravon_ids::kStrProblemsOpeningPort).en,
              "Problems opening port %d\nUse Dravon /Setup");
    EXPECT_EQ(table.at(dravon_ids::kStrFileAccessError).en, "Error %d accessing \"%s\":\n%s");
}

}  // namespace
