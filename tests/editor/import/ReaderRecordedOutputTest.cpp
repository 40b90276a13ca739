// The Illustrator and DXF readers on randomised drawings, compared with what the readers
// produced before their token, pair and curve buffers were reworked for speed: every layer,
// colour, curve, point and capacity, the result and the failure position, folded into one
// 64-bit digest per drawing. The expected digests are our recorded output of the earlier
// readers on exactly these drawings (fixed seeds); a reader change that alters any result
// changes a digest.
//
// The drawings mix what the readers meet in real files with what damaged ones hold: numbers
// in every spelling, words and comments longer than the limits, tokens and lines across the
// read buffers' edges, CR LF line ends, unknown operators, entities cut off by the end.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "editor/import/DxfImport.h"
#include "editor/import/EpsImport.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/support/TempFolder.h"

namespace {

// FNV-1a over the values a reader's result is made of.
class Digest {
public:
    // Takes the value apart by shifting, lowest byte first, so the digest doesn't depend on the
    // machine's byte order. All eight bytes go in even when they are zero: a 1 is hashed as the
    // byte 1 and then seven zeros. Since each step multiplies the whole state, the order of the
    // calls is part of the result.
    void Add(uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    void Add(const std::string& text) {
        // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // hash the same as "a" then "bc".
        Add(text.size());
        for (char c : text) {
            // Without the cast a char above 127 could be negative, and its sign bits would spread
            // over the upper bytes of the hash.
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    // The standard 64-bit FNV start value; the multiplier in Add() is the matching FNV prime.
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Folds every curve in as it arrives, with its layer, then drops it.
class DigestTarget : public test::RecordingImportTarget {
public:
    DigestTarget() : RecordingImportTarget(false) {}

    // The curve is read here, before the move hands it to the base class and leaves the pointer
    // empty. Header values come first, then the points in order, so a change in the order in which
    // curves arrive also changes the digest.
    void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) override {
        digest.Add(static_cast<uint64_t>(layer));
        digest.Add(static_cast<uint64_t>(curve->GetType()));
        digest.Add(curve->IsClosed() ? 1 : 0);
        // The capacity is hashed along with the count, so a reader that merely reserves a
        // different amount of room gives another digest, even with equal points.
        digest.Add(curve->GetCapacity());
        digest.Add(curve->GetCount());
        for (uint32_t i = 0; i < curve->GetCount(); ++i) {
            const GPoint& p = *curve->PointRef(static_cast<int32_t>(i));
            // Packs x into the upper and y into the lower half. The step through uint32_t keeps a
            // negative y from spreading its sign into x: x 1 and y -1 give 0x00000001FFFFFFFF.
            digest.Add(static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32 |
                       static_cast<uint32_t>(p.y));
            digest.Add(static_cast<uint64_t>(p.type) << 8 | p.flag);
        }
        RecordingImportTarget::AddCurve(layer, std::move(curve));
    }

    // Folds in the result and then the layers, which are taken in their final state rather than as
    // they were when a curve arrived. It adds to the same running digest, so it must be called
    // once per read and after everything else.
    uint64_t Finish(bool result) {
        digest.Add(result ? 1 : 0);
        for (const test::RecordedLayer& layer : layers) {
            digest.Add(layer.name);
            // A layer without a colour gets 0xFFFFFFFF, a value RGB() can't produce because it
            // leaves the top byte zero. Line type and flags use -1 in the same way.
            digest.Add(layer.color.value_or(0xFFFFFFFFu));
            digest.Add(static_cast<uint64_t>(layer.lineType.value_or(-1)));
            digest.Add(static_cast<uint64_t>(layer.flags.value_or(-1)));
        }
        return digest.Value();
    }

    Digest digest;
};

// The drawings must be the same on every machine, or the recorded digests mean nothing. The C++
// standard fixes the number sequence of mt19937_64 but not that of its distribution classes, so
// the ranges are worked out here by hand.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    // Uses up exactly one engine value per call and needs a bound above 0. Each further call in a
    // generator shifts all later values and so changes the drawing.
    uint64_t Below(uint64_t bound) { return engine_() % bound; }
    bool OneIn(uint64_t n) { return Below(n) == 0; }
    double Real(double low, double high) {
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Scaled by 2 to
        // the power of -53 they give a fraction from 0 up to but not including 1.
        return low + (high - low) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
};

// ---- Illustrator drawings ----

std::string EpsNumber(Random& random, double low, double high) {
    // The longest spelling is the one with 25 decimals: -60000 written that way takes 32
    // characters, so 64 are enough.
    char text[64];
    const double value = random.Real(low, high);
    // The value is drawn before its spelling. Six of the nine outcomes are unusual spellings; the
    // other three fall to the default with three decimals.
    switch (random.Below(9)) {
        case 0:
            std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
            break;
        case 1:
            std::snprintf(text, sizeof text, "%.1f", value);
            break;
        case 2:
            // 17 significant digits are enough to give back the same double.
            std::snprintf(text, sizeof text, "%.17g", value);
            break;
        case 3:
            std::snprintf(text, sizeof text, "%.4e", value);
            break;
        case 4: {  // no digit before the point
            // Only the fraction is kept, as the spelling needs a number below 1. From -12.34567
            // comes "0.34567"; skipping its first character and putting the sign back gives
            // "-.34567".
            const double fraction = std::fabs(value - std::trunc(value));
            std::snprintf(text, sizeof text, "%.5f", fraction);
            std::string number = value < 0 ? "-" : "";
            number.append(text + 1);
            return number;
        }
        case 5:
            std::snprintf(text, sizeof text, "%.25f", value);
            break;
        default:
            std::snprintf(text, sizeof text, "%.3f", value);
            break;
    }
    return text;
}

// A blank or tab follows each number, the last one included, so callers can append the operator
// directly.
std::string EpsOperands(Random& random, int count, double low, double high) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += EpsNumber(random, low, high);
        text += random.OneIn(6) ? "\t" : " ";
    }
    return text;
}

// Builds a whole drawing from the seed alone. All choices come from one Random in a fixed order,
// so adding, removing or reordering a draw gives a different drawing and makes the recorded
// digests useless.
std::string IllustratorDrawing(uint64_t seed) {
    Random random(seed);
    const bool hundredths = random.OneIn(4);
    const char* lineEnd = random.OneIn(3) ? "\r\n" : "\n";
    std::string text =
        std::string("%!PS-Adobe-3.0 EPSF-3.0") + lineEnd +
        "%%Creator: " + (hundredths ? "Pendrax PS2Velto 1.0" : "Adobe Illustrator(R) 8.0") +
        lineEnd + "%%BoundingBox: 0 0 612 792" + lineEnd + "%%EndComments" + lineEnd +
        "%%BeginSetup" + lineEnd + "%%EndSetup" + lineEnd;
    // In the hundredths kind the coordinates are a hundred times larger, 60000 against 600, so
    // both kinds cover the same area.
    const double range = hundredths ? 60000.0 : 600.0;
    // Between 200 and 30199 characters. The size is tested before each statement, so the last one
    // may run past it.
    const size_t size = 200 + random.Below(30000);
    static const char* const kPaints[] = {"f", "F", "s", "S", "b", "B", "n", "N", "*"};
    // Entries that take operands bring them along, so an entry can be appended as it is.
    static const char* const kQuiet[] = {"u",   "U",     "q",   "Q",   "A",   "D",  "0 J", "1 j",
                                         "4 M", "[]0 d", "0 i", "0 O", "0 R", "*u", "*U",  "0 XR"};
    bool inLayer = false;
    while (text.size() < size) {
        // Cases 0 to 7 take one outcome in twenty each; the remaining twelve draw paths.
        switch (random.Below(20)) {
            case 0:
                // The flag makes layer starts and ends alternate, so layers are not nested, and a
                // layer still open after the loop is closed there.
                if (inLayer) {
                    text += "LB";
                    text += lineEnd;
                    text += "%AI5_EndLayer--";
                } else {
                    text += "%AI5_BeginLayer";
                    text += lineEnd;
                    text += "1 1 1 1 0 0 " + std::to_string(random.Below(4)) + " " +
                            std::to_string(random.Below(256)) + " " +
                            std::to_string(random.Below(256)) + " " +
                            std::to_string(random.Below(256)) + " Lb";
                    text += lineEnd;
                    // With only five names, a longer drawing soon repeats one, so the reader also
                    // meets layer names it has already seen.
                    text += "(Layer " + std::to_string(random.Below(5)) + ") Ln";
                }
                inLayer = !inLayer;
                break;
            case 1:
                // The range goes past both ends of 0 to 1, so gray values below 0 and above 1
                // occur as well.
                text += EpsOperands(random, 1, -0.2, 1.2) + (random.OneIn(2) ? "g" : "G");
                break;
            case 2:
                text += EpsOperands(random, 4, 0.0, 1.0) + (random.OneIn(2) ? "k" : "K");
                break;
            case 3:
                text += EpsOperands(random, 3, 0.0, 1.0) + (random.OneIn(2) ? "Xa" : "XA");
                break;
            case 4:
                text += kPaints[random.Below(std::size(kPaints))];
                break;
            case 5:
                text += kQuiet[random.Below(std::size(kQuiet))];
                break;
            case 6:
                if (random.OneIn(2)) {
                    text += "%comment ";
                    text += std::to_string(random.Below(1000));
                } else {
                    // The parenthesis is left open on purpose: inside a comment it must not start
                    // a string that swallows the lines after it.
                    text += "%%Note: (not a string";
                }
                break;
            case 7:
                if (random.OneIn(40)) {
                    text += '%';
                    // A comment of 5000 to 5199 characters.
                    text.append(5000 + random.Below(200), 'c');
                } else if (random.OneIn(40)) {
                    text += '/';
                    // A name of 300 letters, far longer than ordinary operators and names.
                    text.append(300, 'w');
                    text += " 0 R";
                } else if (random.OneIn(120)) {
                    text += "nonsense";  // an unknown operator ends the read with an error
                } else {
                    // Closes a path without a move or segment of its own, so it acts on whatever
                    // came before it.
                    text += "h";
                }
                break;
            default: {
                // A path: a move, then lines and curves of every kind.
                text += EpsOperands(random, 2, -range, range) + "m";
                const uint64_t segments = 1 + random.Below(12);
                for (uint64_t s = 0; s < segments; ++s) {
                    text += lineEnd;
                    // The line operators are listed twice, so four segments in ten are lines and
                    // six are curves.
                    static const char* const kSegments[] = {"l", "L", "c", "C", "v",
                                                            "V", "y", "Y", "l", "L"};
                    const char* segment = kSegments[random.Below(std::size(kSegments))];
                    // Operands come in pairs: a line has one point, c and C have two control
                    // points and an end point, and the v and y forms leave out one control point.
                    const int operands = segment[0] == 'c' || segment[0] == 'C'   ? 6
                                         : segment[0] == 'l' || segment[0] == 'L' ? 2
                                                                                  : 4;
                    text += EpsOperands(random, operands, -range, range) + segment;
                }
                // No paint operator is added here. Painting is drawn separately in case 4, so
                // paths can pile up before a paint or meet one straight away.
                if (random.OneIn(3)) {
                    text += lineEnd;
                    text += random.OneIn(2) ? "h" : "H";
                }
                break;
            }
        }
        // A space instead of a line end puts several statements on one line. After a comment it
        // goes further: the comment runs to the end of the line and takes the start of the next
        // statement with it.
        text += random.OneIn(7) ? " " : lineEnd;
    }
    if (inLayer) {
        text += "LB";
        text += lineEnd;
    }
    return text + "%%PageTrailer" + lineEnd + "%%Trailer" + lineEnd + "%%EOF" + lineEnd;
}

// ---- DXF drawings ----

class DxfText {
public:
    // Keeps a reference to the caller's Random, which must outlive this object. Writing a pair
    // draws from the same sequence as the drawing itself.
    DxfText(Random& random, bool crlf) : random_(random), lineEnd_(crlf ? "\r\n" : "\n") {}

