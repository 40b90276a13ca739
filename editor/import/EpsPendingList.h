#pragma once

// The record indices of the paths waiting for a painting operator, newest first. Copies share
// their entries: saving a graphics state costs nothing however many paths wait, and a saved
// list stays intact whatever the current one does afterwards, since entries are only ever put
// in front or the whole list dropped.
#include <cstdint>
#include <memory>

class EpsPendingList {
public:
    struct Entry {
        int32_t index;
        std::shared_ptr<const Entry> next;  // the next older entry
    };

    EpsPendingList() = default;
    ~EpsPendingList() { Clear(); }
    EpsPendingList(const EpsPendingList&) = default;
    EpsPendingList& operator=(const EpsPendingList& other);
    EpsPendingList(EpsPendingList&& other) noexcept = default;
    EpsPendingList& operator=(EpsPendingList&& other) noexcept;

    void Push(int32_t index) { head_ = std::make_shared<const Entry>(Entry{index, head_}); }
    // Drops the list; entries no other list shares are freed one by one, so a long list cannot
    // exhaust the call stack.
    void Clear();
    bool Empty() const { return head_ == nullptr; }
    // The newest entry; walk on through next. Null when empty.
    const Entry* Newest() const { return head_.get(); }

private:
    std::shared_ptr<const Entry> head_;
};
