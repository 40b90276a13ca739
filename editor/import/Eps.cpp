/*
 * Turns path, paint, colour and layer operations into curves and colour indexes in the importer.
 * Construction calls open a curve lazily, and ending a subpath stores it and pushes its index onto
 * the pending list. A paint call then colours everything on that list and empties it, so several
 * subpaths can share one paint. Colours are looked up by kind, components and current layer name,
 * and the graphics state holds plain pointers to them. Saving and restoring covers the matrix,
 * colours, names and pending list, but not the current point or whether a subpath is open.
 */
#include "editor/import/Eps.h"

#include <functional>
#include <vector>

#include "common/geometry/GPoint.h"
#include "common/geometry/Rounding.h"
#include "editor/import/EpsImport.h"

bool Eps::ColorKey::operator==(const ColorKey& other) const {
    return kind == other.kind && components[0] == other.components[0] &&
           components[1] == other.components[1] && components[2] == other.components[2] &&
           components[3] == other.components[3] && layerName == other.layerName;
}

size_t Eps::ColorKeyHash::operator()(const ColorKey& key) const {
    size_t hash = std::hash<std::string>()(key.layerName);
    for (int32_t value :
         {key.kind, key.components[0], key.components[1], key.components[2], key.components[3]}) {
        // Adding 1 maps the kind -1 to 0 before the conversion to an unsigned type. Multiplying
        // between values makes their order count, so 1, 0 and 0, 1 normally hash differently.
        hash = hash * 1000003u ^ static_cast<size_t>(value + 1);
    }
    return hash;
}

Eps::Eps(EpsImport& importer) : importer_(importer) {}

Eps::~Eps() = default;

// The matrix is two rows of three: x' = m[0]x + m[1]y + m[2], and y' likewise from m[3] to m[5].
// The product is in points and is scaled to whole micrometres. Both coordinates must round
// successfully before anything is added, so a failure with 6 leaves no half point behind.
int32_t Eps::AddScaledPoint(double x, double y, int32_t type) {
    const auto& m = state_.matrix;
    const double scaledX = (m[0] * x + m[1] * y + m[2]) * EpsImport::kMicrometresPerPoint;
    const double scaledY = (m[3] * x + m[4] * y + m[5]) * EpsImport::kMicrometresPerPoint;
    int32_t px = 0;
    int32_t py = 0;
    if (!TryRoundHalfAway(scaledX, px) || !TryRoundHalfAway(scaledY, py)) {
        return 6;
    }
    importer_.AddScriptPoint(px, py, type);
    return 0;
}

// The current point becomes the first vertex only here, so a run of moves with no drawing between
// them creates no curves.
int32_t Eps::StartSubpath() {
    if (pathOpen_) {
        return 0;
    }
    importer_.BeginScriptCurve();
    pathOpen_ = true;
    return AddScaledPoint(currentX_, currentY_, kPointCorner);
}

int32_t Eps::MoveTo(double x, double y) {
    EndSubpath(false);
    currentX_ = x;
    currentY_ = y;
    return 0;
}

int32_t Eps::LineTo(double x, double y) {
    if (int32_t code = StartSubpath()) {
        return code;
    }
    // The current point changes only after StartSubpath, which still needs the old one as the
    // starting vertex.
    currentX_ = x;
    currentY_ = y;
    return AddScaledPoint(x, y, kPointCorner);
}

int32_t Eps::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (int32_t code = StartSubpath()) {
        return code;
    }
    currentX_ = x3;
    currentY_ = y3;
    if (int32_t code = AddScaledPoint(x1, y1, kPointBezier)) {
        return code;
    }
    if (int32_t code = AddScaledPoint(x2, y2, kPointBezier)) {
        return code;
    }
    return AddScaledPoint(x3, y3, kPointCorner);
}

int32_t Eps::CurveToV(double x2, double y2, double x3, double y3) {
    // The current point is passed by value, so CurveTo can overwrite the members and still add the
    // old position as the first control point.
    return CurveTo(currentX_, currentY_, x2, y2, x3, y3);
}

int32_t Eps::CurveToY(double x1, double y1, double x3, double y3) {
    return CurveTo(x1, y1, x3, y3, x3, y3);
}

