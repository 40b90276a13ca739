/*
 * Edits the text settings and turns the text into curves on a layer of the job. The constructor
 * loads the stored values, and OnOK stores them once a font could be created. CreateText works
 * with or without the dialog shown: it measures the scale, then passes each line or numbered cell
 * to TextToCurves, which calls back for glyphs, contours and points. Finished contours gather in
 * glyphCurves_ until their glyph is complete, then go to targetLayer_. A null targetLayer_ means
 * measuring: contours then only widen measuredBounds_.
 */
#include "editor/text/TextDlg.h"

#include <cmath>
#include <utility>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/dialogs/LengthField.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Controls.h"

using namespace editor_ids;

namespace {

// The layer used when CreateText finds layerName empty.
constexpr const char* kDefaultLayer = "Text";
// The weight list has nine entries, index 0 to 8, for weights 100 to 900.
constexpr int32_t kWeightCount = 9;

// The fields shown instead of the text while sequence is on.
constexpr int32_t kSequenceFields[] = {
    kCtlTextPrefix,     kCtlTextValue,        kCtlTextPostfix,    kCtlTextCountX,
    kCtlTextCountY,     kCtlTextStepX,        kCtlTextStepY,      kCtlTextPrefixLabel,
    kCtlTextValueLabel, kCtlTextPostfixLabel, kCtlTextCountLabel, kCtlTextStepLabel};

// Callers add or multiply in 64 bits first and test the result here before narrowing it, so an
// overflow is noticed instead of wrapping round.
bool FitsInt32(int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// Position of the last occurrence of c, -1 when absent.
int64_t LastOf(const std::string& text, char c) {
    // With -1 for absent, the line after the break begins at the result plus 1 even when there is
    // no break: that is 0, the start of the text.
    const size_t at = text.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int64_t>(at);
}

}  // namespace

TextDlg::TextDlg(CorvaneData* job, CWnd* parent) : CDialog(IDD, parent), job_(job) {
    posX = ReadRegistryInt(0, "PosX", kSection);
    posY = ReadRegistryInt(0, "PosY", kSection);
    height = ReadRegistryInt(10000, "TextHeight", kSection);
    text = ReadRegistryString("", "Text", kSection);
    sequence = ReadRegistryInt(0, "Sequence", kSection) == 1 ? 1 : 0;
    prefix = ReadRegistryString("", "Prefix", kSection);
    startValue = ReadRegistryInt(0, "Value", kSection);
    postfix = ReadRegistryString("", "Postfix", kSection);
    countX = ReadRegistryInt(1, "CountX", kSection);
    countY = ReadRegistryInt(1, "CountY", kSection);
    // The default steps follow from the height, so height must be read first. A height of 10000
    // gives steps of 30000 and 15000; the product is formed in 64 bits and clamped.
    stepX = ReadRegistryInt(ClampToInt32(int64_t{height} * 3), "StepSizeX", kSection);
    stepY = ReadRegistryInt(ClampToInt32(int64_t{height} * 3 / 2), "StepSizeY", kSection);
    font_.LoadLogFont(TextFontKeyPath());
    LogFont stored;
    if (font_.GetLogFont(&stored) != nullptr) {
        // Turns a weight into a list index: 700 gives 6, and OnOK turns 6 back into 700. Weights
        // between hundreds are rounded down, so 450 becomes 400. Below 100 or from 1000 up the
        // index falls outside the list and normal is taken.
        weight = stored.weight / 100 - 1;
        if (weight < 0 || weight >= kWeightCount) {
            weight = kNormalWeight;
        }
        italic = stored.italic != 0 ? 1 : 0;
    } else {
        weight = kNormalWeight;
        italic = 0;
    }
    MapCommand(kCtlTextSequence, [this] { SwitchSequence(); });
}

TextDlg::~TextDlg() = default;

bool TextDlg::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    // The text shares the sequence fields' rows: it moves up to the prefix's row and the
    // dialog loses the room it leaves.
    CWnd* textField = GetDlgItem(kCtlTextText);
    const ui::DialogRect place = textField->GetWindowRect();
    const ui::DialogRect prefixPlace = GetDlgItem(kCtlTextPrefix)->GetWindowRect();
    const int32_t moved = place.y - prefixPlace.y;
    textField->MoveWindow(place.x, prefixPlace.y, place.cx, place.cy);
    const ui::DialogRect size = GetWindowRect();
    MoveWindow(size.x, size.y, size.cx, size.cy - moved);

