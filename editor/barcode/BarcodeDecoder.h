#pragma once

// Decoding a Code 39 job code from the grey-value profiles of the barcode scan file: edges in
// each profile, the images joined at character boundaries, every element narrow or wide by
// thresholds learnt from the widths themselves, 14 characters, the check digits.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The 14 characters of a job code: the job's folder (1 to 6), its code (1 to 10), the
// orientation letter (11) and the check digits (12 to 14).
inline constexpr size_t kJobCodeLength = 14;
inline constexpr size_t kJobFolderLength = 6;
inline constexpr size_t kJobNameLength = 10;

struct DecodedBarcode {
    std::string text;      // all 14 characters
    int32_t rotation = 0;  // degrees: 0, 90, 180 or 270
    bool compact = false;  // the orientation letter 'O': the smaller spacing between jobs

    std::string Folder() const { return text.substr(0, kJobFolderLength); }
    std::string JobCode() const { return text.substr(0, kJobNameLength); }
};

// The rotation and spacing an orientation letter asks for: 'B' 0, 'R' 90, 'T' 180, 'L' 270,
// 'O' 0 and compact; anything else 0.
void ApplyOrientationLetter(char letter, DecodedBarcode& out);

// The threshold between the narrow and the wide cluster of a width histogram of 100 bins: the
// first width whose window (of 2 w bins, w from 6 down to 0) lies wholly past the narrow
// cluster, found with the widest window that shows exactly two clusters; 0 when none does.
int32_t FindWideThreshold(const std::array<int32_t, 100>& histogram);

// Decodes the rows (each a profile of valuesPerRow darkness values; a shorter row counts as
// missing) with the code unit in pixels from the scan file. False when the profiles hold no
// readable code of 14 characters with matching check digits; out may then hold part of a result.
// Linear in the number of values.
bool DecodeBarcode(std::span<const std::vector<int32_t>> rows, int32_t valuesPerRow,
                   int32_t unitPixels, DecodedBarcode& out);

// The second half of the decoding: the element widths of all images joined (exactly 140, ten
// per character with the gap last) into the characters and the orientation.
bool DecodeWidths(std::span<const int32_t> widths, DecodedBarcode& out);
