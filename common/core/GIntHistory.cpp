#include "common/core/GIntHistory.h"

#include <algorithm>
#include <cstdio>

#include "common/core/RegistrySettings.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Controls.h"

namespace {

// The index in "<prefix><index><suffix>", or −1 when name is not of that form.
int64_t indexOf(const std::string& name, const std::string& prefix, const std::string& suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !StartsWithIgnoringCase(name, prefix) ||
        !EndsWithIgnoringCase(name, suffix)) {
        return -1;
    }
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 ||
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

int32_t StoredIndexLimit(const std::string& section, const std::string& prefix,
                         const std::string& suffix) {
    std::string path = GetSettingsKeyPath();
    if (!section.empty()) {
        path += "\\" + section;
    }
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, path, key) != RegistryStatus::success) {
        return 0;
    }
    int64_t limit = 0;
    std::string name;
    for (uint32_t i = 0; key.EnumValue(i, name) == RegistryStatus::success; ++i) {
        limit = std::max(limit, indexOf(name, prefix, suffix) + 1);
    }
    return static_cast<int32_t>(limit);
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
// duplicates.
void GIntHistory::Load() {
    values_.clear();
    int32_t count = ReadRegistryInt(0, name_ + "_Count", section_);
    count = std::min(count, StoredIndexLimit(section_, name_ + "_", ""));
    for (int32_t i = count - 1; i >= 0; --i) {
        Add(ReadRegistryInt(0, entryName(name_, i), section_));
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