    auto* layers = static_cast<CComboBox*>(GetDlgItem(kCtlTextLayer));
    layers->ResetContent();
    int32_t chosen = -1;
    if (job_ != nullptr) {
        for (int32_t i = 0; i < job_->layers.GetSize(); ++i) {
            const Layer* layer = job_->layers[i];
            const int32_t index = layers->AddString(layer->Name);
            // The entry carries the layer's index in the job, since its position in the list need
            // not be the same. The selection below therefore compares item data, not positions.
            layers->SetItemData(index, static_cast<uintptr_t>(i));
            if (chosen < 0 && layer->Selected != 0) {
                chosen = i;
            }
        }
    }
    for (int32_t index = 0; index < layers->GetCount(); ++index) {
        // With no selected layer in the job, chosen is still -1 and the first entry is taken.
        if (chosen < 0 || layers->GetItemData(index) == static_cast<uintptr_t>(chosen)) {
            layers->SetCurSel(index);
            break;
        }
    }
    FillFontList();
    return result;
}

void TextDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Length(dx, kCtlTextPosX, posX);
    DDX_Length(dx, kCtlTextPosY, posY);
    DDX_Length(dx, kCtlTextHeight, height);
    DDX_Text(dx, kCtlTextText, text);
    DDX_Text(dx, kCtlTextLayer, layerName);
    DDX_Check(dx, kCtlTextItalic, italic);
    DDX_CBIndex(dx, kCtlTextWeight, weight);
    DDX_Check(dx, kCtlTextSequence, sequence);
    DDX_Text(dx, kCtlTextPrefix, prefix);
    DDX_Text(dx, kCtlTextValue, startValue);
    DDX_Text(dx, kCtlTextPostfix, postfix);
    DDX_Text(dx, kCtlTextCountX, countX);
    DDX_Text(dx, kCtlTextCountY, countY);
    if (dx->m_bSaveAndValidate && countX > 0 && countY > 0 &&
        int64_t{countX} * countY > kMaxCells) {
        // The product is too large, so countY is above kMaxCells / countX and this check is bound
        // to refuse it. The 64-bit product keeps two large counts from wrapping past the test, and
        // countX is above 0, so the division is valid.
        DDV_MinMaxInt(dx, countY, 0, static_cast<int32_t>(kMaxCells / countX));
    }
    DDX_Length(dx, kCtlTextStepX, stepX);
    DDX_Length(dx, kCtlTextStepY, stepY);
    if (!dx->m_bSaveAndValidate) {
        // Only when values go to the controls: sequence then matches the check box just filled.
        ShowSequenceFields();
    }
}

void TextDlg::ShowSequenceFields() {
    const bool on = sequence != 0;
    GetDlgItem(kCtlTextText)->ShowWindow(on ? SW_HIDE : SW_SHOW);
    for (const int32_t id : kSequenceFields) {
        GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE);
    }
}

// Reads the controls into the members, then writes them back; the second pass ends in
// ShowSequenceFields. When a field does not validate, the second pass is left out and the shown
// fields stay as they were.
void TextDlg::SwitchSequence() {
    if (UpdateData(true)) {
        UpdateData(false);
    }
}

void TextDlg::FillFontList() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kCtlTextFontList));
    // The item data of the list are indices into fontDescriptions_, so both are emptied and filled
    // together.
    fontDescriptions_.clear();
    list->ResetContent();
    for (const uint8_t charSet : {kAnsiCharset, kSymbolCharset}) {
        for (const FontFamily& family : EnumerateFontFamilies(charSet)) {
            AddFontFamily(family);
        }
    }
    // Without a held font this stays a default description, and its face name is what is searched
    // for.
    LogFont stored;
    font_.GetLogFont(&stored);
    const int32_t found = list->FindString(-1, stored.FaceName());
    if (found >= 0) {
        list->SetCurSel(found);
    } else if (list->GetCount() > 0) {
        list->SetCurSel(0);
    }
}

