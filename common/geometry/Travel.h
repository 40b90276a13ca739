#pragma once

// Orders the curves of one tree level so that the pen-up travel between them is short: the
// table moves from the end of one curve to the start of the next, and every curve keeps its
// own direction. This is an asymmetric travelling-salesman tour with a free start and end,
// solved by random restarts and local search (moving one curve elsewhere, reversing a stretch
// of the tour), in consecutive blocks of curves that never exchange curves.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/RandomGenerator15.h"

class Travel {
public:
    // starts, ends and order hold count entries each and stay the caller's. No work yet.
    Travel(const GIntPoint* startsValue, const GIntPoint* endsValue, int32_t* orderValue,
           int32_t countValue);
    virtual ~Travel();
    Travel(const Travel&) = delete;
    Travel& operator=(const Travel&) = delete;

    // Orders the curves in blocks of blockSize; afterwards order[k] is the index of the curve
    // to visit k-th. A progress dialog shows for at least half a block of curves. False when
    // a block could not get its memory (the blocks before it are ordered).
    bool Optimize(int32_t blockSize);

protected:
    // One block: count curves from starts, ends and order. False when out of memory.
    bool OptimizeBlock();
    // One improving move of a single curve to another place of the tour; false for none.
    bool NodeInsertion();
    // One improving reversal of a stretch of the tour; false for none.
    bool TwoOpt();
    double TourLength() const;

    const GIntPoint* starts;
    const GIntPoint* ends;
    int32_t* order;
    int32_t count;
    // The cost matrix of the block: cost(a, b) of going from tour node a to tour node b lies
    // at row b, column a. Tour node 0 is the free start and end; node k is curve k - 1.
    std::unique_ptr<double[]> matrix;
    std::unique_ptr<int32_t[]> next;
    std::unique_ptr<int32_t[]> prev;

private:
    int32_t Nodes() const { return count + 1; }
    // The index is taken in size_t: for a large block, to * Nodes() exceeds int32_t.
    double Cost(int32_t from, int32_t to) const {
        return matrix[static_cast<size_t>(to) * static_cast<size_t>(Nodes()) +
                      static_cast<size_t>(from)];
    }
    void FillMatrix();
    void RandomTour(int32_t* slots);
    void TourInOrder();
    void ImproveTour();
    void WriteOrder();
    // What taking node out of the tour saves (negative: what it costs).
    double Removal(int32_t node) const;
    bool InsertionImproves(int32_t a, int32_t b, int32_t node) const;
    void MoveNodeBetween(int32_t node, int32_t a, int32_t b);
    // After a move of node: the nodes whose neighbours changed get their removal gain again,
    // and every settled a that the changed gains might now improve is looked at again.
    void ResettleAfterMove(const int32_t (&changed)[5], const int32_t (&newNext)[3]);
    void ReversePath(int32_t a, int32_t c);

    // The removal gain of every node, kept current from move to move (valid unless stale).
    std::unique_ptr<double[]> removal_;
    bool removalStale_ = true;
    // settled_[a]: no node can be moved in after a with a gain. A move only changes the
    // neighbours of five nodes, so most of these facts survive it; what survives need not be
    // searched again, and the first improving move found is still the first in search order.
    std::unique_ptr<uint8_t[]> settled_;
    RandomGenerator15 random_;
};
