#include "editor/tools/LoopCutter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/geometry/GeometryRoutines.h"

namespace {

// Segments per block at the lowest level; a block of each level above groups this many
// blocks of the level below, so the levels hold blocks of 32, 1,024, 32,768 and 1,048,576
// segments. A long stretch beside the tested segment is passed over in a few steps, where
// blocks of one size would need one step per block.
constexpr size_t kFanOutBits = 5;
constexpr size_t kFanOut = size_t{1} << kFanOutBits;
constexpr size_t kLevels = 4;

constexpr size_t LevelShift(size_t level) {
    return kFanOutBits * (level + 1);
}

constexpr size_t SegmentsPerBlock(size_t level) {
    return size_t{1} << LevelShift(level);
}

struct Box {
    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t top = 0;
};

Box BoxOf(const GIntPoint& a, const GIntPoint& b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

void Include(Box& box, const Box& other) {
    box.left = std::min(box.left, other.left);
    box.right = std::max(box.right, other.right);
    box.bottom = std::min(box.bottom, other.bottom);
    box.top = std::max(box.top, other.top);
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

// The common boxes of the blocks of consecutive segments of the polyline front, level by
// level. A block counts once all its points lie before the point the scan stands on, and
// stops counting when the front is cut back into it.
class BlockBoxes {
public:
    // Adds the blocks whose points all lie before P(k).
    void CompleteUpTo(const std::vector<GPoint>& front, size_t k) {
        for (size_t level = 0; level < kLevels; ++level) {
            const size_t size = SegmentsPerBlock(level);
            std::vector<Box>& boxes = boxes_[level];
            while ((valid_[level] + 1) * size + 1 <= k) {
                const size_t b = valid_[level];
                if (boxes.size() <= b) {
                    boxes.resize(b + 1);
                }
                boxes[b] = level == 0 ? PointsBox(front, b) : BlocksBox(level, b);
                ++valid_[level];
            }
        }
    }
    // The front was cut back to P(j - 1) and a new P(j) follows.
    void ForgetFrom(size_t j) {
        for (size_t level = 0; level < kLevels; ++level) {
            valid_[level] = std::min(valid_[level], (j - 1) >> LevelShift(level));
        }
    }
    // How many segments may be passed over from the segment on down (it and those before
    // it): the largest counting block that ends with it, lies wholly at or after the lowest
    // segment still to test and lies beside the box; 0 when there is none.
    size_t SkippableFrom(size_t segment, size_t lowestSegment, const Box& box) const {
        if (((segment + 1) & (kFanOut - 1)) != 0) {
            return 0;  // most segments end no block
        }
        for (size_t level = kLevels; level-- > 0;) {
            const size_t size = SegmentsPerBlock(level);
            if (((segment + 1) & (size - 1)) != 0) {
                continue;
            }
            const size_t block = segment >> LevelShift(level);
            if (block < valid_[level] && block * size >= lowestSegment &&
                BlockLiesBeside(boxes_[level][block], box)) {
                return size;
            }
        }
        return 0;
    }

private:
    // Lowest-level block b: points b * kFanOut up to (b + 1) * kFanOut.
    static Box PointsBox(const std::vector<GPoint>& front, size_t b) {
        const size_t first = b * kFanOut;
        Box box = BoxOf(front[first], front[first]);
        for (size_t i = first + 1; i <= first + kFanOut; ++i) {
            Include(box, BoxOf(front[i], front[i]));
        }
        return box;
    }
    // Block b of a higher level: blocks b * kFanOut ... of the level below, all counting.
    Box BlocksBox(size_t level, size_t b) const {
        const std::vector<Box>& below = boxes_[level - 1];
        Box box = below[b * kFanOut];
        for (size_t i = b * kFanOut + 1; i < (b + 1) * kFanOut; ++i) {
            Include(box, below[i]);
        }
        return box;
    }

    std::vector<Box> boxes_[kLevels];
    size_t valid_[kLevels] = {};
};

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
    BlockBoxes blocks;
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
            blocks.CompleteUpTo(front, k);
        }
        size_t j = k - 1;
        while (j >= lowest) {
            if (skipBlocks) {
                if (const size_t skipped = blocks.SkippableFrom(j - 1, lowest - 1, box)) {
                    j -= skipped;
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
                blocks.ForgetFrom(j);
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
