#include "editor/import/EpsPendingList.h"

#include <utility>

EpsPendingList& EpsPendingList::operator=(const EpsPendingList& other) {
    if (this != &other) {
        std::shared_ptr<const Entry> head = other.head_;
        Clear();
        head_ = std::move(head);
    }
    return *this;
}

EpsPendingList& EpsPendingList::operator=(EpsPendingList&& other) noexcept {
    if (this != &other) {
        Clear();
        head_ = std::move(other.head_);
    }
    return *this;
}

void EpsPendingList::Clear() {
    std::shared_ptr<const Entry> entry = std::move(head_);
    // While this list is the entry's only holder, taking its successor first and then letting
    // the entry go frees it without recursing into the rest.
    while (entry && entry.use_count() == 1) {
        std::shared_ptr<const Entry> next = entry->next;
        entry = std::move(next);
    }
}
