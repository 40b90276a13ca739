#include "install/core/CInstallDlg.h"

#include <string>
#include <system_error>
#include <utility>

#include "common/core/Messages.h"
#include "install/core/CAboutDlg.h"
#include "install/core/ReadMeDlg.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/InputFile.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/SystemMenu.h"

using namespace install_ids;

CInstallDlg::CInstallDlg(std::filesystem::path mediumRoot, CWnd* parent)
    : CDialog(IDD, parent), m_hIcon(kIconInstall), mediumRoot_(std::move(mediumRoot)) {
    MapCommand(kCtlHelp, [this] { OnHelp(); });
}

void CInstallDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kCtlMainProgram, m_mainProgram);
}

bool CInstallDlg::OnInitDialog() {
    // The About box's item goes on the system menu (where a host offers one).
    std::string about;
    if (ui::FindString(kStrAboutInstall, about) && !about.empty()) {
        if (CMenu* menu = ui::GetSystemMenu(*this, false)) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, kCmdAboutInstall, about);
        }
    }
    ui::SetSystemCommandHandler(*this, [this](uint32_t command) { OnSysCommand(command, 0); });
    // Without the setup program there is nothing to tick.
    if (CWnd* box = GetDlgItem(kCtlMainProgram)) {
        box->EnableWindow(m_mainProgram != 0);
    }
    return CDialog::OnInitDialog();
}

void CInstallDlg::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    if (m_mainProgram != 0 && continueAction_) {
        EnableWindow(false);
        continueAction_();
        EnableWindow(true);
    }
    EndDialog(IDOK);
}

void CInstallDlg::OnSysCommand(uint32_t commandId, int32_t lParam) {
    if (commandId == kCmdAboutInstall) {
        CAboutDlg about(this);
        about.DoModal();
    }
}

namespace {

// The read-me in a window of the installer's own, or why it cannot be shown.
void ShowReadMe(const std::filesystem::path& readMe) {
    std::string text;
    if (!ReadReadMe(readMe, text)) {
        MessageBoxId(0, kStrReadMeNotOpened, ui::DisplayPath(readMe).c_str());
        return;
    }
    ReadMeDlg window(std::move(text));
    window.DoModal();
}

}  // namespace

void CInstallDlg::OnHelp() {
    const std::filesystem::path readMe = mediumRoot_ / "ReadMe.txt";
    // The viewer may stay open while the installer goes on; its opener's answer comes later.
    // Where no program opens text files, the installer shows the file itself.
    const auto tell = [readMe](ShellOpenResult result) {
        if (result != ShellOpenResult::opened) {
            ShowReadMe(readMe);
        }
    };
    std::error_code error;
    if (OpenWithDefaultProgram(readMe.string(), error, tell) != ShellOpenResult::opened) {
        tell(ShellOpenResult::failed);
    }
}

bool ReadReadMe(const std::filesystem::path& path, std::string& text) {
    text.clear();
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (error || !IsRegularInputFile(file)) {
        return false;
    }
    const uint64_t length = InputFileLength(file, error);
    if (error || length > kMaxReadMeBytes) {
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    if (ReadInputFile(file, bytes.data(), bytes.size(), error) != bytes.size() || error) {
        return false;
    }
    // The field shows lines that end in CR LF.
    text.reserve(bytes.size() + bytes.size() / 32);
    for (char c : bytes) {
        if (c == '\n' && (text.empty() || text.back() != '\r')) {
            text += '\r';
        }
        text += c;
    }
    return true;
}
