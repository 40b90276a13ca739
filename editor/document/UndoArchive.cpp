/*
 * Keeps an undo record's state in a scratch file and puts it back when the record is performed. A
 * constructor hands WriteState a function that fills an archive, so the state is caught at
 * construction, before the command changes the job. Perform hands ReadState a function that reads
 * the same form and returns a cause, empty when all went well. Both bind the archive to the
 * document and hold its undo-stream flag meanwhile. A file serves one read; the destructor removes
 * one that was not read.
 */
#include "editor/document/UndoArchive.h"

#include <istream>
#include <ostream>

#include "common/core/AppUtilities.h"
#include "common/core/Messages.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/CurveBlock.h"
#include "editor/document/CurveSerializeCallback.h"
#include "editor/document/JobFile.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/UndoSwitch.h"
#include "editor/document/ViewHints.h"
#include "platform/files/DescriptorStream.h"
#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/CArchive.h"
#include "platform/ui/Exceptions.h"
#include "resources/editor/EditorIds.h"

namespace {

void updateViews(CorvaneData* data) {
    if (data != nullptr && data->document != nullptr) {
        data->document->UpdateAllViews(nullptr, view_hints::kChanged, nullptr);
    }
}

// The document's undo-stream flag, set while the record's stream is written or read.
class UndoStreamFlag {
public:
    // A document that is missing or of another class gives null here; then no flag is set and the
    // archive gets no document.
    explicit UndoStreamFlag(CorvaneData* data)
        : document_(data != nullptr ? dynamic_cast<CCorvaneDoc*>(data->document) : nullptr) {
        if (document_ != nullptr) {
            // The old value is kept rather than taken to be 0, so that leaving this scope restores
            // what an enclosing one had set.
            before_ = document_->undoStream;
            document_->undoStream = 1;
        }
    }
    ~UndoStreamFlag() {
        if (document_ != nullptr) {
            document_->undoStream = before_;
        }
    }
    UndoStreamFlag(const UndoStreamFlag&) = delete;
    UndoStreamFlag& operator=(const UndoStreamFlag&) = delete;

    CDocument* Document() const { return document_; }

private:
    CCorvaneDoc* document_;
    uint8_t before_ = 0;
};

std::string causeOf(const std::error_code& error) {
    CFileException* exception = NewFileException(error, {});
    std::string cause = FileExceptionText(exception);
    exception->Delete();
    return cause;
}

std::string endOfFileText() {
    CFileException exception(CFileException::endOfFile);
    return FileExceptionText(exception);
}

}  // namespace

UndoArchive::UndoArchive(CorvaneData* data, uint32_t commandId) : Undo(data, commandId) {}

UndoArchive::~UndoArchive() {
    if (!fileName.empty()) {
        RemoveUndoFile(fileName);
    }
}

void UndoArchive::WriteState(const std::function<void(CArchive&)>& write) {
    if (DisableUndo) {
        return;  // the record is discarded as soon as it is pushed
    }
    // Still off the stack, the record is numbered by the count of those on it: with three records
    // there, its file is File_3.undo.
    fileName = UndoFileName(static_cast<int32_t>(UndoCount()));
    std::error_code error;
    FileDescriptor file = CreateUndoFile(fileName, filePath, error);
    if (file.IsOpen()) {
        DescriptorOutputBuffer buffer(file);
        std::ostream out(&buffer);
        try {
            UndoStreamFlag flag(data);
            CArchive archive(out, filePath.string());
            archive.m_pDocument = flag.Document();
            write(archive);
            archive.Flush();
        } catch (CException* exception) {
            // An error noted by the buffer is more exact and replaces this one below; the general
            // I/O error covers an exception the buffer knows nothing of.
            exception->Delete();
            if (!buffer.Error()) {
                error = std::make_error_code(std::errc::io_error);
            }
        } catch (...) {
            RemoveUndoFile(fileName);
            fileName.clear();
            throw;
        }
        if (buffer.Error()) {
            error = buffer.Error();
        }
        std::error_code closeError;
        // Closing can bring up a write error not reported before, so it counts as a failure too,
        // but an earlier error keeps precedence.
        if (!file.Close(closeError) && !error) {
            error = closeError;
        }
    }
    if (!error) {
        return;
    }
    RemoveUndoFile(fileName);
    // The throw below leaves a derived constructor when the UndoArchive part is complete, so
    // ~UndoArchive still runs; the empty name keeps it from removing the file a second time.
    // filePath stays set for the message.
    fileName.clear();
    MessageBoxId(0, editor_ids::kStrUndoFileNotWritten, Utf8ToCodePage(filePath.string()).c_str(),
                 causeOf(error).c_str());
    throw new CUserException;
}

