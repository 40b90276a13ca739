// Value histories loaded from a fuzzed settings store: loading makes up nothing (no value
// appears in the store but the count, when it was missing, and no readable value changes),
// the list holds no value twice and no more than the entries stored, and a history saved
// loads back as saved.
//
// Input: a max-count byte (as int8), the History section's values (see FuzzSettings.h, names
// from the choices in HistoryName), then up to two values (int32) added before saving.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/core/GIntHistory.h"
#include "common/core/TextCompare.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"
#include "tests/fuzz/support/FuzzSettings.h"

namespace {

const std::string kSection = "History";
const std::string kKeyPath = "SoftWare\\Pendrax\\Velto\\History";
const std::string kName = "OffsetX";

std::string HistoryName(fuzz::FuzzInput& in) {
    switch (in.Byte() % 8) {
        case 0:
            return kName + "_Count";
        case 1:
            return kName + "_" + std::to_string(in.Byte() % 24);
        case 2:
            return kName + "_" + std::to_string(in.U32() % 1000000000u);
        case 3:
            return "offsetx_" + std::to_string(in.Byte() % 24);
        case 4:
            return kName + "_0" + std::to_string(in.Byte() % 24);
        case 5:
            return in.String(12);
        case 6:
            return kName + "_" + in.String(4);
        default:
            return kName + "_" + std::to_string(in.I32());
    }
}

// Names as the store matches them: ASCII letters without regard to case.
bool SameName(const std::string& a, const std::string& b) {
    return EqualsIgnoringCase(a, b);
}

const fuzz::StoredValue* Find(const std::vector<fuzz::StoredValue>& values,
                              const std::string& name) {
    for (const fuzz::StoredValue& value : values) {
        if (SameName(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

// The entries "OffsetX_<i>" stored (any case, i as "%d" writes it).
size_t StoredEntries(const std::vector<fuzz::StoredValue>& values) {
    const std::string prefix = kName + "_";
    size_t entries = 0;
    for (const fuzz::StoredValue& value : values) {
        if (value.name.size() <= prefix.size() ||
            !SameName(value.name.substr(0, prefix.size()), prefix)) {
            continue;
        }
        const std::string digits = value.name.substr(prefix.size());
        const bool canonical = digits.size() <= 9 && (digits.size() == 1 || digits[0] != '0') &&
                               digits.find_first_not_of("0123456789") == std::string::npos;
        entries += canonical ? 1 : 0;
    }
    return entries;
}

void CheckLoadingMakesNothingUp(const std::vector<fuzz::StoredValue>& before,
                                const std::vector<fuzz::StoredValue>& after) {
    for (const fuzz::StoredValue& value : after) {
        const fuzz::StoredValue* earlier = Find(before, value.name);
        fuzz::Require(earlier != nullptr || SameName(value.name, kName + "_Count"),
                      "loading stores no value but a missing count");
        // A value too long for the four bytes of a number reads as missing: the reader
        // stores its default over it.
        if (earlier != nullptr && earlier->data.size() <= 4) {
            fuzz::Require(*earlier == value, "loading changes no readable value");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const int32_t maxCount = static_cast<int8_t>(in.Byte());
    fuzz::FillSection(kKeyPath, in, HistoryName);
    const std::vector<fuzz::StoredValue> before = fuzz::ReadSection(kKeyPath);

    std::vector<int32_t> saved;
    {
        GIntHistory history(kName, kSection, maxCount);
        const std::vector<int32_t>& values = history.GetValues();
        CheckLoadingMakesNothingUp(before, fuzz::ReadSection(kKeyPath));
        const std::set<int32_t> distinct(values.begin(), values.end());
        fuzz::Require(distinct.size() == values.size(), "a history holds no value twice");
        fuzz::Require(values.size() <= StoredEntries(before) + 1,
                      "a history holds no more than the entries stored and one gap");
        const std::vector<int32_t> loaded = values;
        for (int k = 0; k < 2 && !in.Empty(); ++k) {
            history.Add(in.I32());
        }
        // Only a changed list is saved (the list may also come back to what was loaded).
        if (history.GetValues() == loaded) {
            return 0;
        }
        saved = history.GetValues();
    }
    if (maxCount >= 0 && saved.size() > static_cast<size_t>(maxCount)) {
        saved.resize(static_cast<size_t>(maxCount));
    }
    GIntHistory reloaded(kName, kSection, maxCount);
    fuzz::Require(reloaded.GetValues() == saved, "a saved history loads back as saved");
    return 0;
}
