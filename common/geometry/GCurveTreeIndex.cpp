/*
 * Keeps the nodes of a ring in a binary tree ordered by ring position, so that searches by corner
 * key or by overlap need not walk the whole ring. The tree's links live in each node's own index_
 * entry, and pseudo-random priorities, highest at the root, keep it shallow. An entry also caches
 * the greatest (left, bottom) key and a box round the closed curves of its subtree, recomputed
 * from the bottom up whenever the tree changes. A changed curve is only marked stale; the searches
 * read cached values alone, so Refresh has to run before them.
 */
#include "common/geometry/GCurveTreeIndex.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

namespace {

// Left is compared first and bottom decides only between equal lefts: (5, 1) is greater than (3,
// 9), and (5, 2) is greater than (5, 1).
bool KeyGreater(int32_t left, int32_t bottom, int32_t otherLeft, int32_t otherBottom) {
    return left > otherLeft || (left == otherLeft && bottom > otherBottom);
}

// Strictly apart: no common point, not even a touching edge.
bool Disjoint(const GRect& a, const GRect& b) {
    return a.left > b.right || a.right < b.left || a.bottom > b.top || a.top < b.bottom;
}

GRect Enclosing(const GRect& a, const GRect& b) {
    return GRect(a.left < b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right > b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
}

}  // namespace

GCurveTreeIndex::GCurveTreeIndex(GCurveTree& head) : head_(head) {
    for (GCurveTree* node = head.next; node != &head; node = node->next) {
        InsertBefore(nullptr, node);
    }
}

// Walks the ring, not the tree, so the head must still be alive and its ring intact when the index
// goes.
GCurveTreeIndex::~GCurveTreeIndex() {
    for (GCurveTree* node = head_.next; node != &head_; node = node->next) {
        node->index_ = GCurveTree::IndexEntry();
    }
}

uint32_t GCurveTreeIndex::NextPriority() {
    // xorshift: any well-spread sequence keeps the tree balanced on average.
    uint32_t x = priorityState_;
    // The state must start nonzero: zero would map to itself and give all nodes the same priority.
    // From a nonzero state these steps never reach zero.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    priorityState_ = x;
    return x;
}

void GCurveTreeIndex::ReadCurve(GCurveTree* node) {
    GCurveTree::IndexEntry& entry = node->index_;
    const GCurve* curve = node->Curve();
    // A node whose curve was taken away counts as an open curve at the origin.
    entry.rect = curve != nullptr ? curve->GetBoundRect() : GRect();
    entry.closed = curve != nullptr && curve->IsClosed();
}

// Looks no deeper than the two children, so their summaries must be up to date first.
void GCurveTreeIndex::Pull(GCurveTree* node) {
    GCurveTree::IndexEntry& entry = node->index_;
    entry.maxLeft = entry.rect.left;
    entry.maxBottom = entry.rect.bottom;
    entry.hasClosed = entry.closed;
    // Means something only while hasClosed is set: for an open node, the first child box with
    // closed curves replaces it.
    entry.closedBox = entry.rect;
    for (GCurveTree* child : {entry.left, entry.right}) {
        if (child == nullptr) {
            continue;
        }
        const GCurveTree::IndexEntry& sub = child->index_;
        if (KeyGreater(sub.maxLeft, sub.maxBottom, entry.maxLeft, entry.maxBottom)) {
            entry.maxLeft = sub.maxLeft;
            entry.maxBottom = sub.maxBottom;
        }
        if (sub.hasClosed) {
            entry.closedBox =
                entry.hasClosed ? Enclosing(entry.closedBox, sub.closedBox) : sub.closedBox;
            entry.hasClosed = true;
        }
    }
}

void GCurveTreeIndex::PullToRoot(GCurveTree* node) {
    for (; node != nullptr; node = node->index_.up) {
        Pull(node);
    }
}

void GCurveTreeIndex::ReplaceChild(GCurveTree* parentNode, GCurveTree* oldChild,
                                   GCurveTree* newChild) {
    if (parentNode == nullptr) {
        root_ = newChild;
    } else if (parentNode->index_.left == oldChild) {
        parentNode->index_.left = newChild;
    } else {
        parentNode->index_.right = newChild;
    }
    if (newChild != nullptr) {
        newChild->index_.up = parentNode;
    }
}

// Lifts node above its parent, which it must have. The subtree between the two changes sides, so
// ring order stays as it was.
void GCurveTreeIndex::RotateUp(GCurveTree* node) {
    GCurveTree* upper = node->index_.up;
    GCurveTree* grand = upper->index_.up;
    if (upper->index_.left == node) {
        upper->index_.left = node->index_.right;
        if (node->index_.right != nullptr) {
            node->index_.right->index_.up = upper;
        }
        node->index_.right = upper;
    } else {
        upper->index_.right = node->index_.left;
        if (node->index_.left != nullptr) {
            node->index_.left->index_.up = upper;
        }
        node->index_.left = upper;
    }
    upper->index_.up = node;
    ReplaceChild(grand, upper, node);
    // upper now lies below node, so it has to be summed up first.
    Pull(upper);
    Pull(node);
}

// A null position appends at the end of the order; any other position must already be in this
// tree.
void GCurveTreeIndex::InsertBefore(GCurveTree* position, GCurveTree* node) {
    GCurveTree::IndexEntry& entry = node->index_;
    entry = GCurveTree::IndexEntry();
    entry.ring = this;
    entry.priority = NextPriority();
    ReadCurve(node);
    Pull(node);
    ++size_;
    if (root_ == nullptr) {
        root_ = node;
        return;
    }
    // The in-order predecessor slot of position (or the far right for the end).
    GCurveTree* attach = nullptr;
    bool asLeft = false;
    if (position == nullptr) {
        attach = root_;
        while (attach->index_.right != nullptr) {
            attach = attach->index_.right;
        }
    } else if (position->index_.left == nullptr) {
        attach = position;
        asLeft = true;
    } else {
        attach = position->index_.left;
        while (attach->index_.right != nullptr) {
            attach = attach->index_.right;
        }
    }
    (asLeft ? attach->index_.left : attach->index_.right) = node;
    entry.up = attach;
    // Heap order by priority: a node of priority 9 under parents of 4 and 7 and a root of 12 rises
    // twice, then stops below the root.
    while (entry.up != nullptr && entry.up->index_.priority < entry.priority) {
        RotateUp(node);
    }
    // The rotations have summed up node and what sank beneath it; the ancestors still above do not
    // count it yet.
    PullToRoot(entry.up);
}

void GCurveTreeIndex::Remove(GCurveTree* node) {
    GCurveTree::IndexEntry& entry = node->index_;
    // Lifting the child of higher priority keeps the heap order among the other nodes. node sinks
    // until at most one child is left to take its place.
    while (entry.left != nullptr && entry.right != nullptr) {
        GCurveTree* heavier =
            entry.left->index_.priority > entry.right->index_.priority ? entry.left : entry.right;
        RotateUp(heavier);
    }
    GCurveTree* child = entry.left != nullptr ? entry.left : entry.right;
    GCurveTree* upper = entry.up;
    ReplaceChild(upper, node, child);
    PullToRoot(upper);
    // The last stale node fills the gap, so the list is never searched. This has to come before
    // the entry is reset, which wipes staleSlot.
    if (entry.stale) {
        GCurveTree* last = stale_.back();
        stale_[entry.staleSlot] = last;
        last->index_.staleSlot = entry.staleSlot;
        stale_.pop_back();
    }
    entry = GCurveTree::IndexEntry();
    --size_;
}

void GCurveTreeIndex::MarkStale(GCurveTree* node) {
    GCurveTree::IndexEntry& entry = node->index_;
    if (entry.stale) {
        return;
    }
    entry.stale = true;
    entry.staleSlot = static_cast<uint32_t>(stale_.size());
    stale_.push_back(node);
}

void GCurveTreeIndex::Refresh() {
    for (GCurveTree* node : stale_) {
        node->index_.stale = false;
        ReadCurve(node);
        // This walk may sum up an ancestor while another stale node below it holds old values;
        // that node's own walk then corrects the shared ancestors.
        PullToRoot(node);
    }
    stale_.clear();
}

// Finds the earliest match in the ring, not the smallest greater key: with lefts 2, 7, 4 and a
// left of 3 asked for, the node at 7 is returned. Null means no key is greater.
GCurveTree* GCurveTreeIndex::FirstGreater(int32_t left, int32_t bottom) const {
    GCurveTree* node = root_;
    while (node != nullptr) {
        const GCurveTree::IndexEntry& entry = node->index_;
        const GCurveTree* earlier = entry.left;
        // The left subtree comes earlier in the ring and its maximum tells whether it holds a
        // match, so one path down suffices.
        if (earlier != nullptr &&
            KeyGreater(earlier->index_.maxLeft, earlier->index_.maxBottom, left, bottom)) {
            node = entry.left;
        } else if (KeyGreater(entry.rect.left, entry.rect.bottom, left, bottom)) {
            return node;
        } else {
            node = entry.right;
        }
    }
    return nullptr;
}

void GCurveTreeIndex::CollectClosedMeeting(const GRect& rect, std::vector<GCurveTree*>& out) const {
    CollectFrom(root_, rect, out);
}

void GCurveTreeIndex::CollectFrom(const GCurveTree* node, const GRect& rect,
                                  std::vector<GCurveTree*>& out) const {
    // The depth is that of a randomised tree (a few dozen levels for a million nodes).
    while (node != nullptr) {
        const GCurveTree::IndexEntry& entry = node->index_;
        // The box can meet rect though none of its curves does, so it only rules subtrees out;
        // each closed node's own rect is tested below.
        if (!entry.hasClosed || Disjoint(entry.closedBox, rect)) {
            return;
        }
        // Left subtree, node, then right subtree: matches are appended to out in ring order.
        CollectFrom(entry.left, rect, out);
        if (entry.closed && !Disjoint(entry.rect, rect)) {
            out.push_back(const_cast<GCurveTree*>(node));
        }
        node = entry.right;
    }
}
