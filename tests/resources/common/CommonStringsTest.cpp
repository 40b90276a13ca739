// Code shared by both programs shows its strings by the ids of resources/common/CommonIds.h:
// each of them must read the same in the job editor and in the production program, whatever
// the language, or shared code would show the other program's message for its number. And
// every text of both string tables is there in each language, translated.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/AppUtilities.h"
#include "platform/camera/CameraError.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/Language.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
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

// A text left in English shows in a German, Spanish or French program as it is: every entry
// has its four texts, and a translation reads differently from the English text unless the
// word is the same in that language. Untranslated texts are listed per language.
TEST(CommonStrings, EveryTextOfBothProgramsIsThereTranslatedInEachLanguage) {
    // Texts that are the same in every language: the document type's fields, the status
    // pane's sizing samples, the help file's path, the production program's own name.
    const std::set<uint32_t> editorOneLanguage = {
        editor_ids::kStrDocStrings, editor_ids::kStrPaneMousePosition, editor_ids::kStrPaneExtent,
        editor_ids::kStrHelpFile};
    const std::set<uint32_t> productionOneLanguage = {common_ids::kStrProgressCaption};
    const std::set<uint32_t> noneOneLanguage;
    // Translations that are spelled as the English text: (language, text).
    const std::set<std::pair<int, std::string>> sameWord = {
        {static_cast<int>(ui::Language::French), "Placement"},
        {static_cast<int>(ui::Language::Spanish), "Manual"},
        // The framework's buttons and file list heads.
        {static_cast<int>(ui::Language::German), "OK"},
        {static_cast<int>(ui::Language::German), "Name"},
        {static_cast<int>(ui::Language::Spanish), "&No"},
        {static_cast<int>(ui::Language::French), "OK"},
        {static_cast<int>(ui::Language::French), "Type"},
        // The Undo item's key: only German names the control key differently.
        {static_cast<int>(ui::Language::Spanish), "Ctrl+Z"},
        {static_cast<int>(ui::Language::French), "Ctrl+Z"},
    };
    const struct {
        const char* program;
        const std::vector<ui::StringEntry>& table;
        const std::set<uint32_t>& oneLanguage;
    } programs[] = {
        {"Velto", resources::EditorStringTable(), editorOneLanguage},
        {"Dravon", resources::ProductionStringTable(), productionOneLanguage},
        // The framework's own texts, which both programs show (file errors, buttons, ...).
        {"framework", ui::FrameworkStringTable(), noneOneLanguage},
    };
    for (const auto& program : programs) {
        for (int i = 1; i < ui::kLanguageCount; ++i) {
            const auto language = static_cast<ui::Language>(i);
            std::vector<std::string> untranslated;
            for (const ui::StringEntry& entry : program.table) {
                const std::string& english = entry.text.en;
                const std::string& translated = entry.text.in(language);
                if (program.oneLanguage.contains(entry.id) || english.empty()) {
                    continue;
                }
                if (translated.empty() ||
                    (translated == english && !sameWord.contains({i, english}))) {
                    untranslated.push_back(std::to_string(entry.id) + " \"" + english + "\"");
                }
            }
            EXPECT_TRUE(untranslated.empty()) << program.program << ", language " << i << ": "
                                              << ::testing::PrintToString(untranslated);
        }
    }
}

}  // namespace

namespace {

bool HasEnglishText(const std::vector<ui::StringEntry>& table, const std::string& english) {
    for (const ui::StringEntry& entry : table) {
        if (entry.text.en == english) {
            return true;
        }
    }
    return false;
}

// Texts the layers below the programs give in English, which the programs show by string ids
// of their own, and the file filters the programs once wrote in their code: each must be an
// English text of the table of the program that shows it, so that the test above holds it to
// its translations. A cause added to the camera's list without its string is caught here.
TEST(CommonStrings, TextsOfTheLowerLayersAreShownFromTheStringTables) {
    std::vector<std::string> dravon = {"no camera on this machine"};
    for (int cause = static_cast<int>(CameraError::UnknownVideoFormat);
         cause <= static_cast<int>(CameraError::TiffNotWritten); ++cause) {
        dravon.push_back(CameraCategory().message(cause));
    }
    const std::vector<std::string> velto = {
        "Job files (*.Vtj)|*.Vtj|Template files (*.prm)|*.prm||",
        "Prod options (*.opt)|*.opt|All files (*.*)|*.*||",
    };
    // The causes of file errors, which both programs show under "Error reading" and the like.
    for (int32_t cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
        const std::string text = FileExceptionText(CFileException(cause));
        EXPECT_TRUE(HasEnglishText(ui::FrameworkStringTable(), text))
            << "the framework's table lacks \"" << text << "\"";
    }
    for (const std::string& text : dravon) {
        EXPECT_TRUE(HasEnglishText(resources::ProductionStringTable(), text))
            << "Dravon's table lacks \"" << text << "\"";
    }
    for (const std::string& text : velto) {
        EXPECT_TRUE(HasEnglishText(resources::EditorStringTable(), text))
            << "Velto's table lacks \"" << text << "\"";
    }
}

}  // namespace
