#pragma once

// Job documents (".Vtj"), job templates (".prm") and undo files: the whole job written as the
// job document stream, and read back. Reading never shows anything: it reads into a separate
// job and says how it went, and only then does the current job change, so a damaged or cut
// file can never leave half a job behind. CorvaneData::Serialize and the document add the
// messages and the view updates.
#include <cstdint>
#include <string>
#include <string_view>

class CArchive;
class CorvaneData;

// The normal form, or the undo form that also carries each curve's number and selection.
enum class JobForm : int32_t { Normal = 0, Undo = 1 };

enum class JobReadOutcome : int32_t {
    Complete = 0,     // read up to "Data End": the job took it over
    FormatError = 1,  // a bad block marker or point (message 1053)
    EarlyEnd = 2,     // the data ended before "Data End", or a length ran past its end
    BadLength = 3,    // a 64-bit length above 2147483647, or another archive error
};

struct JobReadStatus {
    JobReadOutcome outcome = JobReadOutcome::Complete;
    uint64_t offset = 0;  // bytes read when the reader stopped
    std::string entry;    // the entry that was wrong (format errors)
    // Whether the job took over what was read: always when complete; after a format error
    // only in the normal form when not merging (the job is then what was read before it).
    bool applied = false;
};

// Writes the job: the work area, the layers with their parameters, and their curves unless
// the job is a template (the undo form always carries the curves).
void WriteJob(CArchive& archive, const CorvaneData& data, JobForm form);

// Reads a job stream into a separate job and hands it to data as JobReadStatus::applied says:
// it replaces the layers and work area, or with data.merging joins the layers. In the undo
// form the curves keep their stored numbers and selection. Never shows anything; an archive
// error is returned, not thrown.
JobReadStatus ReadJob(CArchive& archive, CorvaneData& data, JobForm form);
// The same from bytes in memory.
JobReadStatus ReadJobFromBytes(std::string_view bytes, CorvaneData& data, JobForm form);

// What follows a complete read: the production manager's remembered placement is reset and
// the views are told to fit the work area at the next layout (hint 202).
void FinishJobRead(CorvaneData& data);

// The job through the archive in the form it carries (FormOf): written, or read and then
// reported as the document expects it: a complete read finished (FinishJobRead), a format
// error shown with message 1053, an early end or broken length thrown as the archive's error
// (the open then fails with "Unexpected file format."). Returns how the read went.
JobReadStatus SerializeJob(CArchive& archive, CorvaneData& data);

// The form an archive carries: the undo form while its document is the job document with its
// undo-stream flag set, else the normal form.
JobForm FormOf(const CArchive& archive);
