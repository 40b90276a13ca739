#include "common/geometry/TravelPlan.h"

#include <algorithm>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/TravelBatch.h"

TravelPlan::TravelPlan() : batch_(std::make_unique<TravelBatch>(kBlockSize)) {}

TravelPlan::~TravelPlan() = default;

void TravelPlan::CurveEnds(const GCurve& curve, GIntPoint& start, GIntPoint& end) {
    start = curve.GetPoint(0);
    end = curve.IsClosed() ? curve.GetPoint(0) : curve.GetPoint(-1);
}

void TravelPlan::AddTree(const GCurveTree* tree) {
    if (started_ || tree == nullptr || !tree->IsHead()) {
        return;
    }
    // The rings on a stack of their own: trees from files nest deeper than the call stack
    // reaches. Each ring's children are planned after it, in ring order.
    std::vector<const GCurveTree*> rings{tree};
    std::vector<const GCurveTree*> below;
    while (!rings.empty()) {
        const GCurveTree* head = rings.back();
        rings.pop_back();
        below.clear();
        AddRing(head, below);
        rings.insert(rings.end(), below.rbegin(), below.rend());
    }
}

void TravelPlan::AddRing(const GCurveTree* head, std::vector<const GCurveTree*>& below) {
    Level level;
    for (const GCurveTree* node = head->next; !node->IsHead(); node = node->next) {
        const GCurve* curve = node->curve.get();
        // The walk passes over curves without points, and so over what lies below them.
        if (curve->IsEmpty()) {
            continue;
        }
        GIntPoint start;
        GIntPoint end;
        CurveEnds(*curve, start, end);
        level.starts.push_back(start);
        level.ends.push_back(end);
        if (node->children != nullptr && node->children->IsHead()) {
            below.push_back(node->children);
        }
    }
    const auto count = static_cast<int32_t>(level.starts.size());
    if (count < kFewestCurvesToOrder || byHead_.contains(head)) {
        return;
    }
    level.order.resize(level.starts.size());
    Level& planned = levels_.emplace_back(std::move(level));
    planned.batchLevel =
        batch_->Add(planned.starts.data(), planned.ends.data(), planned.order.data(), count);
    byHead_.emplace(head, levels_.size() - 1);
}

void TravelPlan::Start() {
    started_ = true;
    batch_->Start();
}

bool TravelPlan::TakeOrder(const GCurveTree* head, const GIntPoint* starts, const GIntPoint* ends,
                           int32_t count, int32_t* order) {
    const auto found = byHead_.find(head);
    if (!started_ || found == byHead_.end()) {
        return false;
    }
    Level& level = levels_[found->second];
    // The order depends on nothing but the points (and the seed each block draws): the same
    // points, the same order.
    if (static_cast<size_t>(count) != level.starts.size() ||
        !std::equal(level.starts.begin(), level.starts.end(), starts) ||
        !std::equal(level.ends.begin(), level.ends.end(), ends)) {
        return false;
    }
    batch_->Finish(level.batchLevel);
    std::copy(level.order.begin(), level.order.end(), order);
    return true;
}
