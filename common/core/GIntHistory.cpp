#include "common/core/GIntHistory.h"

#include <algorithm>
#include <cstdio>

#include "common/core/RegistrySettings.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Controls.h"

namespace {

// The index in "<prefix><index><suffix>", or -1 when name is not of that form. The index
// must be spelled as "%d" spells it (no sign, no leading zero): only such a name is the one
// the readers ask for.
int64_t indexOf(const std::string& name, const std::string& prefix, const std::string& suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !StartsWithIgnoringCase(name, prefix) ||
        !EndsWithIgnoringCase(name, suffix)) {
        return -1;
    }
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoll(digits);
}

std::string entryName(const std::string& name, int32_t index) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "_%d", index);
    return name + buffer;
}

}  // namespace

std::vector<int32_t> StoredIndices(const std::string& section, const std::string& prefix,
                                   const std::string& suffix, int32_t below) {
    std::vector<int32_t> indices;
    if (below <= 0) {
        return indices;
    }
    std::string path = GetSettingsKeyPath();
    if (!section.empty()) {
        path += "\\" + section;
    }
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, path, key) != RegistryStatus::success) {
        return indices;
    }
    std::string name;
    for (uint32_t i = 0; key.EnumValue(i, name) == RegistryStatus::success; ++i) {
        const int64_t index = indexOf(name, prefix, suffix);
        if (index >= 0 && index < below) {
            indices.push_back(static_cast<int32_t>(index));
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

GIntHistory::GIntHistory(std::string name, std::string section, int32_t maxCount)
    : name_(std::move(name)), section_(std::move(section)), maxCount_(maxCount) {
    if (!name_.empty()) {
        Load();
    }
    unchanged_ = true;
}

GIntHistory::~GIntHistory() {
    if (!name_.empty() && !unchanged_) {
        Save();
    }
}

void GIntHistory::Add(int32_t value) {
    if (!values_.empty() && values_.front() == value) {
        return;
    }
    unchanged_ = false;
    values_.insert(values_.begin(), value);
    auto older = std::find(values_.begin() + 1, values_.end(), value);
    if (older != values_.end()) {
        values_.erase(older);
    }
}

int32_t GIntHistory::GetFirst() const {
    return values_.empty() ? 0 : values_.front();
}

int32_t GIntHistory::FillComboBox(CComboBox* combo) const {
    if (combo == nullptr) {
        return 0;
    }
    combo->ResetContent();
    for (int32_t value : values_) {
        combo->AddString(FormatLength(value, true));
    }
    if (!values_.empty()) {
        combo->SetCurSel(0);
    }
    return combo->GetCount();
}

// From the oldest entry to the newest through Add, which restores the order and drops
// duplicates. Only the entries the store holds below the count are read: a damaged count
// (negative, or beyond the entries there) reads no further and writes nothing. A gap below
// the highest of them reads as 0, as a missing entry always has; a run of gaps adds that 0
// once, which is all that reading it entry by entry would do.
void GIntHistory::Load() {
    values_.clear();
    const int32_t count = ReadRegistryInt(0, name_ + "_Count", section_);
    const std::vector<int32_t> stored = StoredIndices(section_, name_ + "_", "", count);
    for (size_t k = stored.size(); k-- > 0;) {
        const bool gapAbove = k + 1 < stored.size() && stored[k + 1] > stored[k] + 1;
        if (gapAbove) {
            Add(0);
        }
        Add(ReadRegistryInt(0, entryName(name_, stored[k]), section_));
    }
    if (!stored.empty() && stored.front() > 0) {
        Add(0);
    }
}

// Entries beyond the count, left from an earlier save, stay: the count keeps them unread.
void GIntHistory::Save() const {
    auto count = static_cast<int32_t>(values_.size());
    if (maxCount_ >= 0 && maxCount_ < count) {
        count = maxCount_;
    }
    WriteRegistryInt(count, name_ + "_Count", section_);
    for (int32_t i = 0; i < count; ++i) {
        WriteRegistryInt(values_[static_cast<size_t>(i)], entryName(name_, i), section_);
    }
}