void TextDlg::AddFontFamily(const FontFamily& family) {
    auto* list = static_cast<CListBox*>(GetDlgItem(kCtlTextFontList));
    fontDescriptions_.push_back(family);
    const int32_t index = list->AddString(family.logFont.FaceName());
    list->SetItemData(index, static_cast<uintptr_t>(fontDescriptions_.size() - 1));
}

// Each early return leaves the dialog open. The font is created before anything is stored, so a
// font that fails leaves the stored settings as they were.
void TextDlg::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    const auto* list = static_cast<CListBox*>(GetDlgItem(kCtlTextFontList));
    const int32_t selected = list->GetCurSel();
    const uintptr_t index = selected >= 0 ? list->GetItemData(selected) : 0;
    if (selected < 0 || index >= fontDescriptions_.size()) {
        // No TrueType face installed (or none chosen): there is nothing to create a font from.
        MessageBoxId(0, kStrErrorCreatingFont);
        return;
    }
    // A copy of the family's description: the weight and slant chosen here do not alter the list's
    // entry.
    LogFont logFont = fontDescriptions_[index].logFont;
    logFont.weight = (weight + 1) * 100;
    logFont.italic = italic != 0 ? 1 : 0;
    if (!font_.SetLogFont(logFont)) {
        return;
    }
    SaveSettings();
    font_.SaveLogFont(TextFontKeyPath());
    EndDialog(IDOK);
}

// The value names must match those the constructor reads. Weight and italic are not among them,
// because they are stored with the font; the layer name is not stored.
void TextDlg::SaveSettings() const {
    WriteRegistryInt(posX, "PosX", kSection);
    WriteRegistryInt(posY, "PosY", kSection);
    WriteRegistryInt(height, "TextHeight", kSection);
    WriteRegistryString(text, "Text", kSection);
    WriteRegistryInt(sequence != 0 ? 1 : 0, "Sequence", kSection);
    WriteRegistryString(prefix, "Prefix", kSection);
    WriteRegistryInt(startValue, "Value", kSection);
    WriteRegistryString(postfix, "Postfix", kSection);
    WriteRegistryInt(countX, "CountX", kSection);
    WriteRegistryInt(countY, "CountY", kSection);
    WriteRegistryInt(stepX, "StepSizeX", kSection);
    WriteRegistryInt(stepY, "StepSizeY", kSection);
}

// Gives the factor that makes a capital H as high as height. If the H measures 1400 units and
// height is 10000, a font unit becomes 10000 / 1400, about 7.14, and the extra 65536 matches the
// 1/65536 used for measuring. A font must be held, because it stands in when the upright one
// cannot be created.
double TextDlg::MeasureScale() {
    // The upright normal-weight face sets the size, whatever weight or slant is chosen. The
    // H is measured in whole font units (its points are whole units: no slant), at the
    // origin, so no position of the text can push it out of range.
    LogFont upright;
    const Font* held = font_.GetLogFont(&upright);
    upright.weight = 400;
    upright.italic = 0;
    std::error_code error;
    const std::unique_ptr<Font> measuring = Font::Create(upright, error);
    const Font& font = measuring != nullptr ? *measuring : *held;
    const int32_t originX = currentOriginX_;
    const int32_t originY = currentOriginY_;
    const int32_t lineOriginX = lineOriginX_;
    // Measuring runs through the same callbacks as the real text, so the origins are set to 0 here
    // and put back afterwards.
    currentOriginX_ = currentOriginY_ = lineOriginX_ = 0;
    targetLayer_ = nullptr;
    measuredBounds_ = GRect();
    TextToCurves(font, "H", *this, 1.0 / 65536.0);
    currentCurve_.reset();
    currentOriginX_ = originX;
    currentOriginY_ = originY;
    lineOriginX_ = lineOriginX;
    // A range error met while measuring says nothing about the text's own position and must not
    // reach the message in CreateText.
    outOfRange_ = false;
    double units = static_cast<double>(measuredBounds_.top) - measuredBounds_.bottom;
    if (units <= 0.0) {
        units = font.UnitsPerEm();  // a face without an H: the em square sets the size
    }
    return static_cast<double>(height) / (units * 65536.0);
}

