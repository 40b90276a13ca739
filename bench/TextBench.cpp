// Text to curves: 1,000 characters of DejaVu Sans (a mixed English text, so kerning pairs
// apply) turned into curves in a layer, kerning pairs read once per text as the Text dialog
// does; and the Text dialog's font list filled with the machine's TrueType families (both
// passes, from fontconfig's cache). Figures: milliseconds per text and per list.
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "common/geometry/GCurve.h"
#include "editor/document/Layer.h"
#include "editor/text/TextToCurves.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontFamilies.h"

namespace {

// Closed curves of the contours, nested into a layer as the Text dialog adds them.
class LayerSink : public TextCurveSink {
public:
    explicit LayerSink(Layer& layer) : layer_(layer) {}
    bool OnGlyphStart(uint8_t, bool begin, int32_t x) override {
        if (begin) {
            originX_ = x;
        }
        return true;
    }
    bool OnContour(bool begin) override {
        if (begin) {
            curve_ = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
        } else if (curve_ != nullptr && curve_->GetCount() >= 2) {
            curve_->Compact();
            layer_.AddCurve(curve_.release());
        }
        return true;
    }
    bool AddGlyphPoint(const GPoint& point) override {
        if (curve_ != nullptr) {
            curve_->AddPoint(GPoint(point.x + originX_, point.y, point.type));
        }
        return true;
    }

private:
    Layer& layer_;
    std::unique_ptr<GCurve> curve_;
    int32_t originX_ = 0;
};

std::string ThousandCharacters() {
    const std::string sentence = "AVA WAVE To Yvonne: Lettering, 12 Kiss-cut labels. ";
    std::string text;
    while (text.size() < 1000) {
        text += sentence;
    }
    text.resize(1000);
    return text;
}

void BM_TextToCurves(benchmark::State& state) {
    LogFont logFont;
    logFont.SetFaceName("DejaVu Sans");
    logFont.weight = 400;
    std::error_code error;
    const std::unique_ptr<Font> font = Font::Create(logFont, error);
    if (font == nullptr) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const std::string text = ThousandCharacters();
    // 10 mm capital H: micrometres per 1/65536 font unit.
    const double scale = 10000.0 / (1493.0 * 65536.0);
    for (auto _ : state) {
        Layer layer("Text", 0, 0, 0);
        LayerSink sink(layer);
        benchmark::DoNotOptimize(TextToCurves(*font, text, sink, scale));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextToCurves)->Unit(benchmark::kMillisecond);

void BM_FillFontList(benchmark::State& state) {
    size_t families = 0;
    for (auto _ : state) {
        families = EnumerateFontFamilies(kAnsiCharset).size() +
                   EnumerateFontFamilies(kSymbolCharset).size();
        benchmark::DoNotOptimize(families);
    }
    state.counters["families"] = static_cast<double>(families);
}
BENCHMARK(BM_FillFontList)->Unit(benchmark::kMillisecond);

}  // namespace