void Eps::EndSubpath(bool close) {
    if (!pathOpen_) {
        return;
    }
    pathOpen_ = false;
    // A negative index means that no curve was stored, so there is nothing to pend.
    int32_t index = importer_.StoreCurve(close);
    if (index >= 0) {
        state_.pending.Push(index);
    }
}

EpsColor* Eps::FindColor(int32_t kind, const int32_t components[4]) {
    // Scripts switch among a few colours: those found last are compared before the index
    // is asked, which would copy and hash the layer name.
    for (EpsColor* recent : recentColors_) {
        if (recent != nullptr && recent->kind == kind && recent->components[0] == components[0] &&
            recent->components[1] == components[1] && recent->components[2] == components[2] &&
            recent->components[3] == components[3] && recent->layerName == state_.layerName) {
            return recent;
        }
    }
    EpsColor* found = IndexedColor(kind, components);
    // The slots are overwritten in turn: after eight index lookups the ninth replaces the first.
    // The pointers stay valid because colours are never removed.
    recentColors_[nextRecent_] = found;
    nextRecent_ = (nextRecent_ + 1) % recentColors_.size();
    return found;
}

EpsColor* Eps::IndexedColor(int32_t kind, const int32_t components[4]) {
    ColorKey key{
        kind, {components[0], components[1], components[2], components[3]}, state_.layerName};
    auto found = colorIndex_.find(key);
    if (found != colorIndex_.end()) {
        return found->second;
    }
    EpsColor& color = colors_.emplace_back();
    color.kind = kind;
    for (int i = 0; i < 4; ++i) {
        color.components[i] = components[i];
    }
    color.layerName = state_.layerName;
    color.next = newestColor_;
    newestColor_ = &color;
    // The key is moved from last, once the lookup is done; the colour took its layer name from the
    // state.
    colorIndex_.emplace(std::move(key), &color);
    return &color;
}

EpsColor* Eps::LayerColor() {
    // The unused fourth component is 0, as in SetRgb, so a layer colour and an equal script RGB
    // colour share one entry.
    const int32_t components[4] = {EpsComponent(state_.layerColor[0]),
                                   EpsComponent(state_.layerColor[1]),
                                   EpsComponent(state_.layerColor[2]), 0};
    return FindColor(EpsColor::kRgb, components);
}

void Eps::SetColor(int32_t kind, const int32_t components[4], bool fill) {
    EpsColor* color = FindColor(kind, components);
    (fill ? state_.fillColor : state_.strokeColor) = color;
}

void Eps::SetGrey(double value, bool fill) {
    const int32_t components[4] = {EpsComponent(value), 0, 0, 0};
    SetColor(EpsColor::kGrey, components, fill);
}

void Eps::SetCmyk(double c, double m, double y, double k, bool fill) {
    const int32_t components[4] = {EpsComponent(c), EpsComponent(m), EpsComponent(y),
                                   EpsComponent(k)};
    SetColor(EpsColor::kCmyk, components, fill);
}

void Eps::SetRgb(double r, double g, double b, bool fill) {
    const int32_t components[4] = {EpsComponent(r), EpsComponent(g), EpsComponent(b), 0};
    SetColor(EpsColor::kRgb, components, fill);
}

int32_t Eps::PaintedColor(const EpsColor& color) {
    // The map is keyed by address, which identifies a colour because each combination is made once
    // and stays in place. The 0 is a placeholder until the importer returns the index.
    auto [found, added] = paintedColors_.try_emplace(&color, 0);
    if (added) {
        EpsColor copy = color.Unlinked();
        // The operand of "Ln" keeps its parentheses: "(Layer 1)" names the layer "Layer 1".
        if (copy.layerName.size() >= 2 && copy.layerName[0] == '(') {
            copy.layerName = copy.layerName.substr(1, copy.layerName.size() - 2);
        }
        found->second = importer_.InternColor(copy);
    }
    return found->second;
}