void TextDlg::CreateText() {
    if (job_ == nullptr) {
        return;
    }
    lineOriginX_ = currentOriginX_ = posX;
    currentOriginY_ = posY;
    targetLayer_ = nullptr;
    measuredBounds_ = GRect();
    scale_ = 1.0;
    outOfRange_ = false;
    if (font_.GetLogFont() == nullptr && !font_.SetLogFont(DefaultTextLogFont())) {
        return;
    }
    // Must come before targetLayer_ is set: measuring needs it null, or the H would be collected
    // as curves for the job.
    scale_ = MeasureScale();
    const std::string name = layerName.empty() ? std::string(kDefaultLayer) : layerName;
    targetLayer_ = job_->layers[job_->layers.GetLayer(name, nullptr, nullptr, nullptr)];
    const Font& font = *font_.GetLogFont();
    if (sequence != 0) {
        CreateSequence(font);
    } else {
        CreateFreeText(font);
    }
    currentCurve_.reset();
    targetLayer_ = nullptr;
    // Reported once, after the work has stopped. Curves added before the point that did not fit
    // stay on the layer.
    if (outOfRange_) {
        MessageBoxId(0, kStrCoordinateOutOfRange);
    }
}

bool TextDlg::ConvertLine(const Font& font, const std::string& line) {
    const bool converted = TextToCurves(font, line, *this, scale_);
    currentCurve_.reset();  // a contour cut short is not added, those finished before it are
    // Adds what the last glyph still holds when the conversion ended inside it; when the glyph was
    // already closed, glyphCurves_ is empty and nothing is added.
    AddGlyphCurves();
    return converted;
}

// The last line stands at the position, each earlier one 1.5 heights higher: the text is
// taken apart from its end, line by line.
void TextDlg::CreateFreeText(const Font& font) {
    std::string rest = text;
    const auto lineStep = static_cast<int64_t>(std::trunc(1.5 * height));
    while (!rest.empty()) {
        const int64_t lineFeed = LastOf(rest, '\n');
        const int64_t carriageReturn = LastOf(rest, '\r');
        // b is the last break character and a the last one of the other kind. In "A", CR, LF, "B"
        // they are 1 and 2: "B" is converted, b drops to 1 for the pair, and "A" remains for the
        // next round.
        const int64_t a = std::min(lineFeed, carriageReturn);
        int64_t b = std::max(lineFeed, carriageReturn);
        // A blank line has nothing after its break and is not converted, but the position still
        // moves up by a line below.
        if (b + 1 < static_cast<int64_t>(rest.size()) &&
            !ConvertLine(font, rest.substr(static_cast<size_t>(b + 1)))) {
            return;
        }
        if (a + 1 == b) {
            --b;  // a CR LF pair
        }
        // No break was found, or nothing stands before it, so the text is used up.
        if (b < 1) {
            return;
        }
        rest.resize(static_cast<size_t>(b));
        const int64_t y = int64_t{currentOriginY_} + lineStep;
        if (!FitsInt32(y)) {
            outOfRange_ = true;
            return;
        }
        currentOriginY_ = static_cast<int32_t>(y);
    }
}

// Column by column, each from the bottom up, the number growing by one per cell.
void TextDlg::CreateSequence(const Font& font) {
    // Checked here too, because a script's run does not pass through the dialog's check.
    if (countX <= 0 || countY <= 0 || int64_t{countX} * countY > kMaxCells) {
        return;
    }
    // Kept in 64 bits, so counting on from the largest int32 start value does not overflow. Start
    // 5 with 2 columns of 3 gives 5, 6, 7 in the first and 8, 9, 10 in the second.
    int64_t number = startValue;
    for (int32_t ix = 0; ix < countX; ++ix) {
        for (int32_t iy = 0; iy < countY; ++iy) {
            const int64_t x = int64_t{posX} + int64_t{stepX} * ix;
            const int64_t y = int64_t{posY} + int64_t{stepY} * iy;
            if (!FitsInt32(x) || !FitsInt32(y)) {
                outOfRange_ = true;
                return;
            }
            lineOriginX_ = currentOriginX_ = static_cast<int32_t>(x);
            currentOriginY_ = static_cast<int32_t>(y);
            if (!ConvertLine(font, prefix + std::to_string(number) + postfix)) {
                return;
            }
            ++number;
        }
    }
}

