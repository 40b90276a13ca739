#include "common/geometry/Travel.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "common/geometry/TravelBatch.h"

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

void Travel::SetWorkerCount(std::optional<int32_t> workers) {
    TravelBatch::SetWorkerCount(workers);
}

bool Travel::Optimize(int32_t blockSize) {
    TravelBatch batch(blockSize);
    const int32_t level = batch.Add(starts, ends, order, count);
    batch.Start();
    return batch.Finish(level);
}

bool Travel::OptimizeBlockOf(Travel& workspace, const GIntPoint* levelStarts,
                             const GIntPoint* levelEnds, int32_t* levelOrder, int32_t first,
                             int32_t n) {
    int32_t* const blockOrder = levelOrder + first;
    for (int32_t k = 0; k < n; ++k) {
        blockOrder[k] = k;
    }
    workspace.starts = levelStarts + first;
    workspace.ends = levelEnds + first;
    workspace.order = blockOrder;
    workspace.count = n;
    const bool ok = workspace.OptimizeBlock();
    for (int32_t k = 0; k < n; ++k) {
        blockOrder[k] += first;
    }
    return ok;
}

bool Travel::AllocateBlock() {
    const int64_t nodes = Nodes();
    // A power of two, at least twice the nodes: the entries a settled a still reads.
    int64_t logLength = 1;
    while (logLength < 2 * nodes) {
        logLength <<= 1;
    }
    changeLogMask_ = logLength - 1;
    // The arrays of an earlier block that was as large serve again: a fresh allocation of this
    // size per block costs page faults every time.
    if (nodes <= capacity_) {
        return true;
    }
    FreeBlock();
    matrix = TryAllocate<double>(nodes * nodes);
    costFrom_ = TryAllocate<double>(nodes * nodes);
    next = TryAllocate<int32_t>(nodes);
    prev = TryAllocate<int32_t>(nodes);
    removal_ = TryAllocate<double>(nodes);
    settled_ = TryAllocate<uint8_t>(nodes);
    settledAt_ = TryAllocate<int64_t>(nodes);
    changed_ = TryAllocate<int32_t>(logLength);
    tour_ = TryAllocate<int32_t>(2 * nodes);
    place_ = TryAllocate<int32_t>(nodes);
    linkCost_ = TryAllocate<double>(2 * nodes);
    reversalGain_ = TryAllocate<double>(2 * nodes);
    if (!matrix || !costFrom_ || !next || !prev || !removal_ || !settled_ || !settledAt_ ||
        !changed_ || !tour_ || !place_ || !linkCost_ || !reversalGain_) {
        FreeBlock();
        return false;
    }
    capacity_ = nodes;
    return true;
}

void Travel::FreeBlock() {
    matrix.reset();
    costFrom_.reset();
    next.reset();
    prev.reset();
    removal_.reset();
    settled_.reset();
    settledAt_.reset();
    changed_.reset();
    tour_.reset();
    place_.reset();
    linkCost_.reset();
    reversalGain_.reset();
    capacity_ = 0;
}