    // A DXF pair is two lines, the group code and then its value. Half of the codes are padded to
    // three places, so 5 appears as "5" or as "  5" and the reader must accept both.
    void Pair(int code, const std::string& value) {
        char codeText[16];
        std::snprintf(codeText, sizeof codeText, random_.OneIn(2) ? "%3d" : "%d", code);
        text_ += codeText + lineEnd_ + value + lineEnd_;
    }
    // Uses two draws, one for the spelling here and one for the padding in Pair().
    void Real(int code, double value) {
        char text[64];
        std::snprintf(text, sizeof text, random_.OneIn(5) ? "%.17g" : "%.6f", value);
        Pair(code, text);
    }
    void Int(int code, int value) { Pair(code, std::to_string(value)); }
    const std::string& Text() const { return text_; }
    size_t Size() const { return text_.size(); }

private:
    Random& random_;
    std::string lineEnd_;
    std::string text_;
};

// Writes a header, a table of five layers and then random entities, all from the seed. As with the
// Illustrator drawings, the number and order of the draws decide the content, so they must stay as
// they are.
std::string DxfDrawing(uint64_t seed) {
    Random random(seed);
    const bool r2000 = random.OneIn(2);
    DxfText out(random, random.OneIn(3));
    int handle = 0x20;
    // Called right after the pair that names an entity. It puts in what a reader meets before the
    // geometry: a handle, owner and class marker in the newer format, and sometimes a colour or
    // extended data.
    auto extras = [&] {
        if (r2000) {
            char text[16];
            // The handle counts up in hexadecimal from 20, so no two entities share one.
            std::snprintf(text, sizeof text, "%X", handle++);
            out.Pair(5, text);
            out.Pair(330, "1F");
            out.Pair(100, "AcDbEntity");
        }
        if (random.OneIn(5)) {
            out.Int(62, static_cast<int>(random.Below(256)));
        }
        if (random.OneIn(8)) {
            out.Pair(1000, "extended data");
        }
    };
    auto layerName = [&] {
        // Numbers run from 0 to 5 but the table declares only Layer 0 to Layer 4, so some entities
        // name an undeclared layer. A third of the names start with a small l, which tests how
        // names are matched.
        return (random.OneIn(3) ? "layer " : "Layer ") + std::to_string(random.Below(6));
    };
    auto coordinate = [&] { return random.Real(-500.0, 500.0); };
    out.Pair(0, "SECTION");
    out.Pair(2, "HEADER");
    out.Pair(9, "$ACADVER");
    out.Pair(1, r2000 ? "AC1015" : "AC1009");
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "TABLES");
    out.Pair(0, "TABLE");
    out.Pair(2, "LAYER");
    for (int i = 0; i < 5; ++i) {
        out.Pair(0, "LAYER");
        out.Pair(2, "Layer " + std::to_string(i));
        out.Int(70, 0);
        // Each layer has its own colour, 1 for Layer 0 up to 5 for Layer 4.
        out.Int(62, 1 + i);
        out.Pair(6, "CONTINUOUS");
    }
    out.Pair(0, "ENDTAB");
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "ENTITIES");
    const size_t size = 300 + random.Below(150000);
    while (out.Size() < size) {
        // Outcome 8 falls to the default and writes a comment pair between entities.
        switch (random.Below(9)) {
            case 0:
                out.Pair(0, random.OneIn(4) ? "line" : "LINE");
                extras();
                out.Pair(8, layerName());
                out.Real(10, coordinate());
                out.Real(20, coordinate());
                out.Real(11, coordinate());
                out.Real(21, coordinate());
                break;
            case 1:
                out.Pair(0, "ARC");
                extras();
                out.Pair(8, layerName());
                out.Real(10, coordinate());
                out.Real(20, coordinate());
                out.Real(40, random.Real(0.01, 80.0));
                // The two angles are drawn independently, so the end is often smaller than the
                // start and the arc runs through 0 degrees.
                out.Real(50, random.Real(0.0, 360.0));
                out.Real(51, random.Real(0.0, 360.0));
                break;
            case 2:
                out.Pair(0, "CIRCLE");
                extras();
                out.Pair(8, layerName());
                out.Real(10, coordinate());
                out.Real(20, coordinate());
                out.Real(40, random.Real(0.01, 80.0));
                break;
            case 3: {
                out.Pair(0, "POLYLINE");
                extras();
                out.Pair(8, layerName());
                out.Int(66, 1);
                out.Int(70, static_cast<int>(random.Below(2)));
                // From 0 to 7 vertices, so polylines with none or a single one occur too.
                const uint64_t vertices = random.Below(8);
                for (uint64_t v = 0; v < vertices; ++v) {
                    out.Pair(0, "VERTEX");
                    extras();
                    // The layer is drawn again for each vertex and may differ from that of the
                    // polyline.
                    out.Pair(8, layerName());
                    out.Real(10, coordinate());
                    out.Real(20, coordinate());
                    if (random.OneIn(3)) {
                        // A bulge of 1 is a half circle, so values up to 2 also give arcs of more
                        // than half a circle, and the sign gives the direction.
                        out.Real(42, random.Real(-2.0, 2.0));
                    }
                }
                out.Pair(0, "SEQEND");
                break;
            }
            case 4: {
                out.Pair(0, "LWPOLYLINE");
                extras();
                out.Pair(8, layerName());
                const uint64_t vertices = 1 + random.Below(10);
                // The count matches the points that follow. At least one is written, so a polyline
                // of a single point is possible.
                out.Int(90, static_cast<int>(vertices));
                out.Int(70, static_cast<int>(random.Below(2)));
                for (uint64_t v = 0; v < vertices; ++v) {
                    out.Real(10, coordinate());
                    out.Real(20, coordinate());
                    if (random.OneIn(3)) {
                        out.Real(42, random.Real(-1.5, 1.5));
                    }
                }
                break;
            }
            case 5:
                out.Pair(0, "ELLIPSE");
                extras();
                out.Pair(8, layerName());
                out.Real(10, coordinate());
                out.Real(20, coordinate());
                // The end of the long axis is given relative to the centre, hence the smaller
                // range around 0.
                out.Real(11, random.Real(-50.0, 50.0));
                out.Real(21, random.Real(-50.0, 50.0));
                out.Real(40, random.Real(0.1, 1.0));
                out.Real(41, random.OneIn(3) ? 0.0 : random.Real(0.0, 6.3));
                // A third of the ends are exactly a full turn. Together with a start of 0 this
                // gives a complete ellipse; the other values give pieces, some with the end before
                // the start.
                out.Real(42, random.OneIn(3) ? 2.0 * M_PI : random.Real(0.0, 6.3));
                break;
            case 6: {
                const int degree = 1 + static_cast<int>(random.Below(4));
                const int controls = degree + 1 + static_cast<int>(random.Below(6));
                // The knot count a spline needs for its degree and control points: degree 3 with 6
                // control points has 10 knots.
                const int knots = controls + degree + 1;
                out.Pair(0, "SPLINE");
                extras();
                out.Pair(8, layerName());
                out.Int(70, 8);
                out.Int(71, degree);
                out.Int(72, knots);
                out.Int(73, controls);
                out.Int(74, 0);
                const bool clamped = !random.OneIn(4);
                double knot = 0.0;
                for (int k = 0; k < knots; ++k) {
                    // In a clamped spline the first degree + 1 knots stay at 0, the inner ones
                    // grow and the last degree + 1 repeat the final value. With degree 3 and 6
                    // control points, knots 0 to 3 are 0, 4 and 5 grow, and 6 to 9 are equal.
                    // Without clamping each knot may grow.
                    if (!clamped || (k > degree && k < controls)) {
                        knot += random.Real(0.0, 2.0);
                    } else if (k >= controls) {
                        // With exactly degree + 1 control points there are no inner knots. Raising
                        // the end to at least 1 keeps the knot range from shrinking to nothing.
                        knot = std::max(knot, 1.0);
                    }
                    out.Real(40, knot);
                }
                // The control points are scattered within 60 units of one random spot, which keeps
                // each spline small compared with the whole drawing.
                const double x = coordinate();
                const double y = coordinate();
                for (int c = 0; c < controls; ++c) {
                    out.Real(10, x + random.Real(-60.0, 60.0));
                    out.Real(20, y + random.Real(-60.0, 60.0));
                    out.Real(30, 0.0);
                }
                break;
            }
            case 7:
                out.Pair(0, random.OneIn(2) ? "TEXT" : "INSERT");
                extras();
                out.Pair(8, layerName());
                out.Real(10, coordinate());
                out.Pair(1, "some text");
                break;
            default:
                out.Pair(999, "comment of " + std::to_string(random.Below(100)));
                break;
        }
    }
    if (random.OneIn(6)) {
        // Cut off somewhere in the middle of an entity.
        const std::string& text = out.Text();
        // Removes 0 to 59 characters. The loop has written at least 300, so the subtraction can't
        // go below zero. The end markers are missing in any case, even when nothing is cut.
        return text.substr(0, text.size() - random.Below(60));
    }
    out.Pair(0, "ENDSEC");
    out.Pair(0, "EOF");
    return out.Text();
}

