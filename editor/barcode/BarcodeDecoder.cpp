/*
 * Turns grey-value profiles into a job code in two halves joined by a flat list of element widths.
 * DecodeBarcode hands each profile to CollectRow, which smooths it, finds its contrast levels,
 * places the edges and appends the widths up to a character boundary. The position of that
 * boundary is carried into the next profile, so the rows must come in scan order. DecodeWidths
 * then learns one threshold for bars and one for spaces, looks up the characters, compares the
 * check digits and sets the orientation.
 */
#include "editor/barcode/BarcodeDecoder.h"

#include <algorithm>
#include <cstdlib>

#include "editor/barcode/Code39.h"

namespace {

// A turn counts only once the signal has moved more than this many grey values back from its
// extreme; the same margin is the least contrast CollectRow accepts.
constexpr int64_t kHysteresis = 16;
constexpr size_t kWidthsNeeded = kJobCodeLength * 10;
constexpr int32_t kBins = 100;
constexpr size_t kOrientationIndex = 10;
constexpr size_t kChecksumIndex = 11;

// The profile averaged over five neighbours, the row's ends repeated beyond it.
std::vector<int64_t> Smooth(const std::vector<int32_t>& row, int32_t cols) {
    std::vector<int64_t> smooth(static_cast<size_t>(cols));
    // The clamp needs cols of at least 1, which DecodeBarcode has checked.
    const auto at = [&](int64_t i) {
        return int64_t{row[static_cast<size_t>(std::clamp<int64_t>(i, 0, cols - 1))]};
    };
    // Adding 2 before the division rounds to nearest: a sum of 13 gives 3, not 2.
    for (int64_t i = 0; i < cols; ++i) {
        smooth[static_cast<size_t>(i)] =
            (at(i - 2) + at(i - 1) + at(i) + at(i + 1) + at(i + 2) + 2) / 5;
    }
    return smooth;
}

// The lowest peak and the highest valley, with hysteresis so that noise makes none.
struct Levels {
    int64_t lowestPeak = 255;
    int64_t highestValley = 0;
};

// Follows the signal to its running extreme and records it only after the signal has turned back
// by more than kHysteresis: after a peak of 120, 104 keeps it open and 103 confirms it. An extreme
// still open at the end is not recorded, and without any confirmed turn the levels stay 255 and 0.
// start must be a valid index.
Levels FindLevels(const std::vector<int64_t>& s, size_t start) {
    Levels levels;
    bool rising = s.size() > 1 && s[1] > s[0];
    int64_t extreme = s[start];
    for (size_t i = start; i < s.size(); ++i) {
        if (rising) {
            if (s[i] < extreme - kHysteresis) {
                levels.lowestPeak = std::min(levels.lowestPeak, extreme);
                rising = false;
                extreme = s[i];
            } else if (s[i] > extreme) {
                extreme = s[i];
            }
        } else {
            if (s[i] > extreme + kHysteresis) {
                levels.highestValley = std::max(levels.highestValley, extreme);
                rising = true;
                extreme = s[i];
            } else if (s[i] < extreme) {
                extreme = s[i];
            }
        }
    }
    return levels;
}

// Bar starts and bar ends in turn, from the first bar start after start.
std::vector<int32_t> FindEdges(const std::vector<int64_t>& s, size_t start, const Levels& levels) {
    // The switching levels lie a quarter of the way in from peak and valley: 200 and 40 give 160
    // and 80. Values between them change nothing, so noise on a slope makes no extra edges.
    const int64_t high = (3 * levels.lowestPeak + levels.highestValley + 2) / 4;
    const int64_t low = (3 * levels.highestValley + levels.lowestPeak + 2) / 4;
    std::vector<int32_t> edges;
    bool expectRise = true;
    for (size_t i = start; i < s.size(); ++i) {
        if (expectRise ? s[i] > high : s[i] < low) {
            edges.push_back(static_cast<int32_t>(i));
            expectRise = !expectRise;
        }
    }
    return edges;
}

// Which edges (modulo 10) start characters: the one that ends the widest gap, the gap between
// characters being the widest element.
size_t FindPhase(const std::vector<int32_t>& edges) {
    // Needs at least two edges. A character has ten, so its start has the same index modulo 10
    // throughout the row.
    size_t widest = 1;
    for (size_t k = 2; k < edges.size(); ++k) {
        if (edges[k] - edges[k - 1] > edges[widest] - edges[widest - 1]) {
            widest = k;
        }
    }
    return widest % 10;
}

// The index among edges phase, phase + 10, ... whose position lies nearest to target (the
// first of equals).
size_t NearestAtPhase(const std::vector<int32_t>& edges, size_t phase, int64_t target) {
    size_t best = phase;
    for (size_t k = phase; k < edges.size(); k += 10) {
        if (std::llabs(edges[k] - target) < std::llabs(edges[best] - target)) {
            best = k;
        }
    }
    return best;
}

// Collects one row's widths: drops what the previous image delivered, cuts at the character
// boundary nearest the row's end. False when the row has no usable contrast or edges.
bool CollectRow(const std::vector<int32_t>& row, int32_t cols, bool firstRow, int64_t unitPixels,
                int64_t& cut, std::vector<int32_t>& widths) {
    const std::vector<int64_t> s = Smooth(row, cols);
    // A unit from the file may put the start anywhere: keep it on the row.
    const int64_t wanted = firstRow ? unitPixels * 3 / 4 : 4;
    const auto start = static_cast<size_t>(std::clamp<int64_t>(wanted, 0, cols - 1));
    const Levels levels = FindLevels(s, start);
    if (levels.highestValley + kHysteresis > levels.lowestPeak) {
        return false;
    }
    std::vector<int32_t> edges = FindEdges(s, start, levels);
    if (edges.size() < 2) {
        return false;
    }
    size_t phase = FindPhase(edges);
    if (!firstRow) {
        // Dropping the edges before the joint puts a character start at index 0: with phase 4 and
        // joint 14 the new phase is (4 + 10 - 4) % 10 = 0.
        const size_t joint = NearestAtPhase(edges, phase, cut);
        phase = (phase + 10 - joint % 10) % 10;
        edges.erase(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(joint));
    }
    int64_t end = 0;
    size_t k = phase;
    bool endFound = false;
    // k runs on to the first character start past the edges, which the check after the loop relies
    // on.
    for (; k < edges.size(); k += 10) {
        const int64_t e = int64_t{edges[k]} - cols;
        if (!endFound || std::llabs(e) < std::llabs(end)) {
            end = e;
            endFound = true;
        }
    }
    // True when the last character has all ten edges but no bar start follows: with phase 0 and 20
    // edges, k stops at 20.
    if (k == edges.size()) {
        // The row ends in the gap after a character: close the gap at the row's end.
        edges.push_back(cols - 1);
        end = 0;
    }
    const int64_t rowCut = cols + end;
    for (size_t i = 1; i < edges.size() && edges[i] <= rowCut; ++i) {
        widths.push_back(edges[i] - edges[i - 1]);
    }
    // The next row is taken to begin half a row further on, so the boundary is converted to its
    // columns: with cols 640 and rowCut 600, the cut lies at 280 there.
    cut = rowCut - cols / 2;
    return true;
}

void AddToHistogram(std::array<int32_t, kBins>& histogram, int32_t width) {
    if (width >= 0 && width < kBins) {
        ++histogram[static_cast<size_t>(width)];
    }
}

// Needs 140 widths, bars and spaces in turn with the gap in each tenth place. The gaps stay out of
// the histograms, where they could form a further cluster and spoil the search for exactly two.
bool ClassifyCharacters(std::span<const int32_t> widths, std::string& text) {
    std::array<int32_t, kBins> bars{};
    std::array<int32_t, kBins> spaces{};
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0) {
            AddToHistogram(bars, widths[i]);
        } else if (i % 10 != 9) {
            AddToHistogram(spaces, widths[i]);
        }
    }
    const int32_t barThreshold = FindWideThreshold(bars);
    const int32_t spaceThreshold = FindWideThreshold(spaces);
    if (barThreshold == 0 || spaceThreshold == 0) {
        return false;
    }
    text.clear();
    for (size_t k = 0; k < kJobCodeLength; ++k) {
        std::string pattern(9, 'n');
        for (size_t e = 0; e < 9; ++e) {
            const int32_t threshold = e % 2 == 0 ? barThreshold : spaceThreshold;
            if (widths[10 * k + e] >= threshold) {
                pattern[e] = 'w';
            }
        }
        const char character = Code39Char(pattern);
        if (character == 0) {
            return false;
        }
        text.push_back(character);
    }
    return true;
}

}  // namespace

