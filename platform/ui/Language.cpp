/*
 * Keeps the one resource language of the process and converts between it, locale identifiers and
 * the environment's locale names. The first use reads the environment; SetResourceLanguage
 * replaces the value from then on. LocalText::in picks the translation for a language it is handed
 * and does not consult the current one itself.
 */
#include "platform/ui/Language.h"

#include <cstdlib>
#include <string_view>

namespace ui {

namespace {

// Returns a reference so that SetResourceLanguage can assign through it.
Language& currentLanguage() {
    static Language language = LanguageFromEnvironment();
    return language;
}

// The primary-language part of a locale identifier.
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
// The low ten bits carry the language without the region: 1031 is 0x407 and leaves 0x07, and 2055
// (0x807) leaves 0x07 as well.
constexpr uint32_t kPrimaryGerman = 0x07;
constexpr uint32_t kPrimarySpanish = 0x0A;
constexpr uint32_t kPrimaryFrench = 0x0C;

// The locale name that decides the language of messages, in POSIX precedence.
std::string_view messagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is asked.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace

// The result refers to a member of this object and is valid only as long as the object lives and
// is unchanged.
const std::string& LocalText::in(Language language) const {
    const std::string* text = &en;
    switch (language) {
        case Language::German:
            text = &de;
            break;
        case Language::Spanish:
            text = &es;
            break;
        case Language::French:
            text = &fr;
            break;
        case Language::English:
            break;
    }
    return text->empty() ? en : *text;
}

Language CurrentLanguage() {
    return currentLanguage();
}

Language LanguageOfLcid(uint32_t lcid) {
    switch (lcid & kPrimaryLanguageMask) {
        case kPrimaryGerman:
            return Language::German;
        case kPrimarySpanish:
            return Language::Spanish;
        case kPrimaryFrench:
            return Language::French;
        default:
            return Language::English;
    }
}

Language LanguageFromEnvironment() {
    std::string_view name = messagesLocaleName();
    // Only the beginning counts, in lower case: "de_DE.UTF-8" and "de" are German, while "C" or no
    // name at all falls through to English.
    if (name.starts_with("de")) {
        return Language::German;
    }
    if (name.starts_with("es")) {
        return Language::Spanish;
    }
    if (name.starts_with("fr")) {
        return Language::French;
    }
    return Language::English;
}

uint32_t LcidOf(Language language) {
    switch (language) {
        case Language::German:
            return kLcidGerman;
        case Language::Spanish:
            return kLcidSpanish;
        case Language::French:
            return kLcidFrench;
        case Language::English:
            break;
    }
    return kLcidEnglish;
}

}  // namespace ui

void SetResourceLanguage(uint32_t lcid) {
    // Zero needs its own test, since LanguageOfLcid would turn it into English. The environment is
    // read afresh here.
    ui::currentLanguage() = lcid == 0 ? ui::LanguageFromEnvironment() : ui::LanguageOfLcid(lcid);
}

uint32_t GetResourceLanguage() {
    // Regional variants come back as the main identifier: after setting 2055 this returns 1031.
    return ui::LcidOf(ui::CurrentLanguage());
}
