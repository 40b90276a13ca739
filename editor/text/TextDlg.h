#pragma once

// The "Text" dialog and the text it makes: a free text of one or more lines, or a grid of
// numbered texts (prefix, number, postfix), turned into closed curves in a layer with the
// stored text font, its capital H exactly the height asked for. The values are remembered
// (section TextFont, the font under its own key) on OK; CreateText then builds the curves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GRect.h"
#include "editor/text/FontHolder.h"
#include "editor/text/TextToCurves.h"
#include "platform/fonts/FontFamilies.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;
class Layer;

class TextDlg : public CDialog, private TextCurveSink {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgText;
    static constexpr const char* kSection = "TextFont";
    static constexpr int32_t kNormalWeight = 3;  // index of "Normal" in the weight box
    // A grid of more cells is refused: its curves would not fit in memory.
    static constexpr int64_t kMaxCells = 100000;

    // Reads the remembered values and the stored font.
    explicit TextDlg(CorvaneData* job, CWnd* parent = nullptr);
    ~TextDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Fills the font list with the installed TrueType families and selects the stored font's.
    void FillFontList();
    // Builds the text into the target layer ("Text" when the name is empty, appended when no
    // layer has that name). A position beyond the coordinate range stops the text there with
    // "Coordinate out of range"; what was added stays.
    void CreateText();

    // The font the text is made with (tests, the script commands).
    FontHolder& GetFontHolder() { return font_; }

    int32_t posX = 0;
    int32_t posY = 0;
    std::string text;
    int32_t height = 10000;
    std::string layerName;
    int32_t italic = 0;
    int32_t weight = kNormalWeight;
    int32_t sequence = 0;
    std::string prefix;
    int32_t startValue = 0;
    std::string postfix;
    int32_t countX = 1;
    int32_t countY = 1;
    int32_t stepX = 30000;
    int32_t stepY = 15000;

private:
    bool OnGlyphStart(uint8_t character, bool begin, int32_t xOffset) override;
    bool OnContour(bool begin) override;
    bool AddGlyphPoint(const GPoint& point) override;
    void OnCoordinateOutOfRange() override { outOfRange_ = true; }

    void AddFontFamily(const FontFamily& family);
    void ShowSequenceFields();
    void SwitchSequence();
    void SaveSettings() const;
    // The scale that makes the held font's upright normal-weight H the height asked for.
    double MeasureScale();
    // Converts one line at the current origin; false when the text has to stop.
    bool ConvertLine(const Font& font, const std::string& line);
    void CreateFreeText(const Font& font);
    void CreateSequence(const Font& font);
    // The contours of the glyph just converted go to the target layer, turned to run as an
    // import turns a drawing's: outlines counter-clockwise, holes clockwise.
    void AddGlyphCurves();

    CorvaneData* job_;
    Layer* targetLayer_ = nullptr;  // null while measuring
    FontHolder font_;
    std::unique_ptr<GCurve> currentCurve_;
    std::vector<std::unique_ptr<GCurve>> glyphCurves_;  // of the glyph being converted
    GRect measuredBounds_;
    double scale_ = 1.0;
    int32_t currentOriginX_ = 0;
    int32_t currentOriginY_ = 0;
    int32_t lineOriginX_ = 0;
    std::vector<FontFamily> fontDescriptions_;
    bool outOfRange_ = false;
};
