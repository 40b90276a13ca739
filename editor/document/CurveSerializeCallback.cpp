/*
 * Writes each visited curve as one block of key and value pairs. Visit writes the opening and the
 * curve's properties, lets the base class walk the points, which come back through VisitPoint, and
 * then closes the block.
 */
#include "editor/document/CurveSerializeCallback.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/JobFileFormat.h"
#include "platform/ui/CArchive.h"

CurveSerializeCallback::CurveSerializeCallback(CArchive& archiveValue,
                                               std::function<bool(uint32_t)> isSelected)
    : GRunThroughCallback(true), archive(archiveValue), isSelected_(std::move(isSelected)) {}

bool CurveSerializeCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->curve == nullptr) {
        return true;
    }
    const GCurve& curve = *node->curve;
    archive << job_file::BlockBegin(job_file::kBlockCurve);
    job_file::WritePair(archive, job_file::kType, job_file::FormatNumber(curve.GetType()));
    job_file::WritePair(archive, job_file::kClosed, curve.IsClosed() ? "1" : "0");
    // An empty function tests false, which selects the normal form.
    if (isSelected_) {
        job_file::WritePair(archive, job_file::kSelected, isSelected_(node->id) ? "1" : "0");
        job_file::WritePair(archive, job_file::kCurveNo,
                            job_file::FormatNumber(static_cast<int32_t>(node->id)));
    }
    // Must stay between the properties and the block's end: ReadCurveBlock applies pairs in order,
    // and AddPoint depends on the type already set.
    GRunThroughCallback::Visit(node, depth);  // the points, through VisitPoint
    archive << job_file::BlockEnd(job_file::kBlockCurve);
    return true;
}

bool CurveSerializeCallback::VisitPoint(GPoint* point) {
    job_file::WritePair(archive, job_file::kPoint, job_file::FormatPoint(*point));
    return true;
}
