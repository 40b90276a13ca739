#pragma once

// The installer's component dialog: the main program to install (ticked and enabled only when
// the medium holds its setup program), Continue, Help (the medium's "ReadMe.txt") and Exit.
// The About box is an item of the system menu.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/ui/CDialog.h"
#include "resources/install/InstallIds.h"

class CInstallDlg : public CDialog {
public:
    enum { IDD = install_ids::kDlgInstall };
    // mediumRoot: the medium's root folder, where Help finds "ReadMe.txt".
    explicit CInstallDlg(std::filesystem::path mediumRoot, CWnd* parent = nullptr);

    // 1 when the main program is to be installed.
    int32_t m_mainProgram = 0;
    // The program's icon (the window's big and small icon).
    uint32_t m_hIcon;

    // What Continue does with the main program ticked: the installation up to its result. The
    // dialog stays on screen, closed to input, until it returns, so that the operator sees the
    // installer at work the whole time.
    void SetContinueAction(std::function<void()> action) { continueAction_ = std::move(action); }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // An item of the system menu: the About box.
    void OnSysCommand(uint32_t commandId, int32_t lParam);

private:
    void OnHelp();

    std::filesystem::path mediumRoot_;
    std::function<void()> continueAction_;
};

// Reads the medium's "ReadMe.txt" for the installer's own window: the bytes with every line
// ending in CR LF. False when it cannot be read or is longer than kMaxReadMeBytes.
inline constexpr uint64_t kMaxReadMeBytes = uint64_t{4} << 20;
bool ReadReadMe(const std::filesystem::path& path, std::string& text);