class ReaderRecordedOutput : public ::testing::Test {
protected:
    ReaderRecordedOutput() {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }

    uint64_t EpsDigestOfBytes(const std::string& bytes) {
        DigestTarget target;
        EpsImport importer(target);
        const bool result = importer.ImportBytes(bytes, "random.ai");
        return FinishEps(target, importer, result);
    }

    // The same bytes as in EpsDigestOfBytes(), but read from disk. Since both digests cover the
    // same things, they differ only if the way the data comes in changes the result.
    uint64_t EpsDigestOfFile(const std::string& bytes) {
        const std::filesystem::path path = folder_.write("random.ai", bytes);
        DigestTarget target;
        EpsImport importer(target);
        const bool result = importer.Import(path);
        return FinishEps(target, importer, result);
    }

    // Adds the status before Finish(), which returns the final value. Both ways of reading share
    // this function so that their digests are put together in the same order.
    static uint64_t FinishEps(DigestTarget& target, const EpsImport& importer, bool result) {
        target.digest.Add(static_cast<uint64_t>(importer.Status().code));
        target.digest.Add(importer.Status().offset);
        return target.Finish(result);
    }

    uint64_t DxfDigest(const std::string& bytes) {
        DigestTarget target;
        DxfImport importer(target);
        // The unit factor and the segment length belong to the recorded setup. They must stay at
        // these values for the digests to remain comparable.
        importer.SetUnitFactor(1000.0);
        importer.SetSegmentLength(20);
        const bool result = importer.ImportBytes(bytes, "random.dxf");
        target.digest.Add(static_cast<uint64_t>(importer.Status().outcome));
        target.digest.Add(importer.Status().line);
        return target.Finish(result);
    }