bool Travel::OptimizeBlock() {
    if (!AllocateBlock()) {
        return false;
    }
    FillMatrix();
    random_.SeedWithTime();
    // Without room for a permutation every restart starts from the best order so far.
    std::unique_ptr<int32_t[]> slots = TryAllocate<int32_t>(Nodes());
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
            const double cost =
                from == 0 || to == 0 ? 0.0 : Distance(ends[from - 1], starts[to - 1]);
            matrix[row + static_cast<size_t>(from)] = cost;
            costFrom_[static_cast<size_t>(from) * rowLength + static_cast<size_t>(to)] = cost;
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

int32_t Travel::FirstInsertionBetween(int32_t a, int32_t b) const {
    const int32_t nodes = Nodes();
    // Along the flat tour from the place after b round to the place before a: every node but
    // a and b. The gain is summed in one order everywhere, cost(a, k) + cost(k, b) -
    // cost(a, b) + removal(k), so that every search takes the same moves.
    const double* fromA = CostsFrom(a);
    const double* intoB = CostsInto(b);
    const double* removal = removal_.get();
    const int32_t* tour = tour_.get();
    const double ab = Cost(a, b);
    int32_t place = place_[b] + 1;
    int32_t left = nodes - 2;
    while (left > 0) {
        if (place == nodes) {
            place = 0;
        }
        const int32_t stretchEnd = std::min(nodes, place + left);
        for (int32_t i = place; i < stretchEnd; ++i) {
            const int32_t k = tour[i];
            const double delta = fromA[k] + intoB[k] - ab + removal[k];
            if (delta < -kImprovement) {
                return k;
            }
        }
        left -= stretchEnd - place;
        place = stretchEnd;
    }
    return -1;
}

bool Travel::NodeInsertion() {
    const int32_t nodes = Nodes();
    if (removalStale_) {
        for (int32_t k = 0; k < nodes; ++k) {
            removal_[k] = Removal(k);
            settled_[k] = 0;
        }
        FlattenTour();
        logged_ = 0;
        removalStale_ = false;
    }
    // The first a, then the first node k after b = next(a) in tour order, whose move in
    // between a and b shortens the tour.
    for (int32_t a = 0; a < nodes; ++a) {
        const int32_t k = InsertionAfter(a);
        if (k >= 0) {
            const int32_t b = next[a];
            const int32_t before = prev[k];
            const int32_t after = next[k];
            MoveNodeBetween(k, a, b);
            NoteMove({before, after, a, b, k}, {before, a, k});
            return true;
        }
    }
    return false;
}

int32_t Travel::InsertionAfter(int32_t a) {
    const int32_t b = next[a];
    if (settled_[a] != 0) {
        // Settled: only the nodes whose removal gain changed since can have become a gain.
        // After many moves a whole search is as quick.
        const int64_t since = settledAt_[a];
        if (logged_ - since <= static_cast<int64_t>(Nodes())) {
            // The gain summed as FirstInsertionBetween sums it.
            const double* fromA = CostsFrom(a);
            const double* intoB = CostsInto(b);
            const double ab = Cost(a, b);
            bool improves = false;
            for (int64_t entry = since; entry < logged_ && !improves; ++entry) {
                const int32_t node = changed_[static_cast<size_t>(entry & changeLogMask_)];
                const double delta = fromA[node] + intoB[node] - ab + removal_[node];
                improves = node != a && node != b && delta < -kImprovement;
            }
            settledAt_[a] = logged_;
            if (!improves) {
                return -1;
            }
        }
    }
    const int32_t k = FirstInsertionBetween(a, b);
    if (k < 0) {
        settled_[a] = 1;
        settledAt_[a] = logged_;
    }
    return k;
}

void Travel::MoveNodeBetween(int32_t node, int32_t a, int32_t b) {
    next[prev[node]] = next[node];
    prev[next[node]] = prev[node];
    next[a] = node;
    prev[node] = a;
    next[node] = b;
    prev[b] = node;
    // The flat tour: the places between the node's old place and a's shift by one.
    int32_t* tour = tour_.get();
    int32_t* place = place_.get();
    const int32_t from = place[node];
    int32_t to = place[a];
    if (from < to) {
        for (int32_t i = from; i < to; ++i) {
            tour[i] = tour[i + 1];
            place[tour[i]] = i;
        }
    } else {
        to += 1;
        for (int32_t i = from; i > to; --i) {
            tour[i] = tour[i - 1];
            place[tour[i]] = i;
        }
    }
    tour[to] = node;
    place[node] = to;
}

void Travel::NoteMove(const int32_t (&changed)[5], const int32_t (&newNext)[3]) {
    for (int32_t node : changed) {
        // A removal value that grew cannot unsettle an a: the sum of a move of the node in
        // after a only grows with it (rounding keeps that order). Only those that fell are
        // logged.
        const double before = removal_[node];
        removal_[node] = Removal(node);
        if (removal_[node] < before) {
            changed_[static_cast<size_t>(logged_ & changeLogMask_)] = node;
            ++logged_;
        }
    }
    for (int32_t a : newNext) {
        settled_[a] = 0;
    }
}

void Travel::FlattenTour() {
    const int32_t nodes = Nodes();
    int32_t node = 0;
    for (int32_t i = 0; i < nodes; ++i) {
        tour_[i] = node;
        tour_[i + nodes] = node;
        place_[node] = i;
        node = next[node];
    }
    for (int32_t i = 0; i < 2 * nodes - 1; ++i) {
        linkCost_[i] = Cost(tour_[i], tour_[i + 1]);
    }
    for (int32_t i = 1; i < 2 * nodes; ++i) {
        reversalGain_[i] = Cost(tour_[i], tour_[i - 1]) - Cost(tour_[i - 1], tour_[i]);
    }
}

bool Travel::TwoOpt() {
    const int32_t nodes = Nodes();
    FlattenTour();
    const int32_t* tour = tour_.get();
    const double* linkCost = linkCost_.get();
    const double* reversalGain = reversalGain_.get();
    for (int32_t a = 0; a < nodes; ++a) {
        // c runs from the place after b = next(a) as long as next(c) is not a; the sums are
        // those of the linked walk, term for term.
        const int32_t at = place_[a];
        const int32_t b = tour[at + 1];
        const double* fromA = CostsFrom(a);
        const double* fromB = CostsFrom(b);
        const double ab = Cost(a, b);
        // What turning the path b .. c around costs on its inner links, summed as c moves on.
        double reversal = 0.0;
        for (int32_t i = at + 2; i <= at + nodes - 2; ++i) {
            reversal += reversalGain[i];
            const double delta = fromA[tour[i]] + fromB[tour[i + 1]] - ab - linkCost[i] + reversal;
            if (delta < -kImprovement) {
                ReversePath(a, tour[i]);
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
