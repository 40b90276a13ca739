/*
 * Picks up to three reference marks near a point and corrects the point by them.
 * SelectReferenceMarks limits the marks considered, lets ChooseReferences store indices in
 * chosen_, and hands those marks to CorrectPoint. Nearest does each search and reads distances_,
 * which must be filled for the same count first. Since chosen_ holds indices into marks_, the
 * methods that edit the list drop the choice.
 */
#include "production/core/marks/RegMarkArray.h"

#include <cmath>
#include <cstdlib>

namespace {

// References nearer than this (Euclidean, nominal places, hundredths of a millimetre) say too
// little about a turn; the search asks for 254 mm first and settles for 10 mm.
constexpr double kWideSpacing = 25400.0;
constexpr double kNarrowSpacing = 1000.0;
// |sin| of the angle a third reference must make with the first two: 60 degrees at first,
// then 30.
constexpr double kGoodAngle = 0.866;
// The sine cannot tell an angle from its supplement, so 0.5 accepts 30 to 150 degrees.
constexpr double kPoorAngle = 0.5;

// An offset of (300, 400) counts as 700 here, not 500, so the nearest mark can differ from the
// Euclidean one.
double Manhattan(GIntPoint a, const GVector& p) {
    return std::fabs(a.x - p.x) + std::fabs(a.y - p.y);
}

// Whether a and b lie at least distance apart (exact on whole numbers: squares compared).
bool AtLeastApart(GIntPoint a, GIntPoint b, double distance) {
    // Widened before subtracting, so that far-apart coordinates cannot overflow.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy >= distance * distance;
}

GVector Direction(GIntPoint from, GIntPoint to) {
    return GVector(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y).Unit();
}

// For two unit vectors this is the sine of the angle between them.
double Cross(const GVector& u, const GVector& w) {
    return u.x * w.y - u.y * w.x;
}

}  // namespace

// The choice starts empty through the member initializers, and the scratch distances are not
// copied.
RegMarkArray::RegMarkArray(const RegMarkArray& other)
    : mode(other.mode),
      tableCount(other.tableCount),
      column(other.column),
      row(other.row),
      layerNumber(other.layerNumber),
      positionIndex(other.positionIndex),
      marks_(other.marks_) {}

RegMarkArray& RegMarkArray::operator=(const RegMarkArray& other) {
    if (this != &other) {
        marks_ = other.marks_;
        mode = other.mode;
        tableCount = other.tableCount;
        column = other.column;
        row = other.row;
        layerNumber = other.layerNumber;
        positionIndex = other.positionIndex;
        ForgetChoice();
    }
    return *this;
}

void RegMarkArray::Add(const RegMark& mark) {
    marks_.push_back(mark);
    ForgetChoice();
}

void RegMarkArray::InsertAt(int32_t index, const RegMark& mark) {
    marks_.insert(marks_.begin() + index, mark);
    ForgetChoice();
}

void RegMarkArray::RemoveAt(int32_t index) {
    marks_.erase(marks_.begin() + index);
    ForgetChoice();
}

void RegMarkArray::RemoveAfter(int32_t index) {
    if (index + 1 < GetSize()) {
        marks_.erase(marks_.begin() + index + 1, marks_.end());
    }
    ForgetChoice();
}

// The target index counts after the removal: moving 1 to 3 in A B C D E gives A C D B E. The mark
// is copied first because erasing overwrites its slot.
void RegMarkArray::MoveTo(int32_t from, int32_t to) {
    const RegMark mark = marks_[static_cast<size_t>(from)];
    marks_.erase(marks_.begin() + from);
    marks_.insert(marks_.begin() + to, mark);
    ForgetChoice();
}

void RegMarkArray::Empty() {
    marks_.clear();
    ForgetChoice();
}

