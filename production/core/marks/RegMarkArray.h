#pragma once

// The marks of one camera layer in walk order, the compensation mode, the identity of the
// layer they belong to (table count, column, row, layer number, position index) and the
// current choice of up to three reference marks. Copying keeps marks, mode and identity, not
// the choice; every change of the list forgets the choice.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/geometry/GVector.h"
#include "production/core/marks/RegMark.h"

class RegMarkArray {
public:
    // What the marks correct: nothing, a translation, a turn and move (rigid placement), a
    // similarity (turn, move, uniform scale), or an affine map.
    enum Mode : int32_t {
        kModeNone = 0,
        kModeTranslation = 1,
        kModeRigid = 2,
        kModeSimilarity = 3,
        kModeAffine = 4,
    };

    RegMarkArray() = default;
    RegMarkArray(const RegMarkArray& other);
    RegMarkArray& operator=(const RegMarkArray& other);
    RegMarkArray(RegMarkArray&&) = default;
    RegMarkArray& operator=(RegMarkArray&&) = default;

    int32_t GetSize() const { return static_cast<int32_t>(marks_.size()); }
    bool IsEmpty() const { return marks_.empty(); }
    RegMark& operator[](int32_t index) { return marks_[static_cast<size_t>(index)]; }
    const RegMark& operator[](int32_t index) const { return marks_[static_cast<size_t>(index)]; }
    const std::vector<RegMark>& Marks() const { return marks_; }

    void Add(const RegMark& mark);
    void InsertAt(int32_t index, const RegMark& mark);
    void RemoveAt(int32_t index);
    // Removes every mark after index.
    void RemoveAfter(int32_t index);
    // Moves the mark at from to index to, the marks between shifting by one.
    void MoveTo(int32_t from, int32_t to);
    // Deletes the marks and forgets the choice (mode and identity stay).
    void Empty();

    // Corrects p: unless reuse is set, first chooses the references for p among the first
    // limit marks (all when limit is not between 0 and the count, exclusive); p is left when
    // there is no mark, the mode is 0 or no valid mark is there. A point exactly on the first
    // reference's nominal place becomes its found place.
    void SelectReferenceMarks(GVector& p, int32_t limit, bool reuse);

    int32_t mode = kModeAffine;
    int32_t tableCount = 0;
    int32_t column = 0;
    int32_t row = 0;
    int32_t layerNumber = 0;
    int32_t positionIndex = 0;

private:
    static constexpr int32_t kNone = -1;

    void ChooseReferences(const GVector& p, int32_t count);
    // The valid mark among the first count nearest to the point (Manhattan distances in
    // distances_, ties to the earlier) that passes accept; kNone when none does.
    template <class Accept>
    int32_t Nearest(int32_t count, Accept accept) const;
    void ForgetChoice() { chosen_ = {kNone, kNone, kNone}; }
    const RegMark* Chosen(size_t which) const {
        return chosen_[which] == kNone ? nullptr : &marks_[static_cast<size_t>(chosen_[which])];
    }

    std::vector<RegMark> marks_;
    std::array<int32_t, 3> chosen_{kNone, kNone, kNone};
    // Scratch of the choice: each mark's distance from the point.
    std::vector<double> distances_;
};
