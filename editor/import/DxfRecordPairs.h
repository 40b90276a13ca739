#pragma once

// Reading the pairs of one DXF record (a table entry or an entity): from right after its
// code-0 pair up to the next code-0 pair, which is pushed back for the section, or to the end
// of the data.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor/import/DxfImport.h"

enum class DxfRecordEnd {
    kNextRecord,  // a code-0 pair came; it is pushed back
    kEndOfData,
    kRefused,  // the reader refused a pair (consumed); the rest of the record is left
};

// Hands each pair to take, which returns false to refuse it. The pair's value is valid only
// during the call.
template <typename Take>
DxfRecordEnd ReadRecordPairs(DxfImport& importer, Take take) {
    DxfGroupStream& stream = importer.Stream();
    DxfPairView pair;
    while (stream.NextPair(pair)) {
        if (pair.code == 0) {
            stream.UnreadPair(pair);
            return DxfRecordEnd::kNextRecord;
        }
        if (!take(pair)) {
            return DxfRecordEnd::kRefused;
        }
    }
    return DxfRecordEnd::kEndOfData;
}

// Where a record keeps the value of a group code.
struct DxfRealField {
    int32_t code;
    double* value;
};
struct DxfIntField {
    int32_t code;
    int32_t* value;
};

// Reads a record whose values are plain fields: each listed code stores its value; the layer
// (code 8) is stored into layer when it is given and, with selectsLayer, made current at once.
// Every other code is dropped.
DxfRecordEnd ReadRecordFields(DxfImport& importer, std::string* layer, bool selectsLayer,
                              std::initializer_list<DxfRealField> reals,
                              std::initializer_list<DxfIntField> integers = {});
