#pragma once

// The drawing state of one Illustrator interpretation: the current point, the graphics state
// and its saved copies, the colours made so far, and the paths handed to the importer.
//
// Every operation returns 0 or the import's failure code: 6 for a point that is not finite
// or lies beyond the coordinate range, or a restore with nothing saved; 1 when a path cannot
// be copied.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editor/import/EpsColor.h"
#include "editor/import/EpsGraphicState.h"

class EpsImport;

class Eps {
public:
    explicit Eps(EpsImport& importer);
    virtual ~Eps();
    Eps(const Eps&) = delete;
    Eps& operator=(const Eps&) = delete;

    // Path construction, in points.
    int32_t MoveTo(double x, double y);
    int32_t LineTo(double x, double y);
    int32_t CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    // The first control point is the current point.
    int32_t CurveToV(double x2, double y2, double x3, double y3);
    // The second control point is the end point.
    int32_t CurveToY(double x1, double y1, double x3, double y3);
    // Ends the open subpath, closed or not, and puts it at the head of the pending list.
    void EndSubpath(bool close);
    bool PathOpen() const { return pathOpen_; }

    // Painting: each gives every pending path its colour and empties the pending list.
    int32_t Fill();
    int32_t Stroke();
    // Every pending path twice: a copy filled, then the path itself stroked. closeFirst ends
    // an open subpath closed first ("b").
    int32_t FillAndStroke(bool closeFirst);
    // Ends the open subpath closed and deletes every pending path.
    void Discard();

    // Colours from script values (nominally 0..1).
    void SetGrey(double value, bool fill);
    void SetCmyk(double c, double m, double y, double k, bool fill);
    void SetRgb(double r, double g, double b, bool fill);

    // Layers: "Lb" takes the layer colour and forgets the fill and stroke colours; "Ln" the
    // name; "LB" strokes an open subpath and forgets the name.
    void BeginLayer(double red, double green, double blue);
    void SetLayerName(std::string_view name);
    int32_t EndLayer();
    void SetLineWidth(double width) { state_.lineWidth = width; }

    void SaveState() { state_.Save(); }
    // 6 when nothing is saved. The paths pended since the save are deleted, and the saved
    // state, pending list included, comes back as it was saved.
    int32_t RestoreState();

    const EpsGraphicState& State() const { return state_; }
    // The newest colour made; the rest follow through next.
    const EpsColor* Colors() const { return newestColor_; }

private:
    struct ColorKey {
        int32_t kind;
        int32_t components[4];
        std::string layerName;
        bool operator==(const ColorKey& other) const;
    };
    struct ColorKeyHash {
        size_t operator()(const ColorKey& key) const;
    };

    // Starts a subpath at the current point when none is open.
    int32_t StartSubpath();
    int32_t AddScaledPoint(double x, double y, int32_t type);
    // The colour of that kind and components in the current layer, made when missing.
    EpsColor* FindColor(int32_t kind, const int32_t components[4]);
    EpsColor* IndexedColor(int32_t kind, const int32_t components[4]);
    EpsColor* LayerColor();
    void PaintPending(const EpsColor& color, bool moveToEnd, int32_t& code);
    // The importer's table index of the colour as paths are painted with it (layer name
    // without its parentheses); found once per colour.
    int32_t PaintedColor(const EpsColor& color);
    void SetColor(int32_t kind, const int32_t components[4], bool fill);

    double currentX_ = 0.0;
    double currentY_ = 0.0;
    EpsGraphicState state_;
    bool pathOpen_ = false;
    // The colour list, newest first through next; the deque keeps every colour in place.
    std::deque<EpsColor> colors_;
    EpsColor* newestColor_ = nullptr;
    std::unordered_map<ColorKey, EpsColor*, ColorKeyHash> colorIndex_;
    std::unordered_map<const EpsColor*, int32_t> paintedColors_;
    std::array<EpsColor*, 8> recentColors_{};
    size_t nextRecent_ = 0;
    EpsImport& importer_;
};
