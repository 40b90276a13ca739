#pragma once

// Reading one curve block of the job document stream, the counterpart of what
// CurveSerializeCallback writes.
#include <cstdint>

#include "editor/document/JobFileFormat.h"

class CArchive;
class GCurve;

// Reads the rest of a curve block (the archive stands after "Block Curve Begin") into curve,
// up to and including "Block Curve End": "Type", "Closed" (not 0: closed), "Selected" (not 0),
// "CurveNo" and each "Point", appended with GCurve::AddPoint, so that a repeat of the previous
// point is dropped unless the curve's type is 2 at that moment. selected starts false and
// number −1. A point of fewer than four numbers is a format error.
job_file::ReadResult ReadCurveBlock(CArchive& archive, GCurve& curve, bool& selected,
                                    int32_t& number, job_file::FormatErrorAt& error);
