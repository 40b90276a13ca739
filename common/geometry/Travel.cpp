#include "common/geometry/Travel.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "common/geometry/Progress.h"
#include "resources/common/CommonIds.h"

namespace {

// A move must shorten the tour by more than this (micrometres) to count.
constexpr double kImprovement = 1e-5;
constexpr double kNoTourYet = 1e50;
// The search ends after this many restarts in a row that found no shorter tour.
constexpr int32_t kRestartsWithoutGain = 5;
// 1 / 32767: turns a 15-bit random value into a fraction of the slots left.
constexpr double kRandomScale = 3.051850947599719e-5;
double Distance(const GIntPoint& from, const GIntPoint& to) {
    const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
    const double dy = static_cast<double>(to.y) - static_cast<double>(from.y);
    return std::sqrt(dx * dx + dy * dy);
}

template <typename T>
std::unique_ptr<T[]> TryAllocate(int64_t size) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(size)]);
}

}  // namespace

Travel::Travel(const GIntPoint* startsValue, const GIntPoint* endsValue, int32_t* orderValue,
               int32_t countValue)
    : starts(startsValue), ends(endsValue), order(orderValue), count(countValue) {}

Travel::~Travel() = default;

bool Travel::Optimize(int32_t blockSize) {
    blockSize = std::max(blockSize, 1);
    // Fewer than half a block of curves is quick: no progress is shown for it.
    std::optional<ProgressScope> progress;
    if (count >= blockSize / 2) {
        progress.emplace(common_ids::kStrOptimizingProductionOrder, count);
    }
    if (count < 1) {
        return true;
    }
    const GIntPoint* const allStarts = starts;
    const GIntPoint* const allEnds = ends;
    int32_t* const allOrder = order;
    const int32_t total = count;
    bool ok = true;
    for (int32_t first = 0; first < total; first += blockSize) {
        if (progress) {
            progress->SetPosition(first);
        }
        starts = allStarts + first;
        ends = allEnds + first;
        order = allOrder + first;
        count = std::min(total - first, blockSize);
        for (int32_t k = 0; k < count; ++k) {
            order[k] = k;
        }
        if (!OptimizeBlock()) {
            ok = false;
            break;
        }
        for (int32_t k = 0; k < count; ++k) {
            order[k] += first;
        }
    }
    starts = allStarts;
    ends = allEnds;
    order = allOrder;
    count = total;
    return ok;
}

bool Travel::OptimizeBlock() {
    const int64_t nodes = Nodes();
    matrix = TryAllocate<double>(nodes * nodes);
    next = TryAllocate<int32_t>(nodes);
    prev = TryAllocate<int32_t>(nodes);
    removal_ = TryAllocate<double>(nodes);
    settled_ = TryAllocate<uint8_t>(nodes);
    if (!matrix || !next || !prev || !removal_ || !settled_) {
        matrix.reset();
        next.reset();
        prev.reset();
        removal_.reset();
        settled_.reset();
        return false;
    }
    FillMatrix();
    random_.SeedWithTime();
    // Without room for a permutation every restart starts from the best order so far.
    std::unique_ptr<int32_t[]> slots = TryAllocate<int32_t>(nodes);
    double best = kNoTourYet;
    int32_t withoutGain = 0;
    do {
        if (slots) {
            RandomTour(slots.get());
        } else {
            TourInOrder();
        }
        removalStale_ = true;
        ImproveTour();
        const double length = TourLength();
        if (length < best - kImprovement) {
            best = length;
            WriteOrder();
            withoutGain = 0;
        }
        ++withoutGain;
    } while (withoutGain < kRestartsWithoutGain);
    matrix.reset();
    next.reset();
    prev.reset();
    removal_.reset();
    settled_.reset();
    return true;
}

void Travel::FillMatrix() {
    const int32_t nodes = Nodes();
    // Row offsets in size_t: nodes * nodes may exceed int32_t.
    const size_t rowLength = static_cast<size_t>(nodes);
    for (int32_t to = 0; to < nodes; ++to) {
        const size_t row = static_cast<size_t>(to) * rowLength;
        for (int32_t from = 0; from < nodes; ++from) {
            // The free start and end (node 0) costs nothing to reach or to leave.
            matrix[row + static_cast<size_t>(from)] =
                from == 0 || to == 0 ? 0.0 : Distance(ends[from - 1], starts[to - 1]);
        }
    }
}

