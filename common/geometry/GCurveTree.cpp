#include "common/geometry/GCurveTree.h"

#include <new>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTreeIndex.h"
#include "common/geometry/GCurveTreeWalkGuard.h"

namespace {

uint32_t nextId = 1;
// Below this many siblings a walk along the ring is as quick as asking an index.
uint32_t siblingIndexThreshold = 32;

// Deletes the heads on the list with their whole subtrees, level by level rather than by
// recursion, so that deeply nested trees cannot exhaust the stack.
void DeleteHeadsWithSubtrees(std::vector<GCurveTree*> pending) {
    while (!pending.empty()) {
        GCurveTree* head = pending.back();
        pending.pop_back();
        for (GCurveTree* node = head->next; node != head; node = node->next) {
            if (node->children != nullptr) {
                pending.push_back(node->children);
                node->children = nullptr;
            }
        }
        delete head;
    }
}

}  // namespace

GCurveTree::GCurveTree(uint32_t idValue) : id(idValue), next(this), prev(this), curve(*this) {
    if (id == 0) {
        id = nextId++;
        if (nextId == 0) {
            nextId = 1;
        }
    }
}

GCurveTree::~GCurveTree() {
    GCurveTreeWalkGuard::Forget(this);
    if (IsHead()) {
        DropSiblingIndex();
        while (next != this) {
            delete next;
        }
    } else {
        Unlink();
    }
    if (children != nullptr) {
        GCurveTree* nested = children;
        children = nullptr;
        DeleteHeadsWithSubtrees({nested});
    }
    GCurve* owned = curve.curve_;
    curve.curve_ = nullptr;
    delete owned;
}

uint32_t GCurveTree::GetNextId() {
    return nextId;
}

void GCurveTree::SetNextId(uint32_t value) {
    nextId = value == 0 ? 1 : value;
}

void GCurveTree::SetSiblingIndexThreshold(uint32_t members) {
    siblingIndexThreshold = members;
}

void GCurveTree::HoldCurve(GCurve* held) {
    GCurve* previous = curve.curve_;
    if (previous != nullptr && previous != held && previous->GetObserver() == this) {
        previous->SetObserver(nullptr);
    }
    curve.curve_ = held;
    if (held != nullptr) {
        held->SetObserver(this);
    }
    NoteCurveChanged();
}

void GCurveTree::NoteCurveChanged() {
    if (index_.ring != nullptr) {
        index_.ring->MarkStale(this);
    }
}

void GCurveTree::CurveChanged(GCurve& changed) {
    if (&changed == curve.curve_) {
        NoteCurveChanged();
    }
}

void GCurveTree::CurveDestroyed(GCurve& destroyed) {
    // Deleted through a pointer taken from the node: the node must not read it again.
    if (&destroyed == curve.curve_) {
        curve.curve_ = nullptr;
        NoteCurveChanged();
    }
}

void GCurveTree::Unlink() {
    if (next == this) {
        return;
    }
    if (IsHead()) {
        // A head leaving its ring leaves its nodes behind: they no longer belong to its index.
        DropSiblingIndex();
    } else if (index_.ring != nullptr) {
        index_.ring->Remove(this);
    }
    prev->next = next;
    next->prev = prev;
    next = this;
    prev = this;
}

void GCurveTree::LinkBefore(GCurveTree* position, GCurveTree* node) {
    node->prev = position->prev;
    node->next = position;
    position->prev->next = node;
    position->prev = node;
    if (position->IsHead()) {
        if (position->ownIndex_ != nullptr) {
            position->ownIndex_->InsertBefore(nullptr, node);
        }
    } else if (position->index_.ring != nullptr) {
        position->index_.ring->InsertBefore(position, node);
    }
}

GCurveTreeIndex* GCurveTree::SiblingIndex(size_t memberCount) {
    if (ownIndex_ == nullptr && memberCount >= siblingIndexThreshold) {
        ownIndex_ = new GCurveTreeIndex(*this);
    }
    if (ownIndex_ != nullptr) {
        ownIndex_->Refresh();
    }
    return ownIndex_;
}

void GCurveTree::DropSiblingIndex() {
    delete ownIndex_;
    ownIndex_ = nullptr;
}

bool GCurveTree::EnsureChildrenHead() {
    if (children == nullptr) {
        children = new (std::nothrow) GCurveTree(0);
        if (children == nullptr) {
            return false;
        }
        children->parent = this;
    }
    return true;
}
