/*
 * Shares the blocks of all levels between the worker threads and the owning thread through each
 * block's state, guarded by one mutex. Whoever moves a block from kWaiting to kBeingOrdered orders
 * it outside the lock, and Done then stores the outcome and wakes the waiting thread. Workers
 * claim blocks by a cursor that only runs forward, while Finish claims or awaits the blocks of its
 * own level. Since levels_ and blocks_ are also read without the lock, Add has to be finished
 * before Start.
 */
#include "common/geometry/TravelBatch.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>

#include "common/geometry/Progress.h"
#include "common/geometry/Travel.h"
#include "resources/common/CommonIds.h"

namespace {

// The threads ordering blocks, the owning one included; 0: one per core.
std::atomic<int32_t> workerCount{0};

int32_t ThreadsWanted() {
    const int32_t wanted = workerCount.load();
    if (wanted > 0) {
        return wanted;
    }
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

// At least 1: Add steps by this size and would never end with 0, and Finish divides by it.
TravelBatch::TravelBatch(int32_t blockSize) : blockSize_(std::max(blockSize, 1)) {}

TravelBatch::~TravelBatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The workers write into the callers' order arrays: none may outlive the batch.
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void TravelBatch::SetWorkerCount(std::optional<int32_t> workers) {
    // Only an absent value selects one per core; a given 0 or -3 becomes 1. Start reads the
    // setting, so running workers are not affected.
    workerCount.store(workers ? std::max(*workers, 1) : 0);
}

int32_t TravelBatch::Add(const GIntPoint* starts, const GIntPoint* ends, int32_t* order,
                         int32_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int32_t level = static_cast<int32_t>(levels_.size());
    levels_.push_back(Level{starts, ends, order, count, static_cast<int32_t>(blocks_.size())});
    // With blocks of 100, a level of 250 curves gets blocks at 0, 100 and 200 with 100, 100 and 50
    // curves; an empty level gets none.
    for (int32_t first = 0; first < count; first += blockSize_) {
        blocks_.push_back(
            Block{level, first, std::min(count - first, blockSize_), BlockState::kWaiting});
    }
    return level;
}

void TravelBatch::Start() {
    int32_t helpers = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!workers_.empty()) {
            return;
        }
        // The owning thread orders blocks too while it waits for them.
        helpers = std::min(static_cast<int32_t>(blocks_.size()), ThreadsWanted()) - 1;
    }
    // Three blocks and eight threads give two helpers; a batch without blocks gives -1 and starts
    // none.
    try {
        for (int32_t w = 0; w < helpers; ++w) {
            workers_.emplace_back([this] { Work(); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than wished for: those started and the owning thread do the work.
    }
}

bool TravelBatch::Finish(int32_t level) {
    const Level& ring = levels_[static_cast<size_t>(level)];
    // Fewer than half a block of curves is quick: no progress is shown for it.
    std::optional<ProgressScope> progress;
    if (ring.count >= blockSize_ / 2) {
        progress.emplace(common_ids::kStrOptimizingProductionOrder, ring.count);
    }
    // Rounds up to match the blocks Add cut: 250 curves in blocks of 100 make 3. The 64 bits keep
    // the sum from overflowing.
    const int32_t end =
        ring.firstBlock + static_cast<int32_t>((int64_t{ring.count} + blockSize_ - 1) / blockSize_);
    for (int32_t block = ring.firstBlock; block < end; ++block) {
        if (progress) {
            progress->SetPosition(blocks_[static_cast<size_t>(block)].first);
        }
        if (!OrderOrWaitFor(block)) {
            // As one thread alone would: the blocks behind this one are not ordered.
            for (int32_t rest = block; rest < end; ++rest) {
                std::unique_lock<std::mutex> lock(mutex_);
                Block& skipped = blocks_[static_cast<size_t>(rest)];
                // Marked failed, the block can no longer be claimed by a worker: TakeNext takes
                // waiting blocks only.
                if (skipped.state == BlockState::kWaiting) {
                    skipped.state = BlockState::kFailed;
                }
                // A worker may still be writing this part of order; it has to finish before the
                // sequence is overwritten, even if it succeeds.
                changed_.wait(lock, [&] { return skipped.state != BlockState::kBeingOrdered; });
                KeepGivenSequence(skipped);
            }
            return false;
        }
    }
    return true;
}

void TravelBatch::Work() {
    Travel workspace(nullptr, nullptr, nullptr, 0);
    for (int32_t block = TakeNext(); block >= 0; block = TakeNext()) {
        Done(block, OrderBlock(block, workspace));
    }
}

int32_t TravelBatch::TakeNext() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!stopping_ && nextToTake_ < blocks_.size()) {
        Block& block = blocks_[nextToTake_++];
        if (block.state == BlockState::kWaiting) {
            block.state = BlockState::kBeingOrdered;
            return static_cast<int32_t>(nextToTake_ - 1);
        }
    }
    return -1;
}

bool TravelBatch::OrderOrWaitFor(int32_t block) {
    Block& wanted = blocks_[static_cast<size_t>(block)];
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wanted.state != BlockState::kWaiting) {
            changed_.wait(lock, [&] { return wanted.state != BlockState::kBeingOrdered; });
            return wanted.state == BlockState::kOrdered;
        }
        // Claimed before the lock is released, or a worker could take the same block.
        wanted.state = BlockState::kBeingOrdered;
    }
    if (!ownerWorkspace_) {
        ownerWorkspace_ = std::make_unique<Travel>(nullptr, nullptr, nullptr, 0);
    }
    const bool ordered = OrderBlock(block, *ownerWorkspace_);
    Done(block, ordered);
    return ordered;
}

bool TravelBatch::OrderBlock(int32_t block, Travel& workspace) {
    // The block's fields are fixed once added; only its state is shared.
    const Block& b = blocks_[static_cast<size_t>(block)];
    const Level& level = levels_[static_cast<size_t>(b.level)];
    return Travel::OptimizeBlockOf(workspace, level.starts, level.ends, level.order, b.first,
                                   b.count);
}

void TravelBatch::Done(int32_t block, bool ordered) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the mutex, so a waiter cannot test the old state and then miss the
        // wake-up.
        blocks_[static_cast<size_t>(block)].state =
            ordered ? BlockState::kOrdered : BlockState::kFailed;
    }
    changed_.notify_all();
}

void TravelBatch::KeepGivenSequence(const Block& block) {
    int32_t* order = levels_[static_cast<size_t>(block.level)].order;
    for (int32_t k = block.first; k < block.first + block.count; ++k) {
        // Curve numbers count from the start of the level: a block at 100 gets 100, 101 and so on.
        order[k] = k;
    }
}
