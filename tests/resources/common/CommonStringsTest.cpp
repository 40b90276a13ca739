// Code shared by both programs shows its strings by the ids of resources/common/CommonIds.h:
// each of them must read the same in the job editor and in the production program, whatever
// the language, or shared code would show the other program's message for its number.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorResources.h"
#include "resources/production/ProductionResources.h"
#include "tests/support/CatalogueIds.h"

namespace {

using test::NamedId;

std::map<uint32_t, ui::LocalText> byId(const std::vector<ui::StringEntry>& table) {
    std::map<uint32_t, ui::LocalText> texts;
    for (const ui::StringEntry& entry : table) {
        EXPECT_TRUE(texts.emplace(entry.id, entry.text).second)
            << "string " << entry.id << " is in the table twice";
    }
    return texts;
}

TEST(CommonStrings, EveryCatalogueStringReadsTheSameInBothPrograms) {
    // The progress window's caption is each program's own ("Progress", the program's name).
    const std::set<uint32_t> ownTextInEachProgram = {common_ids::kStrProgressCaption};
    std::vector<NamedId> ids = test::CatalogueStringIds("resources/common/CommonIds.h");
    ASSERT_GE(ids.size(), 8u) << "the catalogue could not be read";
    std::map<uint32_t, ui::LocalText> editor = byId(resources::EditorStringTable());
    std::map<uint32_t, ui::LocalText> production = byId(resources::ProductionStringTable());
    for (const NamedId& named : ids) {
        SCOPED_TRACE(named.name + " (" + std::to_string(named.id) + ")");
        auto inEditor = editor.find(named.id);
        auto inProduction = production.find(named.id);
        ASSERT_NE(inEditor, editor.end()) << "missing in the job editor's table";
        ASSERT_NE(inProduction, production.end()) << "missing in the production program's table";
        if (ownTextInEachProgram.contains(named.id)) {
            continue;
        }
        for (int i = 0; i < ui::kLanguageCount; ++i) {
            auto language = static_cast<ui::Language>(i);
            EXPECT_FALSE(inEditor->second.in(language).empty()) << "language " << i;
            EXPECT_EQ(inEditor->second.in(language), inProduction->second.in(language))
                << "language " << i;
        }
    }
}

}  // namespace
