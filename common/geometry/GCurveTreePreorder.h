#pragma once

// A walk down a curve tree that keeps its place on a stack of its own instead of the call
// stack: a tree read from a file may nest hundreds of thousands of levels deep (concentric
// circles), far more than a thread's stack holds frames.
//
// The order is that of the plain recursive walk: the nodes of a ring in ring order, each
// followed by its subtree. A ring ends at the first node without a curve (its head).
#include <cstdint>
#include <vector>

enum class PreorderStep {
    kStop,          // the walk ends at once
    kDescend,       // the node's subtree is walked next
    kSkipChildren,  // the walk goes on with the node's next sibling
};

// visit(node, depth) is called for every node (depth: that of the head given plus one per
// level below) and may delete the node it is given unless it asks to descend. leave(parent)
// is called once the ring below parent is done. The next sibling is noted before each visit.
// False when a visit stopped the walk.
template <class Node, class Visit, class Leave>
bool WalkPreorder(Node* head, int32_t depth, Visit&& visit, Leave&& leave) {
    struct Level {
        Node* node;    // the next node of this ring to visit
        Node* parent;  // the node whose children this ring is; none at the top
    };
    std::vector<Level> levels;
    levels.push_back(Level{head->next, nullptr});
    while (!levels.empty()) {
        Node* node = levels.back().node;
        if (node->IsHead()) {
            Node* parent = levels.back().parent;
            levels.pop_back();
            if (parent != nullptr) {
                leave(parent);
            }
            continue;
        }
        levels.back().node = node->next;
        const int32_t level = depth + static_cast<int32_t>(levels.size()) - 1;
        const PreorderStep step = visit(node, level);
        if (step == PreorderStep::kStop) {
            return false;
        }
        if (step == PreorderStep::kDescend && node->children != nullptr &&
            node->children->IsHead()) {
            levels.push_back(Level{node->children->next, node});
        }
    }
    return true;
}

template <class Node, class Visit>
bool WalkPreorder(Node* head, int32_t depth, Visit&& visit) {
    return WalkPreorder(head, depth, visit, [](Node*) {});
}
