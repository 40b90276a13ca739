#pragma once

// The resource language: which of the four translations string tables and dialog templates
// are loaded in. Programs select it at start-up from their `Locale` setting:
//     SetResourceLanguage(static_cast<uint32_t>(ReadRegistryInt(0, "Locale", "")));
// where 0 leaves the choice to the environment (LC_ALL, LC_MESSAGES, LANG).
#include <cstdint>
#include <string>
#include <utility>

namespace ui {

enum class Language : uint8_t { English = 0, German = 1, Spanish = 2, French = 3 };
constexpr int32_t kLanguageCount = 4;

// Locale identifiers of the four languages.
constexpr uint32_t kLcidEnglish = 1033;
constexpr uint32_t kLcidGerman = 1031;
constexpr uint32_t kLcidSpanish = 1034;
constexpr uint32_t kLcidFrench = 1036;

// A text in the four languages. An empty translation falls back to the English text.
struct LocalText {
    LocalText() = default;
    // The translations may be left out: they then show the English text.
    LocalText(std::string english, std::string german = {}, std::string spanish = {},
              std::string french = {})
        : en(std::move(english)),
          de(std::move(german)),
          es(std::move(spanish)),
          fr(std::move(french)) {}
    LocalText(const char* english) : LocalText(std::string(english)) {}

    std::string en;
    std::string de;
    std::string es;
    std::string fr;

    const std::string& in(Language language) const;
};

// The language in which resources are loaded now.
Language CurrentLanguage();
// The language of a locale identifier by its primary language; anything other than German,
// Spanish or French is English.
Language LanguageOfLcid(uint32_t lcid);
// The language the environment asks for: the first set of LC_ALL, LC_MESSAGES and LANG,
// German, Spanish or French when it starts with de, es or fr, else English.
Language LanguageFromEnvironment();
uint32_t LcidOf(Language language);

}  // namespace ui

// Selects the resource language by locale identifier; 0 takes it from the environment.
void SetResourceLanguage(uint32_t lcid);
// The locale identifier of the current resource language (1033, 1031, 1034 or 1036).
uint32_t GetResourceLanguage();