void ApplyOrientationLetter(char letter, DecodedBarcode& out) {
    out.compact = letter == 'O';
    switch (letter) {
        case 'R':
            out.rotation = 90;
            break;
        case 'T':
            out.rotation = 180;
            break;
        case 'L':
            out.rotation = 270;
            break;
        default:
            out.rotation = 0;
            break;
    }
}

// Counts a cluster whenever the window becomes empty again, so two clusters bring the counter from
// 1 to 3. With widths 5, 6, 15 and 16, w of 6 and 5 bridges the gap, while w of 4 first finds it
// at bin 11: widths from 11 up are wide. A threshold that is found is at least 2, so 0 can stand
// for none.
int32_t FindWideThreshold(const std::array<int32_t, 100>& histogram) {
    const auto bin = [&](int32_t j) {
        return j < 0 || j >= kBins ? int64_t{0} : int64_t{histogram[static_cast<size_t>(j)]};
    };
    for (int32_t w = 6; w >= 0; --w) {
        int32_t clusters = 1;
        bool inGap = true;
        int32_t remembered = 0;
        for (int32_t j = 0; j < kBins; ++j) {
            int64_t sum = 0;
            for (int32_t i = j - w; i < j + w; ++i) {
                sum += bin(i);
            }
            if (sum == 0) {
                if (!inGap) {
                    ++clusters;
                    if (clusters == 2) {
                        remembered = j;
                    }
                }
                inGap = true;
            } else {
                inGap = false;
            }
        }
        if (clusters == 3) {
            return remembered;
        }
    }
    return 0;
}

