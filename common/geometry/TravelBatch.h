#pragma once

// The travel ordering of several levels of curves at once: every level is cut into its blocks
// and, since every block seeds its own random generator, the blocks of all levels are
// independent work for a few worker threads. The thread that owns the batch collects the
// levels one after another, reports their progress and, while the block it waits for is not
// taken yet, orders that block itself. With one thread (a machine with one core) no worker is
// started and every block is ordered when its level is collected, as it always was.
//
// The starts, ends and order arrays of the levels stay the caller's and must outlive the
// batch; the batch's destructor waits for the blocks being ordered and lets no more start.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/geometry/GIntPoint.h"

class Travel;

class TravelBatch {
public:
    explicit TravelBatch(int32_t blockSize);
    ~TravelBatch();
    TravelBatch(const TravelBatch&) = delete;
    TravelBatch& operator=(const TravelBatch&) = delete;

    // Adds a level of count curves; order is written once its blocks are ordered. Returns the
    // level's number for Finish. Levels are best added in the order they will be collected.
    int32_t Add(const GIntPoint* starts, const GIntPoint* ends, int32_t* order, int32_t count);
    // Starts the worker threads on the blocks of the levels added so far: as many as the
    // machine has cores (or as set), at most one per block, less the owning thread.
    void Start();
    // Waits for the blocks of level on this thread, with the progress the optimiser shows for
    // at least half a block of curves: the position of each block once the blocks before it
    // are done. True when every block was ordered; after a block that could not get its memory
    // that block and those behind it keep their given sequence.
    bool Finish(int32_t level);

    // How many threads order blocks, the owning thread included (none: one per core).
    static void SetWorkerCount(std::optional<int32_t> workers);

private:
    enum class BlockState : uint8_t { kWaiting, kBeingOrdered, kOrdered, kFailed };
    struct Level {
        const GIntPoint* starts;
        const GIntPoint* ends;
        int32_t* order;
        int32_t count;
        int32_t firstBlock;  // in blocks_
    };
    struct Block {
        int32_t level;
        int32_t first;  // curve index in the level
        int32_t count;
        BlockState state;
    };

    void Work();
    // The next waiting block in batch order, now being ordered; -1 for none or when stopping.
    int32_t TakeNext();
    // Orders the block on this thread unless a worker has it, then waits until it is done.
    bool OrderOrWaitFor(int32_t block);
    // With the workspace of the calling thread.
    bool OrderBlock(int32_t block, Travel& workspace);
    void Done(int32_t block, bool ordered);
    // Given sequence for the curves of a block that was not ordered.
    void KeepGivenSequence(const Block& block);

    int32_t blockSize_;
    std::vector<Level> levels_;
    std::vector<Block> blocks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t nextToTake_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    // The block arrays of the owning thread, kept from block to block like each worker's.
    std::unique_ptr<Travel> ownerWorkspace_;
};
