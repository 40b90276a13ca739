#include "editor/shell/JobRecovery.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "resources/editor/EditorIds.h"

namespace fs = std::filesystem;

namespace {

// The recovery copies not yet told, one path a line.
constexpr const char* kRecoveredValue = "RecoveredJobs";
constexpr const char* kRecoveredSection = "Options";
// How many numbered names are tried before a folder counts as full.
constexpr int kNameAttempts = 100;

// The folders a copy may go to, in order: beside the job, the home folder (a job without a
// file has no place of its own, and the jobs folder may be the program's, not the user's).
std::vector<fs::path> CandidateFolders(const CDocument& document) {
    std::vector<fs::path> folders;
    if (!document.GetPathName().empty()) {
        folders.push_back(document.GetPathName().parent_path());
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(home);
    }
    return folders;
}

// The job's name without its extension, as a file name: the file's, else the title's.
std::string BaseName(const CDocument& document) {
    std::string name = document.GetPathName().empty() ? Latin1ToUtf8(document.GetTitle())
                                                      : document.GetPathName().stem().string();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name.empty() || name == "." || name == ".." ? std::string("Job") : name;
}

std::string Extension(const CDocument& document) {
    const std::string extension = document.GetPathName().extension().string();
    return extension.empty() ? std::string(".Vtj") : extension;
}

std::string RecoveredName(const std::string& base, int number, const std::string& extension) {
    const std::string shown = number == 1 ? std::string() : " " + std::to_string(number);
    return base + " (recovered" + shown + ")" + extension;
}

// The base cut (at a character's start) so that even the last numbered name is a legal file
// name: a job named near the limit is still kept, under a shorter name.
std::string FittingBase(std::string base, const std::string& extension) {
    const size_t rest = RecoveredName("", kNameAttempts, extension).size();
    const size_t room = rest < kLongestFileName ? kLongestFileName - rest : 0;
    if (base.size() <= room) {
        return base;
    }
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    base.resize(cut);
    return base.empty() ? std::string("Job") : base;
}

// "Plan (recovered).Vtj", then "Plan (recovered 2).Vtj" and on: the names a copy may take in
// the folder, the first one free at the moment of writing.
std::vector<fs::path> RecoveryNames(const fs::path& folder, const std::string& base,
                                    const std::string& extension) {
    const std::string fitting = FittingBase(base, extension);
    std::vector<fs::path> names;
    for (int i = 1; i <= kNameAttempts; ++i) {
        names.push_back(folder / RecoveredName(fitting, i, extension));
    }
    return names;
}

void NoteForNextStart(const fs::path& copy) {
    std::string noted = ReadRegistryString("", kRecoveredValue, kRecoveredSection);
    if (!noted.empty() && noted.back() != '\n') {
        noted += '\n';
    }
    WriteRegistryString(noted + copy.string() + "\n", kRecoveredValue, kRecoveredSection);
}

}  // namespace

fs::path KeepChangedJob(CDocument& document) {
    if (!document.IsModified()) {
        return {};
    }
    const std::string base = BaseName(document);
    std::string extension = Extension(document);
    if (extension.size() > kLongestFileName / 2) {
        extension = ".Vtj";
    }
    for (const fs::path& folder : CandidateFolders(document)) {
        // The name is claimed as the finished copy takes it: two editors ending at once, or a
        // file another program creates meanwhile, each keep their own.
        std::error_code error;
        const fs::path copy = document.WriteNewCopy(RecoveryNames(folder, base, extension), error);
        if (!copy.empty()) {
            NoteForNextStart(copy);
            return copy;
        }
    }
    std::fprintf(stderr, "Velto: the changed job could not be kept anywhere\n");
    return {};
}

void TellRecoveredJobs() {
    const std::string noted = ReadRegistryString("", kRecoveredValue, kRecoveredSection);
    if (noted.empty()) {
        return;
    }
    // Told once: the value goes first, so a second editor starting now does not tell it again.
    WriteRegistryString("", kRecoveredValue, kRecoveredSection);
    std::string shown;
    size_t start = 0;
    while (start < noted.size()) {
        size_t end = noted.find('\n', start);
        if (end == std::string::npos) {
            end = noted.size();
        }
        if (end > start) {
            shown +=
                (shown.empty() ? "" : "\n") + ui::DisplayPath(noted.substr(start, end - start));
        }
        start = end + 1;
    }
    MessageBoxId(MB_OK | MB_ICONEXCLAMATION, editor_ids::kStrChangesRecovered, shown.c_str());
}