template <class Accept>
int32_t RegMarkArray::Nearest(int32_t count, Accept accept) const {
    int32_t best = kNone;
    double bestDistance = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const RegMark& mark = marks_[static_cast<size_t>(i)];
        if (mark.valid == 0) {
            continue;
        }
        // The cheap distance first: only a nearer mark is worth the test.
        const double distance = distances_[static_cast<size_t>(i)];
        // The strict comparison keeps the earlier mark on a tie. A rejected mark leaves
        // bestDistance alone, so it does not hide a farther one that passes.
        if ((best == kNone || distance < bestDistance) && accept(mark)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void RegMarkArray::ChooseReferences(const GVector& p, int32_t count) {
    // Slots not filled below stay kNone, and CorrectPoint then gets null for them and works with
    // fewer references.
    ForgetChoice();
    distances_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        distances_[static_cast<size_t>(i)] = Manhattan(marks_[static_cast<size_t>(i)].nominal, p);
    }
    chosen_[0] = Nearest(count, [](const RegMark&) { return true; });
    if (chosen_[0] == kNone || mode < kModeRigid) {
        return;
    }
    const RegMark first = marks_[static_cast<size_t>(chosen_[0])];
    double spacing = kWideSpacing;
    // Captures spacing by reference, so lowering it changes the next search. The first mark is at
    // distance 0 from itself and never passes.
    const auto apartFromFirst = [&](const RegMark& mark) {
        return AtLeastApart(mark.nominal, first.nominal, spacing);
    };
    chosen_[1] = Nearest(count, apartFromFirst);
    if (chosen_[1] == kNone) {
        spacing = kNarrowSpacing;
        chosen_[1] = Nearest(count, apartFromFirst);
    }
    if (chosen_[1] == kNone || mode < kModeAffine) {
        return;
    }
    const RegMark second = marks_[static_cast<size_t>(chosen_[1])];
    const GVector along = Direction(first.nominal, second.nominal);
    const auto angle = [&](const RegMark& mark) {
        return std::fabs(Cross(along, Direction(first.nominal, mark.nominal)));
    };
    // Starts with the spacing that the second reference needed. If that was already the narrow
    // one, the retry below is skipped.
    const auto spreadOut = [&](const RegMark& mark) {
        return AtLeastApart(mark.nominal, first.nominal, spacing) &&
               AtLeastApart(mark.nominal, second.nominal, spacing) && angle(mark) >= kGoodAngle;
    };
    chosen_[2] = Nearest(count, spreadOut);
    if (chosen_[2] == kNone && spacing > kNarrowSpacing) {
        spacing = kNarrowSpacing;
        chosen_[2] = Nearest(count, spreadOut);
    }
    if (chosen_[2] == kNone) {
        // Last resort without a minimum spacing: with references at (0, 0) and (30000, 0), a mark
        // at (500, 500) has sine 0.707 and passes only here.
        chosen_[2] = Nearest(count, [&](const RegMark& mark) {
            return !(mark.nominal == first.nominal) && !(mark.nominal == second.nominal) &&
                   angle(mark) >= kPoorAngle;
        });
    }
}

void RegMarkArray::SelectReferenceMarks(GVector& p, int32_t limit, bool reuse) {
    const int32_t count = limit > 0 && limit < GetSize() ? limit : GetSize();
    if (count == 0 || mode == kModeNone) {
        return;
    }
    // With reuse, the references found for an earlier point serve this one too. If the choice was
    // forgotten since, p stays as it is.
    if (!reuse) {
        ChooseReferences(p, count);
    }
    const RegMark* first = Chosen(0);
    if (first == nullptr) {
        return;
    }
    // Not just a shortcut: in rigid mode, a nominal spacing of 1000 found as 1010 would make
    // CorrectPoint miss the first found place by 5.
    if (p.x == first->nominal.x && p.y == first->nominal.y) {
        p = GVector(first->found.x, first->found.y);
        return;
    }
    CorrectPoint(p, mode, first, Chosen(1), Chosen(2));
}
