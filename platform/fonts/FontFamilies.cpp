/*
 * Lists the installed TrueType families for a character set, one entry per family, sorted by name
 * without regard to case. fontconfig returns one pattern per face; a map keyed by family name
 * reduces these to the face that describes the family best. The result holds copies only, so it
 * does not depend on the fontconfig objects, which are freed on the way.
 */
#include "platform/fonts/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/fonts/FontConfig.h"
#include "platform/text/Latin1Case.h"

namespace {

// What the classic font enumeration reports for a TrueType face.
constexpr uint8_t kOutStrokePrecision = 3;
constexpr uint8_t kClipStrokePrecision = 2;
constexpr uint8_t kDraftQuality = 1;
constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;

// Takes the first value only, so a face with several family names is listed under its first. The
// text is copied because the pointer belongs to the pattern.
std::string StringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

// A failed look-up leaves the default in place, so a face without a slant or weight counts as
// upright regular.
bool IsUpright(FcPattern* font) {
    int slant = FC_SLANT_ROMAN;
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcPatternGetDouble(font, FC_WEIGHT, 0, &weight);
    return slant == FC_SLANT_ROMAN && weight == FC_WEIGHT_REGULAR;
}

FontFamily FamilyOf(FcPattern* font, const std::string& family, uint8_t charSet) {
    FontFamily entry;
    entry.logFont.SetFaceName(family);
    // The weight is 400 whatever the face, while fullName and style below are those of the face
    // that was chosen.
    entry.logFont.weight = 400;
    entry.logFont.charSet = charSet;
    entry.logFont.outPrecision = kOutStrokePrecision;
    entry.logFont.clipPrecision = kClipStrokePrecision;
    entry.logFont.quality = kDraftQuality;
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    entry.logFont.pitchAndFamily = spacing == FC_MONO ? kFixedPitch : kVariablePitch;
    entry.fullName = StringOf(font, FC_FULLNAME);
    entry.style = StringOf(font, FC_STYLE);
    entry.script = charSet == kSymbolCharset ? "Symbol" : "Western";
    return entry;
}

}  // namespace

std::vector<FontFamily> EnumerateFontFamilies(uint8_t charSet) {
    std::vector<FontFamily> families;
    FcConfig* config = CurrentFontConfig();
    if (config == nullptr) {
        return families;
    }
    FcPattern* pattern = FcPatternCreate();
    // The listed fonts carry just these properties. One that StringOf, IsUpright or FamilyOf reads
    // must be named here, else its look-up fails.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_SYMBOL, FC_WEIGHT,
                                            FC_SLANT, FC_SPACING, nullptr);
    if (pattern == nullptr || objects == nullptr) {
        if (pattern != nullptr) {
            FcPatternDestroy(pattern);
        }
        if (objects != nullptr) {
            FcObjectSetDestroy(objects);
        }
        return families;
    }
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (fonts == nullptr) {
        return families;
    }
    // One entry per family: the upright regular face describes it when there is one.
    std::map<std::string, std::pair<FontFamily, bool>> byName;
    // The symbol character set selects symbol fonts and any other value the rest; beyond that,
    // charSet is only copied into the entries.
    const bool symbolPass = charSet == kSymbolCharset;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcBool symbol = FcFalse;
        FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
        const std::string family = StringOf(font, FC_FAMILY);
        if ((symbol == FcTrue) != symbolPass || family.empty()) {
            continue;
        }
        const bool upright = IsUpright(font);
        // The flag beside each entry tells whether it came from an upright regular face. With
        // Bold, Regular, Italic in that order, Bold is entered, Regular replaces it and Italic
        // changes nothing; without a Regular the first face stays.
        auto found = byName.find(family);
        if (found == byName.end()) {
            byName.emplace(family, std::make_pair(FamilyOf(font, family, charSet), upright));
        } else if (upright && !found->second.second) {
            found->second = std::make_pair(FamilyOf(font, family, charSet), true);
        }
    }
    FcFontSetDestroy(fonts);
    for (auto& [name, entry] : byName) {
        families.push_back(std::move(entry.first));
    }
    // Folding puts "arial" before "Courier", which plain byte order would reverse. Names that
    // differ only in case compare equal and keep the map's order, as the sort is stable.
    std::stable_sort(families.begin(), families.end(),
                     [](const FontFamily& a, const FontFamily& b) {
                         const std::string x = a.logFont.FaceName();
                         const std::string y = b.logFont.FaceName();
                         return std::lexicographical_compare(
                             x.begin(), x.end(), y.begin(), y.end(),
                             [](char l, char r) { return FoldLatin1Case(l) < FoldLatin1Case(r); });
                     });
    return families;
}
