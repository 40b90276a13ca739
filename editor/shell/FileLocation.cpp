/*
 * Lets the user edit the default folders and the apply mode kept in the registry. The constructor
 * loads the members, DoDataExchange moves them between members and controls in both directions,
 * and OnOK stores them once the dialog has really ended with OK. Each browse button goes through
 * BrowseFor, which changes a member and its control but not the registry.
 */
#include "editor/shell/FileLocation.h"

#include "common/core/DefaultDirectories.h"
#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "editor/document/CBrowseForFolder.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

namespace {

// The constructor and OnOK share this section and the same value names; a name changed in one
// place only would make the stored setting seem lost.
constexpr const char* kDirectorySection = "Directory";

}  // namespace

FileLocation::FileLocation(CWnd* parent) : CDialog(IDD, parent) {
    const std::string programFolder = GetProgramDirectory();
    m_jobsFolder = ReadRegistryString(programFolder, "JobDefault", kDirectorySection);
    m_importFolder = ReadRegistryString(programFolder, "ImportDefault", kDirectorySection);
    m_toolsFolder = ReadRegistryString(programFolder, "ToolDefault", kDirectorySection);
    m_prodOptionsFolder = ReadRegistryString(programFolder, "ProdOptionDefault", kDirectorySection);
    m_applyDefault = ReadRegistryInt(1, "ApplyDefault", kDirectorySection);
    // The handlers capture this and pass the member by reference, so BrowseFor changes the field
    // itself.
    MapCommand(kCtlFileLocationBrowseJobs,
               [this] { BrowseFor(m_jobsFolder, kStrBrowseJobFolder); });
    MapCommand(kCtlFileLocationBrowseImport,
               [this] { BrowseFor(m_importFolder, kStrBrowseImportFolder); });
    MapCommand(kCtlFileLocationBrowseTools,
               [this] { BrowseFor(m_toolsFolder, kStrBrowseToolFolder); });
    MapCommand(kCtlFileLocationBrowseProdOptions,
               [this] { BrowseFor(m_prodOptionsFolder, kStrBrowseProdOptionFolder); });
}

void FileLocation::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlFileLocationJobs, m_jobsFolder);
    DDX_Text(dx, kCtlFileLocationImport, m_importFolder);
    DDX_Text(dx, kCtlFileLocationTools, m_toolsFolder);
    DDX_Text(dx, kCtlFileLocationProdOptions, m_prodOptionsFolder);
    // The control named here begins the radio group, so the member holds the zero-based position
    // of the chosen button.
    DDX_Radio(dx, kCtlFileLocationApplyOnLeaving, m_applyDefault);
}

void FileLocation::BrowseFor(std::string& folder, uint32_t titleId) {
    // Typed text is fetched first, because the refresh at the end rewrites the controls from the
    // members and would otherwise discard edits in the other fields.
    if (!UpdateData(true)) {
        return;
    }
    CSBDestination browser(this, LoadResString(titleId));
    browser.SetFlags(ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText |
                     ui::kBrowseNewDialogStyle);
    if (!folder.empty()) {
        browser.SetInitialFolder(folder);
    }
    if (browser.SelectFolder()) {
        folder = browser.GetSelectedFolder();
    }
    UpdateData(false);
}

void FileLocation::OnOK() {
    CDialog::OnOK();
    // The base class may leave the dialog open; nothing is stored until it has ended with IDOK.
    if (GetResult() != IDOK || !IsEnded()) {
        return;
    }
    WriteRegistryString(m_jobsFolder, "JobDefault", kDirectorySection);
    WriteRegistryString(m_importFolder, "ImportDefault", kDirectorySection);
    WriteRegistryString(m_toolsFolder, "ToolDefault", kDirectorySection);
    WriteRegistryString(m_prodOptionsFolder, "ProdOptionDefault", kDirectorySection);
    WriteRegistryInt(m_applyDefault, "ApplyDefault", kDirectorySection);
    // Runs after the writes, so the new defaults are already stored when they are applied.
    ApplyDefaultDirectories(0);
}
