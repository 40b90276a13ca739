// Insertion of curves into a tree: the sort order of a ring and the nesting by containment.
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GCurveTreeIndex.h"
#include "common/geometry/GCurveTreeNesting.h"

namespace {

bool KeyGreater(const GRect& a, const GRect& key) {
    return a.left > key.left || (a.left == key.left && a.bottom > key.bottom);
}

}  // namespace

GCurveTree* GCurveTree::AddCurve(GCurve* curveValue, int32_t tagValue, GCurveTree* duplicates) {
    // A curve without points has no place in the sort order and would end up in no ring:
    // refuse it rather than hand back a node that belongs nowhere.
    if (curveValue != nullptr && curveValue->IsEmpty()) {
        delete curveValue;
        return nullptr;
    }
    GCurveTree* node = new GCurveTree(0);
    node->HoldCurve(curveValue);
    node->tag = tagValue;
    if (curveValue != nullptr) {
        Reinsert(node, duplicates, nullptr);
    }
    return node;
}

void GCurveTree::Insert(GCurveTree* node, GCurveTree* duplicates) {
    if (node == nullptr || node == this || node->Curve() == nullptr) {
        return;
    }
    node->Unlink();
    InsertByNesting(node, duplicates, nullptr);
}

void GCurveTree::InsertAll(GCurveTree* other, GCurveTree* duplicates) {
    if (!IsHead() || other == nullptr || other == this || !other->IsHead()) {
        return;
    }
    // Taken in turn from a list made first, so that each node moves once even when it is
    // diverted back into the other ring (as a duplicate).
    std::vector<GCurveTree*> moving;
    for (GCurveTree* node = other->next; node != other; node = node->next) {
        moving.push_back(node);
    }
    for (GCurveTree* node : moving) {
        node->Unlink();
        InsertByNesting(node, duplicates, nullptr);
    }
}

GCurveTree* GCurveTree::FirstGreaterByWalk(const GRect& key, size_t* steps) {
    size_t walked = 0;
    GCurveTree* node = next;
    for (; node != this; node = node->next) {
        const GCurve* sibling = node->Curve();
        if (sibling == nullptr) {
            continue;  // the head, when the walk starts at a node
        }
        ++walked;
        if (KeyGreater(sibling->GetBoundRect(), key)) {
            break;
        }
    }
    *steps = walked;
    return node;
}

void GCurveTree::InsertSorted(GCurveTree* node) {
    if (node == nullptr || node == this || node->Curve() == nullptr || node->Curve()->IsEmpty()) {
        return;
    }
    node->Unlink();
    const GRect key = node->Curve()->GetBoundRect();
    GCurveTree* position = nullptr;
    GCurveTreeIndex* index = IsHead() ? SiblingIndex(0) : nullptr;
    if (index != nullptr) {
        position = index->FirstGreater(key.left, key.bottom);
        if (position == nullptr) {
            position = this;
        }
    } else {
        size_t steps = 0;
        position = FirstGreaterByWalk(key, &steps);
        if (IsHead()) {
            SiblingIndex(steps);  // a long walk: index the ring for the next insertions
        }
    }
    LinkBefore(position, node);
    node->parent = parent;
}

void GCurveTree::LinkSortedOrAtEnd(GCurveTree* node) {
    InsertSorted(node);
    if (node->next == node && node->Curve() != nullptr) {
        // A curve that has lost all its points has no sort key; keeping it at the end of the
        // ring loses nothing, where leaving it unlinked would drop it and its subtree.
        LinkBefore(this, node);
        node->parent = parent;
    }
}

void GCurveTree::CollectClosedSiblings(const GRect& rect, std::vector<GCurveTree*>& out) {
    if (GCurveTreeIndex* index = SiblingIndex(0)) {
        index->CollectClosedMeeting(rect, out);
        return;
    }
    // Without an index every closed sibling is a candidate; the nesting test itself rejects
    // the ones whose rectangles do not meet.
    size_t members = 0;
    for (GCurveTree* node = next; node != this; node = node->next) {
        ++members;
        if (node->Curve()->IsClosed()) {
            out.push_back(node);
        }
    }
    SiblingIndex(members);  // a long ring: index it for the next insertions
}

void GCurveTree::InsertByNesting(GCurveTree* node, GCurveTree* duplicates, GCurveTree* parentNode) {
    if (node == nullptr || node == this || node->Curve() == nullptr) {
        return;
    }
    // A node still linked somewhere would meet itself among the siblings.
    node->Unlink();
    GCurveTree* ring = this;
    const GCurve& inserted = *node->Curve();
    NestingProbe probe(inserted);
    std::vector<GCurveTree*> siblings;
    // Each round handles one level; finding a sibling that contains the node goes one down.
    for (;;) {
        if (!inserted.IsClosed() || !ring->IsHead() || ring->next == ring) {
            break;
        }
        siblings.clear();
        ring->CollectClosedSiblings(inserted.GetBoundRect(), siblings);
        GCurveTree* container = nullptr;
        for (GCurveTree* sibling : siblings) {
            const int32_t r = probe.CompareWith(*sibling->Curve(), false);
            if (r == GCurve::kThisInsideOther) {
                if (sibling->EnsureChildrenHead()) {
                    container = sibling;
                    break;
                }
            } else if (r == GCurve::kIdentical && duplicates != nullptr) {
                sibling->duplicateTag = node->tag;
                duplicates->InsertSorted(node);
                return;
            } else if (r == GCurve::kOtherInsideThis || r == GCurve::kIdentical) {
                if (node->EnsureChildrenHead()) {
                    sibling->Unlink();
                    node->children->LinkSortedOrAtEnd(sibling);
                    sibling->parent = node;
                }
            }
        }
        if (container == nullptr) {
            break;
        }
        ring = container->children;
        parentNode = container;
    }
    ring->LinkSortedOrAtEnd(node);
    node->parent = parentNode;
}

void GCurveTree::Reinsert(GCurveTree* node, GCurveTree* duplicates, GCurveTree* parentNode) {
    if (node == nullptr || node == this || node->Curve() == nullptr) {
        return;
    }
    node->Unlink();
    GCurveTree* oldChildren = node->children;
    node->children = nullptr;
    InsertByNesting(node, duplicates, parentNode);
    if (oldChildren == nullptr) {
        return;
    }
    if (node->children == nullptr) {
        node->children = oldChildren;
        return;
    }
    // Siblings moved in under the node: its old children are nested among them afresh.
    while (oldChildren->next != oldChildren) {
        GCurveTree* child = oldChildren->next;
        child->Unlink();
        node->children->InsertByNesting(child, duplicates, node);
    }
    delete oldChildren;
}