bool UndoArchive::ReadState(const std::function<std::string(CArchive&)>& read) {
    if (DisableUndo || fileName.empty()) {
        return false;
    }
    std::error_code error;
    std::string cause;
    FileDescriptor file = OpenUndoFile(fileName, error);
    if (!file.IsOpen()) {
        cause = causeOf(error);
    } else {
        DescriptorInputBuffer buffer(file.Get());
        std::istream in(&buffer);
        try {
            UndoStreamFlag flag(data);
            CArchive archive(in, filePath.string());
            archive.m_pDocument = flag.Document();
            cause = read(archive);
        } catch (CArchiveException* exception) {
            cause = endOfFileText();
            exception->Delete();
        }
        // A read error may look like a mere early end to the archive, so the buffer's own error
        // replaces the cause found so far.
        if (buffer.Error()) {
            cause = causeOf(buffer.Error());
        }
    }
    file.Reset();
    RemoveUndoFile(fileName);
    fileName.clear();
    if (cause.empty()) {
        return true;
    }
    MessageBoxId(0, editor_ids::kStrUndoFileNotRead, Utf8ToCodePage(filePath.string()).c_str(),
                 cause.c_str());
    return false;
}

UndoCurve::UndoCurve(CorvaneData* data, uint32_t commandId, uint32_t curveNoValue)
    : UndoArchive(data, commandId), curveNo(curveNoValue) {
    GCurveTree* node = data->layers.FindCurveById(curveNo);
    if (node == nullptr || node->curve == nullptr) {
        return;  // nothing to keep: performing it restores nothing
    }
    WriteState([&](CArchive& archive) {
        CurveSerializeCallback writer(
            archive, [data](uint32_t number) { return data->IsCurveSelected(number); });
        writer.Visit(node, 0);
    });
}

void UndoCurve::Perform() {
    // The file is read into a spare curve first, so that damaged or short data leaves the job's
    // curve untouched.
    GCurve stored(GCurve::kTypeTyped, true);
    const bool read = ReadState([&](CArchive& archive) -> std::string {
        std::string begin;
        archive >> begin;
        bool selected = false;
        int32_t number = -1;
        job_file::FormatErrorAt error;
        // The begin text must match before the block is read. ReadCurveBlock also fills selected
        // and number, but neither is applied: the curve is found through curveNo.
        if (begin != job_file::BlockBegin(job_file::kBlockCurve) ||
            ReadCurveBlock(archive, stored, selected, number, error) !=
                job_file::ReadResult::Complete) {
            return LoadResString(editor_ids::kStrFormatError);
        }
        return {};
    });
    GCurveTree* node = read ? data->layers.FindCurveById(curveNo) : nullptr;
    if (node != nullptr && node->curve != nullptr) {
        GCurve& curve = *node->curve;
        while (curve.GetCount() > 0) {
            // Points go from the end, so three points are deleted as 2, 1, 0. The GCurve object
            // itself stays, and with it its place in the tree.
            curve.DeletePoint(static_cast<int32_t>(curve.GetCount()) - 1);
        }
        curve.SetType(stored.GetType());
        curve.SetClosed(stored.IsClosed());
        curve.AppendPoints(stored, true);
    }
    updateViews(data);
}

UndoAll::UndoAll(CorvaneData* data, uint32_t commandId) : UndoArchive(data, commandId) {
    WriteState([data](CArchive& archive) { WriteJob(archive, *data, JobForm::Undo); });
}

void UndoAll::Perform() {
    const bool read = ReadState([&](CArchive& archive) -> std::string {
        const JobReadStatus status = ReadJob(archive, *data, JobForm::Undo);
        switch (status.outcome) {
            case JobReadOutcome::Complete:
                return {};
            case JobReadOutcome::FormatError:
                return LoadResString(editor_ids::kStrFormatError);
            case JobReadOutcome::EarlyEnd:
            case JobReadOutcome::BadLength:
                break;
        }
        return endOfFileText();
    });
    if (read) {
        FinishJobRead(*data);
    }
    // The chained record undoes the step before this one; after a failed read (the user was
    // told nothing was undone) performing it would undo that earlier step alone.
    if (read && chain != 0) {
        // PerformUndo took this record off before performing it, so this call reaches the one
        // below; if that is an UndoAll with chain set, the chain goes on.
        PerformUndo(true);
    }
    updateViews(data);
}
