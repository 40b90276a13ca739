// Whole-tree operations: copy, transform, rectangles, removal of small curves, orientation of
// contours and the hit test.
#include <cstdint>
#include <new>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GCurveTreePreorder.h"

GCurveTree* GCurveTree::Copy(GCurveTree* parentNode) const {
    GCurveTree* head = new (std::nothrow) GCurveTree(0);
    if (head == nullptr) {
        return nullptr;
    }
    head->parent = parentNode;
    if (!IsHead()) {
        return head;
    }
    head->tag = tag;
    head->duplicateTag = duplicateTag;
    // The head of the copy of each level the walk is in, by depth; each head's parent is the
    // copy its ring hangs below.
    std::vector<GCurveTree*> copyHeads{head};
    const bool copied = WalkPreorder(this, 0, [&](const GCurveTree* source, int32_t depth) {
        GCurveTree* ring = copyHeads[static_cast<size_t>(depth)];
        GCurveTree* copy = new (std::nothrow) GCurveTree(0);
        GCurve* curveCopy = copy != nullptr ? source->Curve()->Clone() : nullptr;
        if (curveCopy == nullptr) {
            delete copy;
            return PreorderStep::kStop;
        }
        copy->HoldCurve(curveCopy);
        copy->tag = source->tag;
        copy->duplicateTag = source->duplicateTag;
        copy->parent = ring->parent;
        if (source->children != nullptr) {
            GCurveTree* below = new (std::nothrow) GCurveTree(0);
            if (below == nullptr) {
                delete copy;
                return PreorderStep::kStop;
            }
            below->parent = copy;
            copy->children = below;
            if (source->children->IsHead()) {
                below->tag = source->children->tag;
                below->duplicateTag = source->children->duplicateTag;
            }
            copyHeads.resize(static_cast<size_t>(depth) + 1);
            copyHeads.push_back(below);
        }
        ring->LinkSortedOrAtEnd(copy);
        return PreorderStep::kDescend;
    });
    if (!copied) {
        delete head;
        return nullptr;
    }
    return head;
}

void GCurveTree::Transform(const GMatrix& m) {
    if (!IsHead()) {
        return;
    }
    WalkPreorder(this, 0, [&](GCurveTree* node, int32_t) {
        node->curve->Transform(m);
        return PreorderStep::kDescend;
    });
}

GRect GCurveTree::GetBoundRect() const {
    GRect result;
    if (!IsHead()) {
        return result;
    }
    for (const GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        result.UnionWith(node->Curve()->GetBoundRect());
    }
    return result;
}

GRect GCurveTree::GetOutlineRect() const {
    GRect result;
    if (!IsHead()) {
        return result;
    }
    for (const GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        result.UnionWith(node->Curve()->GetOutlineRect());
    }
    return result;
}

void GCurveTree::RemoveSmallCurves(int32_t size) {
    if (!IsHead()) {
        return;
    }
    WalkPreorder(
        this, 0,
        [&](GCurveTree* node, int32_t) {
            const GRect r = node->Curve()->GetBoundRect();
            const int64_t width = static_cast<int64_t>(r.right) - r.left;
            const int64_t height = static_cast<int64_t>(r.top) - r.bottom;
            if (width < size && height < size) {
                delete node;
                return PreorderStep::kSkipChildren;
            }
            return PreorderStep::kDescend;
        },
        [](GCurveTree* parentNode) {
            // Every curve below was small: the node keeps no empty ring.
            if (parentNode->children->next == parentNode->children) {
                delete parentNode->children;
                parentNode->children = nullptr;
            }
        });
}

bool GCurveTree::OrientContours(int32_t value, bool alternate) {
    if (!IsHead()) {
        return true;
    }
    // The direction to reverse, per depth: with alternate it changes from level to level.
    std::vector<int32_t> values{value};
    WalkPreorder(this, 0, [&](GCurveTree* node, int32_t depth) {
        if (!node->Curve()->IsClosed()) {
            return PreorderStep::kSkipChildren;
        }
        const int32_t levelValue = values[static_cast<size_t>(depth)];
        if (node->Curve()->GetDirection() == levelValue) {
            node->curve->Reverse();
        }
        values.resize(static_cast<size_t>(depth) + 1);
        values.push_back(alternate ? (levelValue != 0 ? 0 : 1) : levelValue);
        return PreorderStep::kDescend;
    });
    return true;
}

GCurveTree* GCurveTree::FindCurveAt(int32_t x, int32_t y, double* distance, double segLength,
                                    bool distanceForClosed, int32_t* code) {
    int32_t ignoredCode = 0;
    if (code == nullptr) {
        code = &ignoredCode;
    }
    *code = GCurve::kNoHit;
    if (!IsHead()) {
        return nullptr;
    }
    // One ring being searched: the next node to test and what it hit so far. A hit inside a
    // closed curve searches the ring below it next; what is hit there takes over. The rings
    // are kept on a stack of their own, as trees from files nest very deep.
    struct Ring {
        GCurveTree* node;
        GCurveTree* result;
        int32_t code;
    };
    auto enter = [&](GCurveTree* head, std::vector<Ring>& rings) {
        const GRect r = head->GetOutlineRect();
        const double d = *distance;
        if (x < r.left - d || x > r.right + d || y < r.bottom - d || y > r.top + d) {
            return false;
        }
        rings.push_back(Ring{head->next, nullptr, GCurve::kNoHit});
        return true;
    };
    std::vector<Ring> rings;
    if (!enter(this, rings)) {
        return nullptr;
    }
    for (;;) {
        Ring& ring = rings.back();
        GCurveTree* node = ring.node;
        if (node->Curve() == nullptr) {
            const Ring done = ring;
            rings.pop_back();
            if (rings.empty()) {
                *code = done.code;
                return done.result;
            }
            if (done.result != nullptr) {
                rings.back().result = done.result;
                rings.back().code = done.code;
            }
            continue;
        }
        ring.node = node->next;
        const GCurve* candidate = node->Curve();
        // Once something is hit, only an open curve can still take over (when closer).
        if (ring.result != nullptr && candidate->IsClosed()) {
            continue;
        }
        const int32_t hit = candidate->HitTest(x, y, distance, segLength, distanceForClosed);
        if (hit != GCurve::kHitInside && hit != GCurve::kHit) {
            continue;
        }
        ring.result = node;
        ring.code = hit;
        if (hit == GCurve::kHitInside && node->children != nullptr && node->children->IsHead()) {
            enter(node->children, rings);
        }
    }
}