    ui::HeadlessHost host_;
    test::TempFolder folder_;
};

// Recorded from the reader before the rework, seeds 1 to 24.
constexpr uint64_t kEpsDigests[] = {
    0x6765b6210739d359ull, 0xd0f5be69562db896ull, 0x8d94f7e8f614d4f7ull, 0xe214f89dba11350aull,
    0xa1eb73a0ed1071d2ull, 0x7790f71604c58990ull, 0x90d04a967a746a14ull, 0xefa15ad2a31063beull,
    0xdb72375a8ea1f01ull,  0xb155f8c833f4ff6bull, 0x1ce7040159c46597ull, 0x52ca5ba6254a14efull,
    0xc59ae2cb77c9f858ull, 0x3178968d959d13b0ull, 0x3188c47c26e77b8aull, 0x8731238a343b042aull,
    0x95f0f3e2aef568d4ull, 0x801f75d80aefeb8eull, 0xd4daac72024b9668ull, 0xa5ea18de90c4164aull,
    0x102efbee20d96e3aull, 0xadae4b9f1b408962ull, 0x7edc2e475e615e02ull, 0x3d1e373762d27fadull,
};

// Recorded from the reader before the rework, seeds 1 to 24.
constexpr uint64_t kDxfDigests[] = {
    0x3aea090a6840adbfull, 0xa877a5000eeacf2bull, 0x384dafea6ef61c0eull, 0x2da19570354f30b9ull,
    0xa43ff0efe6912045ull, 0x2b52c91785751729ull, 0xbb8e1e3b93b9f4caull, 0xe192c35e2ad899d2ull,
    0x7c4e1e78e1dae230ull, 0xf94f3fef81a63cc3ull, 0xc6e00786aa719522ull, 0x3d72224239902765ull,
    0xeb2106e9a3fd55d8ull, 0xb82ece1dfce1cb01ull, 0x229f9470278c6e2full, 0xbb88196655e509caull,
    0xeb3a564aa046747bull, 0x8503572c22676e44ull, 0x5e6b32724b3b5f3eull, 0x3361ecae990d5dc6ull,
    0x2cb58ee9d1183a8bull, 0x2ca9622bbafa4458ull, 0xbeca078cacc65eb4ull, 0x70e67cb86415e8d9ull,
};

