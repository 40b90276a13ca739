#include "editor/tools/LoopCutter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/geometry/GeometryRoutines.h"

namespace {

// Segments per block of the box skipping.
constexpr size_t kBlock = 32;

struct Box {
    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t top = 0;
};

Box BoxOf(const GIntPoint& a, const GIntPoint& b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Both ends of the segment lie on one side of the box, so the segments cannot cross.
bool LiesBeside(const GIntPoint& c, const GIntPoint& d, const Box& box) {
    return (c.x < box.left && d.x < box.left) || (c.x > box.right && d.x > box.right) ||
           (c.y < box.bottom && d.y < box.bottom) || (c.y > box.top && d.y > box.top);
}

bool BlockLiesBeside(const Box& block, const Box& box) {
    return block.right < box.left || block.left > box.right || block.top < box.bottom ||
           block.bottom > box.top;
}

// The common box of the segments of block b of the polyline front: points b * kBlock up to
// (b + 1) * kBlock.
Box BlockBox(const std::vector<GPoint>& front, size_t b) {
    const size_t first = b * kBlock;
    Box box = BoxOf(front[first], front[first]);
    for (size_t i = first + 1; i <= first + kBlock; ++i) {
        box.left = std::min(box.left, front[i].x);
        box.right = std::max(box.right, front[i].x);
        box.bottom = std::min(box.bottom, front[i].y);
        box.top = std::max(box.top, front[i].y);
    }
    return box;
}

}  // namespace

std::vector<GPoint> CutLoops(const std::vector<GPoint>& points, bool closed, bool skipBlocks,
                             const std::function<void(std::vector<GPoint>&&)>& takeLoop) {
    const size_t count = points.size();
    if (count < 3) {
        return points;
    }
    // front holds P(0) ... P(k) as the scan has left them; the points after P(k) are those of
    // the input from next on (the polyline changes only up to P(k)).
    std::vector<GPoint> front(points.begin(), points.begin() + 3);
    front.reserve(count);
    size_t next = 3;
    std::vector<Box> blocks;
    size_t validBlocks = 0;
    while (true) {
        const size_t k = front.size() - 1;
        const size_t remaining = count - next;
        const size_t n = front.size() + remaining;
        const size_t segments = closed ? n : n - 1;
        if (k >= segments) {
            break;
        }
        const GPoint a = front[k];
        const GPoint b = remaining > 0 ? points[next] : front[0];
        const Box box = BoxOf(a, b);
        const size_t lowest = closed && k == n - 1 ? 2 : 1;
        if (skipBlocks) {
            // The blocks whose points all lie before P(k).
            while ((validBlocks + 1) * kBlock + 1 <= k) {
                if (blocks.size() <= validBlocks) {
                    blocks.resize(validBlocks + 1);
                }
                blocks[validBlocks] = BlockBox(front, validBlocks);
                ++validBlocks;
            }
        }
        size_t j = k - 1;
        while (j >= lowest) {
            const size_t segment = j - 1;
            if (skipBlocks && (segment + 1) % kBlock == 0) {
                const size_t block = segment / kBlock;
                if (block < validBlocks && block * kBlock + 1 >= lowest &&
                    BlockLiesBeside(blocks[block], box)) {
                    j -= kBlock;
                    continue;
                }
            }
            const GPoint& c = front[j - 1];
            const GPoint& d = front[j];
            GIntPoint crossing;
            if (!LiesBeside(c, d, box) && IntersectSegments(a, b, c, d, crossing)) {
                std::vector<GPoint> loop;
                loop.reserve(front.size() - j + 1);
                loop.emplace_back(crossing, kPointCorner, 0);
                loop.insert(loop.end(), front.begin() + static_cast<std::ptrdiff_t>(j),
                            front.end());
                front.resize(j);
                front.emplace_back(crossing, kPointCorner, 0);
                validBlocks = std::min(validBlocks, (j - 1) / kBlock);
                takeLoop(std::move(loop));
            }
            --j;
        }
        if (remaining == 0) {
            break;  // the closing segment was the last
        }
        front.push_back(points[next]);
        ++next;
    }
    front.insert(front.end(), points.begin() + static_cast<std::ptrdiff_t>(next), points.end());
    return front;
}
