/*
 * Turns the pairs of one record into stored field values, by running ReadRecordPairs with a
 * callback that looks up each code in the caller's short lists.
 */
#include "editor/import/DxfRecordPairs.h"

#include "editor/import/DrawingNumbers.h"

DxfRecordEnd ReadRecordFields(DxfImport& importer, std::string* layer, bool selectsLayer,
                              std::initializer_list<DxfRealField> reals,
                              std::initializer_list<DxfIntField> integers) {
    // The callback accepts every pair, so kRefused is never the result here.
    return ReadRecordPairs(importer, [&](const DxfPairView& pair) {
        if (pair.code == 8) {
            if (layer != nullptr) {
                *layer = pair.value;
            }
            if (selectsLayer) {
                importer.SelectLayerNamed(pair.value);
            }
            return true;
        }
        // A code that comes again overwrites the earlier value; a field whose code is missing
        // keeps what the caller put there.
        for (const DxfRealField& field : reals) {
            if (field.code == pair.code) {
                *field.value = ParseDrawingReal(pair.value);
                return true;
            }
        }
        for (const DxfIntField& field : integers) {
            if (field.code == pair.code) {
                *field.value = ParseDrawingInt(pair.value);
                return true;
            }
        }
        return true;
    });
}