TEST_F(ReaderRecordedOutput, IllustratorDrawingsReadAsBeforeFromBytesAndFromFiles) {
    std::ostringstream actual;
    bool same = true;
    // Seeds start at 1 and the table at 0, hence seed - 1 in the lookups.
    for (uint64_t seed = 1; seed <= std::size(kEpsDigests); ++seed) {
        const std::string drawing = IllustratorDrawing(seed);
        const uint64_t fromBytes = EpsDigestOfBytes(drawing);
        // Compares the two ways of reading with each other, apart from the table, so a fault that
        // only the file path has shows up on its own.
        EXPECT_EQ(EpsDigestOfFile(drawing), fromBytes) << "seed " << seed;
        EXPECT_EQ(fromBytes, kEpsDigests[seed - 1]) << "seed " << seed;
        same = same && fromBytes == kEpsDigests[seed - 1];
        actual << "0x" << std::hex << fromBytes << "ull, ";
    }
    // The checks in the loop don't stop the test, so by now all seeds have been read. On failure
    // the message lists each digest in the form the table uses.
    EXPECT_TRUE(same) << actual.str();
}

TEST_F(ReaderRecordedOutput, DxfDrawingsReadAsBefore) {
    std::ostringstream actual;
    bool same = true;
    for (uint64_t seed = 1; seed <= std::size(kDxfDigests); ++seed) {
        // Generation and reading both happen anew for each seed, so one drawing can't influence
        // the digest of the next.
        const uint64_t digest = DxfDigest(DxfDrawing(seed));
        EXPECT_EQ(digest, kDxfDigests[seed - 1]) << "seed " << seed;
        same = same && digest == kDxfDigests[seed - 1];
        actual << "0x" << std::hex << digest << "ull, ";
    }
    EXPECT_TRUE(same) << actual.str();
}

}  // namespace
