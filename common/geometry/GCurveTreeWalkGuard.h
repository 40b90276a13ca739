#pragma once

// A visit during a tree walk may delete the node it is given. The walk keeps a guard per level
// and the node's destructor clears it, so the walk knows not to touch the node afterwards.
class GCurveTree;

class GCurveTreeWalkGuard {
public:
    GCurveTreeWalkGuard() : outer_(innermost_) { innermost_ = this; }
    ~GCurveTreeWalkGuard() { innermost_ = outer_; }
    GCurveTreeWalkGuard(const GCurveTreeWalkGuard&) = delete;
    GCurveTreeWalkGuard& operator=(const GCurveTreeWalkGuard&) = delete;

    void Visiting(GCurveTree* node) { visiting_ = node; }
    // False when the node last given to Visiting has been deleted since.
    bool StillThere() const { return visiting_ != nullptr; }

    // Called by every node's destructor.
    static void Forget(const GCurveTree* node) {
        for (GCurveTreeWalkGuard* guard = innermost_; guard != nullptr; guard = guard->outer_) {
            if (guard->visiting_ == node) {
                guard->visiting_ = nullptr;
            }
        }
    }

private:
    static inline thread_local GCurveTreeWalkGuard* innermost_ = nullptr;
    GCurveTreeWalkGuard* outer_;
    GCurveTree* visiting_ = nullptr;
};
