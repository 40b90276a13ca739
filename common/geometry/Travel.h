#pragma once

// Orders the curves of one tree level so that the pen-up travel between them is short: the
// table moves from the end of one curve to the start of the next, and every curve keeps its
// own direction. This is an asymmetric travelling-salesman tour with a free start and end,
// solved by random restarts and local search (moving one curve elsewhere, reversing a stretch
// of the tour), in consecutive blocks of curves that never exchange curves.
//
// Every block seeds its own random generator, so the blocks are independent of one another:
// a level of several blocks has them ordered on a few worker threads at once (TravelBatch),
// with the same result as one after another.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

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
    // a block could not get its memory (the blocks before it are ordered; that block and those
    // behind it visit their own curves in their given sequence).
    bool Optimize(int32_t blockSize);

    // How many threads order blocks, the calling thread included, at most one per block
    // (none: as many as the machine has cores). 1 orders them one after another on the
    // calling thread, as a machine with one core does; tests compare the two.
    static void SetWorkerCount(std::optional<int32_t> workers);

protected:
    // One block: count curves from starts, ends and order. False when out of memory. The
    // block's arrays stay with the object for its next block.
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
    // The costs of leaving from: row from of the transposed matrix, read along the scans.
    const double* CostsFrom(int32_t from) const {
        return costFrom_.get() + static_cast<size_t>(from) * static_cast<size_t>(Nodes());
    }
    // The costs of arriving at to: row to of the matrix.
    const double* CostsInto(int32_t to) const {
        return matrix.get() + static_cast<size_t>(to) * static_cast<size_t>(Nodes());
    }
    bool AllocateBlock();
    void FreeBlock();
    friend class TravelBatch;
    // Orders the block of n curves from first of a level with the workspace, a Travel of the
    // calling thread whose arrays serve block after block; the order entries of the block are
    // the level's indices afterwards, ordered or (false) in their given sequence. Touches
    // nothing outside the block and the workspace: blocks run on any thread.
    static bool OptimizeBlockOf(Travel& workspace, const GIntPoint* levelStarts,
                                const GIntPoint* levelEnds, int32_t* levelOrder, int32_t first,
                                int32_t n);
    void FillMatrix();
    void RandomTour(int32_t* slots);
    void TourInOrder();
    void ImproveTour();
    void WriteOrder();
    // What taking node out of the tour saves (negative: what it costs).
    double Removal(int32_t node) const;
    // The first node after b in tour order whose move in between a and b shortens the tour;
    // -1 for none.
    int32_t FirstInsertionBetween(int32_t a, int32_t b) const;
    void MoveNodeBetween(int32_t node, int32_t a, int32_t b);
    // The node to move in after a: the first with a gain, -1 for none (a is settled then).
    int32_t InsertionAfter(int32_t a);
    // After a move of node: the nodes whose neighbours changed get their removal value again,
    // those whose value fell are logged, those with a new next node are no longer settled.
    void NoteMove(const int32_t (&changed)[5], const int32_t (&newNext)[3]);
    // The tour from node 0 as a flat array, twice over so that every stretch of it is
    // contiguous, with what each link costs and what reversing it changes.
    void FlattenTour();
    void ReversePath(int32_t a, int32_t c);

    // The nodes the block arrays have room for; a block of up to this many uses them again.
    int64_t capacity_ = 0;
    // cost(a, b) again at row a, column b: the scans read a row of each layout in turn.
    std::unique_ptr<double[]> costFrom_;
    // The removal gain of every node, kept current from move to move (valid unless stale).
    std::unique_ptr<double[]> removal_;
    bool removalStale_ = true;
    // settled_[a]: no node can be moved in after a with a gain. A move only changes the
    // neighbours of five nodes, so most of these facts survive it; what survives need not be
    // searched again, and the first improving move found is still the first in search order.
    // Whether a fact survived is checked when the search comes to a: against the nodes
    // changed since settledAt_[a], a position in the log of changed nodes (changed_, a ring
    // of changeLogMask_ + 1 entries; logged_ counts every entry made).
    std::unique_ptr<uint8_t[]> settled_;
    std::unique_ptr<int64_t[]> settledAt_;
    std::unique_ptr<int32_t[]> changed_;
    int64_t changeLogMask_ = 0;
    int64_t logged_ = 0;
    // The flat tour (2 * nodes entries, the second half for the reversals only): the node at
    // each place, the place of each node, the cost of the link from each place to the next and
    // what turning the link into each place around changes. The node moves keep the first
    // half and the places current.
    std::unique_ptr<int32_t[]> tour_;
    std::unique_ptr<int32_t[]> place_;
    std::unique_ptr<double[]> linkCost_;
    std::unique_ptr<double[]> reversalGain_;
    RandomGenerator15 random_;
};