bool DecodeBarcode(std::span<const std::vector<int32_t>> rows, int32_t valuesPerRow,
                   int32_t unitPixels, DecodedBarcode& out) {
    if (valuesPerRow < 1) {
        return false;
    }
    std::vector<int32_t> widths;
    int64_t cut = 0;
    // Stops once 140 widths are there; DecodeWidths refuses more as well as fewer.
    for (size_t r = 0; r < rows.size() && widths.size() < kWidthsNeeded; ++r) {
        if (rows[r].size() < static_cast<size_t>(valuesPerRow)) {
            break;
        }
        if (!CollectRow(rows[r], valuesPerRow, r == 0, unitPixels, cut, widths)) {
            return false;
        }
    }
    return DecodeWidths(widths, out);
}

bool DecodeWidths(std::span<const int32_t> widths, DecodedBarcode& out) {
    if (widths.size() != kWidthsNeeded) {
        return false;
    }
    if (!ClassifyCharacters(widths, out.text)) {
        return false;
    }
    // The check digits cover the orientation letter too, and it is applied only after they match.
    const std::string_view text(out.text);
    if (BarcodeChecksum(text.substr(0, kChecksumIndex)) != text.substr(kChecksumIndex)) {
        return false;
    }
    ApplyOrientationLetter(out.text[kOrientationIndex], out);
    return true;
}
