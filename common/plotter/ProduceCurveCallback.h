#pragma once

// The base of the spool writers: a curve visitor that owns the open spool file, writes record
// heads and string records, and can walk a curve as pen moves (transformed, rounded, with
// hooks a subclass overrides). The spool file is a new, uniquely named "200….tmp" file in the
// temporary folder; the production program deletes it when it has played it.
//
// A spool file that was opened but never closed successfully is incomplete: the callback
// deletes it when it is destroyed, so a cut-short job can never reach the table.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GVector.h"
#include "platform/files/FileDescriptor.h"

class SpoolRecordWriter;
class SpoolSink;

class ProduceCurveCallback : public GCurveCallback {
public:
    ProduceCurveCallback(bool ignoreTypesValue, double segLengthValue, double toleranceValue,
                         const GMatrix* matrixValue);
    // Closes a file still open; deletes the file unless CloseJob succeeded.
    ~ProduceCurveCallback() override;
    ProduceCurveCallback(const ProduceCurveCallback&) = delete;
    ProduceCurveCallback& operator=(const ProduceCurveCallback&) = delete;

    // Walks the curve as moves: BeginCurve, MoveTo and LineTo (and ArcMove for arcs), a
    // closing LineTo back to the first point of a closed curve, EndCurve.
    bool Visit(GCurveTree* node, int32_t depth) override;
    // Transforms and rounds the point; the first of a curve is a MoveTo, later ones a LineTo
    // when they differ from the last.
    bool Point(const GVector& p, int32_t kind) override;
    // An arc move about the transformed centre, when the subclass takes arcs whole.
    bool ArcAround(const GVector& centre, const GVector& end, double sweep) override;

    // Creates the spool file in the temporary folder. Messages: "Unable to find temp directory
    // for spool file", "Unable to find create spool file". True when the file is open.
    virtual bool OpenJob();
    // Closes the file; false (after "Error %d writing "%s":\n%s") when its bytes may not all
    // have arrived.
    virtual bool CloseJob();
    // Closes the file if still open and deletes it: for a job that must not be played after
    // all (the production program could not be started).
    void DiscardJob();

    // Pen-move hooks; the defaults do nothing and return true.
    virtual bool BeginCurve(GCurveTree* node) { return true; }
    virtual bool EndCurve(GCurveTree* node) { return true; }
    virtual bool MoveTo(int32_t x, int32_t y) { return true; }
    virtual bool LineTo(int32_t x, int32_t y) { return true; }
    virtual bool ArcMove(const GIntPoint& centre, const GIntPoint& end, double sweep) {
        return true;
    }
    virtual void Text(std::string text) {}

    // The head of a record: key type << 16 | (item & 0xFFFF), then the length.
    virtual void WriteRecordHeader(int32_t type, int32_t item, int32_t length);
    // Nothing for an empty text; else the head and the text's bytes.
    virtual void WriteStringRecord(int32_t type, int32_t item, std::string text);

    // The spool file's full path; empty before OpenJob and after DiscardJob.
    const std::filesystem::path& GetJobPath() const { return jobPath_; }
    bool IsOpen() const { return writer_ != nullptr; }

protected:
    // The sink the file's bytes go to; tests put a failing one in between.
    virtual std::unique_ptr<SpoolSink> CreateSink(FileDescriptor file);
    // The writer of the open file; none while closed.
    SpoolRecordWriter* Writer() const { return writer_.get(); }
    // Flushes the writer; false after any write failure. The first failure of a job shows
    // "Error %d writing "%s":\n%s", later ones stay silent.
    bool FinishStep();
    // Shows the write-error message for the errno value, once per job.
    void ReportWriteError(int osError);

    int32_t pointCount = 0;
    GIntPoint lastPoint;
    GVector firstPoint{-1.0, -1.0};

private:
    void CloseFile();

    std::filesystem::path jobPath_;
    std::unique_ptr<SpoolSink> sink_;
    std::unique_ptr<SpoolRecordWriter> writer_;
    bool created_ = false;    // a file of ours exists at jobPath_
    bool completed_ = false;  // CloseJob succeeded: the file is the production program's
    bool errorShown_ = false;
};
