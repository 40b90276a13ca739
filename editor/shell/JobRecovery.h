#pragma once

// A changed job the editor has to end without asking about (the system ends it, or the desktop
// session ends where nobody may be asked) is never lost silently: it is written as a recovery
// copy beside its file ("Plan (recovered).Vtj"; a job without a file, or one whose folder
// cannot take it, goes to the home folder), and the next start with a display says where it is.
#include <filesystem>

class CDocument;

// Writes the recovery copy when the document has unsaved changes and notes it for the next
// start. Its path; empty when there was nothing to keep or no folder took it (then said on
// standard error, the only place left).
std::filesystem::path KeepChangedJob(CDocument& document);

// Tells, once, of the recovery copies that earlier runs left.
void TellRecoveredJobs();
