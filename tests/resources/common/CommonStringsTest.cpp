// Code shared by both programs shows its strings by the ids of resources/common/CommonIds.h:
// each of them must read the same in the job editor and in the production program, whatever
// the language, or shared code would show the other program's message for its number.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorResources.h"
#include "resources/production/ProductionResources.h"

namespace {

struct NamedId {
    std::string name;
    uint32_t id;
};

// Every string id the catalogue names, read from the header itself, so a string added there
// is checked without being listed here as well.
std::vector<NamedId> catalogueStringIds() {
    std::filesystem::path header =
        std::filesystem::path(VELTO_TEST_DATA) / "../../resources/common/CommonIds.h";
    std::ifstream in(header);
    const std::string declaration = "inline constexpr uint32_t kStr";
    std::vector<NamedId> found;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(declaration, 0) != 0) {
            continue;
        }
        // inline constexpr uint32_t kStrName = 1234;
        std::istringstream words(line.substr(declaration.size() - 4));
        std::string name;
        std::string equals;
        uint32_t id = 0;
        words >> name >> equals >> id;
        EXPECT_EQ(equals, "=") << line;
        found.push_back({name, id});
    }
    return found;
}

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
    std::vector<NamedId> ids = catalogueStringIds();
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