void Eps::PaintPending(const EpsColor& color, bool moveToEnd, int32_t& code) {
    const int32_t copy = PaintedColor(color);
    code = 0;
    for (auto entry = state_.pending.Newest(); entry != nullptr; entry = entry->next.get()) {
        importer_.SetCurveColor(entry->index, copy);
        if (moveToEnd) {
            importer_.MoveToEnd(entry->index);
        }
    }
    // The list must be emptied after painting: a path moved to the end no longer lives at the
    // index recorded here.
    state_.pending.Clear();
}

int32_t Eps::Fill() {
    EndSubpath(true);
    EpsColor* color = state_.fillColor;
    if (color == nullptr) {
        color = LayerColor();
        // The layer colour found here is kept as the fill colour until another is set, the layer
        // changes or a restore undoes it. Stroke looks its fallback up each time instead.
        state_.fillColor = color;
    }
    int32_t code = 0;
    PaintPending(*color, false, code);
    return code;
}

int32_t Eps::Stroke() {
    EndSubpath(false);
    EpsColor* color = state_.strokeColor != nullptr ? state_.strokeColor : LayerColor();
    int32_t code = 0;
    PaintPending(*color, true, code);
    return code;
}

int32_t Eps::FillAndStroke(bool closeFirst) {
    if (closeFirst) {
        EndSubpath(true);
    }
    // Does nothing when the subpath was just ended closed.
    EndSubpath(false);
    // The save keeps the original paths while Fill uses up a list of copies. Restoring brings the
    // originals back for Stroke and also undoes any fill colour that Fill filled in.
    SaveState();
    std::vector<int32_t> copies;
    // Newest first, as every walk of the pending list; the copies keep the list's order.
    for (auto entry = state_.pending.Newest(); entry != nullptr; entry = entry->next.get()) {
        int32_t copy = importer_.DuplicateCurve(entry->index);
        if (copy >= 0) {
            copies.push_back(copy);
        }
    }
    EpsPendingList fresh;
    // Push puts an entry in front, so the copies go in oldest first. Originals 3, 2, 1 copied as
    // 13, 12, 11 are pushed as 11, 12, 13 and read 13, 12, 11 again.
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        fresh.Push(*copy);
    }
    state_.pending = std::move(fresh);
    if (int32_t code = Fill()) {
        return code;
    }
    if (int32_t code = RestoreState()) {
        return code;
    }
    return Stroke();
}

void Eps::Discard() {
    // Ending the open subpath first puts it on the list, so it is deleted with the others.
    EndSubpath(true);
    for (auto entry = state_.pending.Newest(); entry != nullptr; entry = entry->next.get()) {
        importer_.DeleteRecord(entry->index);
    }
    state_.pending.Clear();
}

int32_t Eps::RestoreState() {
    const EpsGraphicState* saved = state_.Saved();
    if (saved == nullptr) {
        return 6;
    }
    // Only what was pended after the save goes: entries are only ever put in front of a list
    // or the whole list dropped, so those are the entries in front of the saved list's newest
    // (or all of them, when the list was dropped since). The saved list comes back whole, so
    // every path it names still exists (or was painted and moved, leaving an empty slot).
    const EpsPendingList::Entry* savedNewest = saved->pending.Newest();
    // With 2, 1 saved and 4, 3, 2, 1 pending now, this deletes 4 and 3 and stops at 2. Entries are
    // compared by address, not by index.
    for (auto entry = state_.pending.Newest(); entry != nullptr && entry != savedNewest;
         entry = entry->next.get()) {
        importer_.DeleteRecord(entry->index);
    }
    state_.Restore();
    return 0;
}

void Eps::BeginLayer(double red, double green, double blue) {
    state_.layerColor = {red, green, blue};
    // With no colour set, the next fill or stroke falls back to the layer colour, under the layer
    // name current at that time.
    state_.fillColor = nullptr;
    state_.strokeColor = nullptr;
}

void Eps::SetLayerName(std::string_view name) {
    // Affects only later lookups: a fill or stroke colour already chosen keeps the layer name it
    // was made with.
    state_.layerName = name;
}

int32_t Eps::EndLayer() {
    int32_t code = 0;
    if (pathOpen_) {
        // The stroke comes before the name is cleared, because a fallback to the layer colour is
        // looked up under that name. Paths already ended stay pending unless this stroke runs.
        code = Stroke();
    }
    state_.layerName.clear();
    return code;
}
