/*
 * Sorts the records of a job file into payload kinds: a type and item give the kind, and the kind
 * gives its byte count where that is fixed. SpoolPayloadOf picks the table for the type, and the
 * reader passes the result to SpoolFixedSize to check a record's length before it decodes
 * anything. Pairs outside the tables come out as unknown, which the reader refuses. Nothing here
 * keeps state.
 */
#include "common/plotter/SpoolFormat.h"

namespace {

// An item added to the header also needs a case here, or the reader stops at it as unknown.
SpoolPayload HeaderPayload(uint16_t item) {
    switch (item) {
        case spool_header::kCopies:
        case spool_header::kRegistrationMode:
        case spool_header::kExtendedLevel:
        case spool_header::kExtendedRadius:
            return SpoolPayload::int32;
        case spool_header::kGrid:
        case spool_header::kStepXFirst:
        case spool_header::kStepYFirst:
            return SpoolPayload::int32Pair;
        case spool_header::kMatrix:
            return SpoolPayload::matrix;
        case spool_header::kSegmentLength:
        case spool_header::kTolerance:
            return SpoolPayload::number;
        case spool_header::kSheetPositions:
            return SpoolPayload::positions;
        case spool_header::kSourceRect:
            return SpoolPayload::rect;
        case spool_header::kFeedAfterLast:
        case spool_header::kFurthestMarkFirst:
        case spool_header::kTrackDeviation:
            return SpoolPayload::byte;
        default:
            return SpoolPayload::unknown;
    }
}

SpoolPayload ControlPayload(uint16_t item) {
    switch (item) {
        case spool_control::kBodyStart:
        case spool_control::kCameraBegin:
        case spool_control::kCameraEnd:
        case spool_control::kFirstCutting:
        case spool_control::kLastCutting:
            return SpoolPayload::none;
        case spool_control::kText:
        case spool_control::kBeforeCurve:
        case spool_control::kAfterCurve:
        case spool_control::kLayerBegin:
        case spool_control::kLayerEnd:
            return SpoolPayload::text;
        case spool_control::kClosedCurve:
        case spool_control::kOpenCurve:
            return SpoolPayload::int32;
        case spool_control::kMark:
            return SpoolPayload::int32Pair;
        case spool_control::kLayerRect:
            return SpoolPayload::rect;
        case spool_control::kPoints:
            return SpoolPayload::points;
        default:
            return SpoolPayload::unknown;
    }
}

}  // namespace

// The table texts are numbered 0 to 3 without a gap, so one comparison with the highest covers
// them: 1/3 is text, 1/4 is unknown. An item added behind kAfterTable needs this bound moved.
SpoolPayload SpoolPayloadOf(uint16_t type, uint16_t item) {
    switch (type) {
        case spool_type::kHeader:
            return HeaderPayload(item);
        case spool_type::kTableText:
            return item <= spool_text::kAfterTable ? SpoolPayload::text : SpoolPayload::unknown;
        case spool_type::kControl:
            return ControlPayload(item);
        case spool_type::kEnd:
            return item == kSpoolEndItem ? SpoolPayload::none : SpoolPayload::unknown;
        default:
            return SpoolPayload::unknown;
    }
}

// These are sizes on disk, not sizeof values, so padding in a C++ type cannot change them: nine
// doubles of 8 bytes make the matrix 72.
size_t SpoolFixedSize(SpoolPayload payload) {
    switch (payload) {
        case SpoolPayload::int32:
            return 4;
        case SpoolPayload::int32Pair:
            return 8;
        case SpoolPayload::matrix:
            return 72;
        case SpoolPayload::number:
            return 8;
        case SpoolPayload::byte:
            return 1;
        case SpoolPayload::rect:
            return 16;
        default:
            return 0;
    }
}
