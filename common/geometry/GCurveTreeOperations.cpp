// Whole-tree operations: copy, transform, rectangles, removal of small curves, orientation of
// contours and the hit test.
#include <cstdint>
#include <new>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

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
    for (const GCurveTree* source = next; source->Curve() != nullptr; source = source->next) {
        GCurveTree* copy = new (std::nothrow) GCurveTree(0);
        GCurve* curveCopy = copy != nullptr ? source->Curve()->Clone() : nullptr;
        if (curveCopy == nullptr) {
            delete copy;
            delete head;
            return nullptr;
        }
        copy->HoldCurve(curveCopy);
        copy->tag = source->tag;
        copy->duplicateTag = source->duplicateTag;
        copy->parent = parentNode;
        if (source->children != nullptr) {
            copy->children = source->children->Copy(copy);
            if (copy->children == nullptr) {
                delete copy;
                delete head;
                return nullptr;
            }
        }
        head->LinkSortedOrAtEnd(copy);
    }
    return head;
}

void GCurveTree::Transform(const GMatrix& m) {
    if (!IsHead()) {
        return;
    }
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        node->curve->Transform(m);
        if (node->children != nullptr) {
            node->children->Transform(m);
        }
    }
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
    for (GCurveTree* node = next; node->Curve() != nullptr;) {
        GCurveTree* following = node->next;
        const GRect r = node->Curve()->GetBoundRect();
        const int64_t width = static_cast<int64_t>(r.right) - r.left;
        const int64_t height = static_cast<int64_t>(r.top) - r.bottom;
        if (width < size && height < size) {
            delete node;
        } else if (node->children != nullptr) {
            node->children->RemoveSmallCurves(size);
            if (node->children->next == node->children) {
                delete node->children;
                node->children = nullptr;
            }
        }
        node = following;
    }
}

bool GCurveTree::OrientContours(int32_t value, bool alternate) {
    if (!IsHead()) {
        return true;
    }
    const int32_t nestedValue = alternate ? (value != 0 ? 0 : 1) : value;
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        if (!node->Curve()->IsClosed()) {
            continue;
        }
        if (node->Curve()->GetDirection() == value) {
            node->curve->Reverse();
        }
        if (node->children != nullptr) {
            node->children->OrientContours(nestedValue, alternate);
        }
    }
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
    const GRect r = GetOutlineRect();
    const double d = *distance;
    if (x < r.left - d || x > r.right + d || y < r.bottom - d || y > r.top + d) {
        return nullptr;
    }
    GCurveTree* result = nullptr;
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        const GCurve* candidate = node->Curve();
        // Once something is hit, only an open curve can still take over (when closer).
        if (result != nullptr && candidate->IsClosed()) {
            continue;
        }
        const int32_t hit = candidate->HitTest(x, y, distance, segLength, distanceForClosed);
        if (hit != GCurve::kHitInside && hit != GCurve::kHit) {
            continue;
        }
        result = node;
        *code = hit;
        if (hit == GCurve::kHitInside && node->children != nullptr) {
            int32_t innerCode = GCurve::kNoHit;
            if (GCurveTree* inner = node->children->FindCurveAt(x, y, distance, segLength,
                                                                distanceForClosed, &innerCode)) {
                result = inner;
                *code = innerCode;
            }
        }
    }
    return result;
}