void Travel::RandomTour(int32_t* slots) {
    const int32_t nodes = Nodes();
    std::fill(slots, slots + nodes, -1);
    for (int32_t node = 0; node < nodes; ++node) {
        const int32_t freeSlots = nodes - node;
        const int32_t x = random_.Next();
        // In double: x * freeSlots exceeds int32_t once a block passes 65538 curves.
        int32_t s = static_cast<int32_t>(static_cast<double>(x) * freeSlots * kRandomScale);
        s = std::min(s, freeSlots - 1);
        for (int32_t i = 0; i < nodes; ++i) {
            if (slots[i] == -1 && s-- == 0) {
                slots[i] = node;
                break;
            }
        }
    }
    for (int32_t i = 0; i < nodes; ++i) {
        const int32_t from = slots[i];
        const int32_t to = slots[(i + 1) % nodes];
        next[from] = to;
        prev[to] = from;
    }
}

void Travel::TourInOrder() {
    int32_t last = 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t node = order[k] + 1;
        next[last] = node;
        prev[node] = last;
        last = node;
    }
    next[last] = 0;
    prev[0] = last;
}

void Travel::ImproveTour() {
    for (;;) {
        if (NodeInsertion()) {
            continue;
        }
        if (!TwoOpt()) {
            return;
        }
    }
}

void Travel::WriteOrder() {
    int32_t node = next[0];
    for (int32_t j = 0; j < count; ++j) {
        order[j] = node - 1;
        node = next[node];
    }
}

double Travel::Removal(int32_t node) const {
    return Cost(prev[node], next[node]) - Cost(prev[node], node) - Cost(node, next[node]);
}

bool Travel::InsertionImproves(int32_t a, int32_t b, int32_t node) const {
    const double delta = Cost(a, node) + Cost(node, b) - Cost(a, b) + removal_[node];
    return delta < -kImprovement;
}

bool Travel::NodeInsertion() {
    const int32_t nodes = Nodes();
    if (removalStale_) {
        for (int32_t k = 0; k < nodes; ++k) {
            removal_[k] = Removal(k);
            settled_[k] = 0;
        }
        removalStale_ = false;
    }
    // The first a, then the first node k after b = next(a) in tour order, whose move in
    // between a and b shortens the tour.
    for (int32_t a = 0; a < nodes; ++a) {
        if (settled_[a]) {
            continue;
        }
        const int32_t b = next[a];
        for (int32_t k = next[b]; k != a; k = next[k]) {
            if (InsertionImproves(a, b, k)) {
                const int32_t before = prev[k];
                const int32_t after = next[k];
                MoveNodeBetween(k, a, b);
                ResettleAfterMove({before, after, a, b, k}, {before, a, k});
                return true;
            }
        }
        settled_[a] = 1;
    }
    return false;
}

void Travel::MoveNodeBetween(int32_t node, int32_t a, int32_t b) {
    next[prev[node]] = next[node];
    prev[next[node]] = prev[node];
    next[a] = node;
    prev[node] = a;
    next[node] = b;
    prev[b] = node;
}

void Travel::ResettleAfterMove(const int32_t (&changed)[5], const int32_t (&newNext)[3]) {
    for (int32_t node : changed) {
        removal_[node] = Removal(node);
    }
    for (int32_t a : newNext) {
        settled_[a] = 0;
    }
    const int32_t nodes = Nodes();
    for (int32_t a = 0; a < nodes; ++a) {
        if (!settled_[a]) {
            continue;
        }
        const int32_t b = next[a];
        for (int32_t node : changed) {
            if (node != a && node != b && InsertionImproves(a, b, node)) {
                settled_[a] = 0;
                break;
            }
        }
    }
}

bool Travel::TwoOpt() {
    const int32_t nodes = Nodes();
    for (int32_t a = 0; a < nodes; ++a) {
        const int32_t b = next[a];
        // What turning the path b .. c around costs on its inner links, summed as c moves on.
        double reversal = 0.0;
        for (int32_t c = next[b]; c != a && next[c] != a; c = next[c]) {
            reversal += Cost(c, prev[c]) - Cost(prev[c], c);
            const double delta =
                Cost(a, c) + Cost(b, next[c]) - Cost(a, b) - Cost(c, next[c]) + reversal;
            if (delta < -kImprovement) {
                ReversePath(a, c);
                removalStale_ = true;
                return true;
            }
        }
    }
    return false;
}

void Travel::ReversePath(int32_t a, int32_t c) {
    const int32_t b = next[a];
    const int32_t d = next[c];
    for (int32_t node = b;;) {
        const int32_t following = next[node];
        std::swap(next[node], prev[node]);
        if (node == c) {
            break;
        }
        node = following;
    }
    next[a] = c;
    prev[c] = a;
    next[b] = d;
    prev[d] = b;
}

double Travel::TourLength() const {
    double length = 0.0;
    int32_t node = 0;
    for (int32_t step = 0; step < Nodes(); ++step) {
        node = next[node];
        length += Cost(prev[node], node);
    }
    return length;
}
