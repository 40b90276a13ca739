#pragma once

// A value history: a short most-recently-used list of integers (lengths in micrometres) that
// a dialog offers in a combo box and that survives restarts in the settings store. With the
// name N in section S the store holds the count as "N_Count" and entry i as "N_i", entry 0
// being the most recent; the production program reads and updates entry 0 of some of them,
// so the layout is shared.
#include <cstdint>
#include <string>
#include <vector>

class CComboBox;

class GIntHistory {
public:
    // Loads the history from the store unless name is empty (a history that is neither
    // loaded nor saved). maxCount limits the entries saved; negative means no limit.
    GIntHistory(std::string name, std::string section, int32_t maxCount);
    // Saves the history when Add changed it (and it has a name).
    virtual ~GIntHistory();
    GIntHistory(const GIntHistory&) = delete;
    GIntHistory& operator=(const GIntHistory&) = delete;

    // Puts the value first and drops an older equal entry. Adding the value that is already
    // first changes nothing. The list may grow beyond maxCount while the program runs.
    void Add(int32_t value);
    // The most recent value, 0 when the list is empty.
    int32_t GetFirst() const;
    // Replaces the combo box's items by the values as lengths with their unit, most recent
    // first, and selects the first when there is one. Returns the number of items.
    int32_t FillComboBox(CComboBox* combo) const;

    const std::vector<int32_t>& GetValues() const { return values_; }

private:
    void Load();
    void Save() const;

    std::vector<int32_t> values_;  // most recent first
    std::string name_;
    std::string section_;
    int32_t maxCount_;
    bool unchanged_ = true;  // cleared by an Add that changes the list
};

// The indices i, 0 <= i < below and in increasing order, for which the store holds the value
// prefix + i + suffix in section (names compared without regard to case, the index written
// as "%d" writes it). Loading an indexed list reads only these, so that a damaged count can
// neither stall the program nor fill the store with values that were never there.
std::vector<int32_t> StoredIndices(const std::string& section, const std::string& prefix,
                                   const std::string& suffix, int32_t below);