bool TextDlg::OnGlyphStart(uint8_t /*character*/, bool begin, int32_t xOffset) {
    if (!begin) {
        AddGlyphCurves();
    }
    if (begin) {
        // The offset counts from the start of the line, not from the glyph before, so it is added
        // to lineOriginX_, which stays fixed while currentOriginX_ moves.
        const int64_t x = int64_t{lineOriginX_} + xOffset;
        if (!FitsInt32(x)) {
            outOfRange_ = true;
            return false;
        }
        currentOriginX_ = static_cast<int32_t>(x);
    }
    return true;
}

// The start of a contour opens a curve, which AddGlyphPoint fills; the end hands it on. A contour
// of fewer than two points is dropped.
bool TextDlg::OnContour(bool begin) {
    if (begin) {
        currentCurve_ = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
        return true;
    }
    if (currentCurve_ != nullptr && currentCurve_->GetCount() >= 2) {
        currentCurve_->Compact();
        if (targetLayer_ != nullptr) {
            glyphCurves_.push_back(std::move(currentCurve_));
        } else {
            measuredBounds_.UnionWith(currentCurve_->GetBoundRect());
        }
    }
    currentCurve_.reset();
    return true;
}

// A font draws its outlines clockwise (TrueType) or counter-clockwise (PostScript), its holes
// the other way round; the glyph's outline is its contour of the largest box. Turned like an
// imported drawing, a tool offset to the same side runs outside the letters as it runs outside
// a drawing's outlines, and an outline that a thin letter cannot hold inside is not lost while
// its holes are kept.
void TextDlg::AddGlyphCurves() {
    const GCurve* outline = nullptr;
    double largest = -1.0;
    for (const std::unique_ptr<GCurve>& curve : glyphCurves_) {
        const GRect box = curve->GetBoundRect();
        const double area = (static_cast<double>(box.right) - box.left) *
                            (static_cast<double>(box.top) - box.bottom);
        // Starting from -1, even a box without area can be the outline. Among equal boxes the
        // first stays.
        if (area > largest) {
            largest = area;
            outline = curve.get();
        }
    }
    // The direction is asked for only after the orientation cache could be brought up to date; if
    // not, the glyph is left unturned.
    const bool turn = outline != nullptr && outline->UpdateCache(GCurve::kCacheOrientation) &&
                      outline->GetDirection() == GCurve::kClockwise;
    for (std::unique_ptr<GCurve>& curve : glyphCurves_) {
        if (turn) {
            // All contours are turned together, so the holes keep running opposite to the outline.
            curve->Reverse();
        }
        if (targetLayer_ != nullptr) {
            // The layer takes over the curve; clear() below then finds only empty pointers.
            targetLayer_->AddCurve(curve.release());
        }
    }
    glyphCurves_.clear();
}

bool TextDlg::AddGlyphPoint(const GPoint& point) {
    if (currentCurve_ == nullptr) {
        return true;
    }
    // Glyph points are relative to the glyph's origin. The sum is formed in 64 bits: 2147483000 +
    // 1000 is beyond int32 and ends the conversion with outOfRange_ set.
    const int64_t x = int64_t{point.x} + currentOriginX_;
    const int64_t y = int64_t{point.y} + currentOriginY_;
    if (!FitsInt32(x) || !FitsInt32(y)) {
        outOfRange_ = true;
        return false;
    }
    currentCurve_->AddPoint(
        GPoint(static_cast<int32_t>(x), static_cast<int32_t>(y), point.type, point.flag));
    return true;
}
