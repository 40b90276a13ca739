/*
 * Turns the pairs of one curve block into calls on a GCurve. ReadLevel walks the block and hands
 * each key and value to a handler, which fills the curve or the two output values.
 */
#include "editor/document/CurveBlock.h"

#include <new>

#include "common/geometry/GCurve.h"
#include "platform/ui/CArchive.h"

job_file::ReadResult ReadCurveBlock(CArchive& archive, GCurve& curve, bool& selected,
                                    int32_t& number, job_file::FormatErrorAt& error) {
    using namespace job_file;
    // Set first, because the normal form of the block has neither pair.
    selected = false;
    number = -1;
    LevelReaders readers;
    readers.onValue = [&](const std::string& key, const std::string& value) {
        if (key == kType) {
            curve.SetType(ParseNumber(value));
        } else if (key == kClosed) {
            curve.SetClosed(ParseNumber(value) != 0);
        } else if (key == kSelected) {
            selected = ParseNumber(value) != 0;
        } else if (key == kCurveNo) {
            number = ParseNumber(value);
        } else if (key == kPoint) {
            GPoint point;
            if (!ParsePoint(value, point)) {
                // Keeps an error that was already noted, so the earliest position is the one
                // reported.
                if (!error.found) {
                    error = {true, archive.GetPosition(), key + " " + value};
                }
                return ReadResult::FormatError;
            }
            // A refused point is treated as exhausted memory and leaves by exception, not as a
            // ReadResult.
            if (!curve.AddPoint(point)) {
                throw std::bad_alloc();
            }
        }
        // Unknown keys also end here and are ignored.
        return ReadResult::Complete;
    };
    // A curve holds no blocks: every block inside it is skipped.
    return ReadLevel(archive, BlockEnd(kBlockCurve), readers, error);
}
