/*
 * Carries out editor commands around production, statistics, help and the web page. The statistics
 * command is a loop: the log is read and given uniform line ends, shown, and on OK refreshed by a
 * production run under FakeProductionGuard, then read again. That guard and ResetLeftoverFake work
 * on one setting shared with other running editors. Documents and pages are handed to the
 * desktop's default program.
 */
#include "editor/shell/ProductionCommands.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/core/FileUtilities.h"
#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/dialogs/ShowTextDlg.h"
#include "editor/document/CorvaneData.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/options/ProductionProgram.h"
#include "platform/files/InputFile.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Constants.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace {

// The installation's locator (section Production, value Locator) that has a camera image.
constexpr int32_t kCameraLocatorKind = 2;

// The Help menu: the sixth pop-up of the main menu.
constexpr int32_t kHelpMenuPosition = 5;
constexpr const char* kOptionsSection = "Options";
constexpr const char* kDefaultPdfReaderPage = "https://www.qax.example/pdf-reader";

}  // namespace

void RunProductionMode(const std::string& programFolder, const std::string& mode) {
    // Started from its arguments, so that a program folder with blanks in its path works.
    StartProductionProgram(programFolder, {mode}, true);
}

void CheckRegmark(const std::string& programFolder) {
    if (ReadSetting(shared_settings::kLocator) != kCameraLocatorKind) {
        AfxMessageBox(LoadResString(editor_ids::kStrNoCameraLocator), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    RunProductionMode(programFolder, "/TEST");
}

// Turns each kind of line end into CR LF: "a\nb\rc\r\nd" becomes "a\r\nb\r\nc\r\nd". A CR takes a
// directly following LF with it, so an existing pair is not doubled.
std::string WithCrLfLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

// Returns false only when the log cannot be opened, and then leaves text untouched; an empty log
// succeeds with empty text.
bool ReadStatisticsLog(const std::string& path, std::string& text) {
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!file.IsOpen()) {
        return false;
    }
    // A huge log is never read whole: only its end, which holds the last production.
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(path, sizeError);
    // After the seek the text may begin in the middle of a line. When the size cannot be found,
    // reading starts at the beginning of the file.
    if (!sizeError && size > kStatisticsReadLimit) {
        ::lseek(file.Get(), static_cast<off_t>(size - kStatisticsReadLimit), SEEK_SET);
    }
    std::string content;
    char buffer[1024];
    while (content.size() < kStatisticsReadLimit) {
        // The last request shrinks to the room left, so content never exceeds the limit even if
        // the log grows while it is read.
        const size_t wanted = std::min(sizeof buffer, kStatisticsReadLimit - content.size());
        const size_t got = ReadInputFile(file, buffer, wanted, error);
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
    }
    // Text from the first NUL on is dropped.
    const size_t nul = content.find('\0');
    if (nul != std::string::npos) {
        content.resize(nul);
    }
    text = WithCrLfLineEnds(content);
    return true;
}

FakeProductionGuard::FakeProductionGuard() {
    WriteSetting(shared_settings::kFake, 1);
}

// Writes 0 rather than the earlier value, so guards must not be nested: the inner one would end
// the outer one's effect.
FakeProductionGuard::~FakeProductionGuard() {
    try {
        WriteSetting(shared_settings::kFake, 0);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor must not throw
    }
}

// A run that ended before its guard could clear the setting leaves it at 1. It is cleared only
// when no other editor runs, since it might belong to a production in progress there.
void ResetLeftoverFake(size_t otherEditors) {
    if (otherEditors == 0 && ReadSetting(shared_settings::kFake) != 0) {
        WriteSetting(shared_settings::kFake, 0);
    }
}

void ShowStatistics(CorvaneData& data, const std::string& programFolder, CWnd* owner) {
    // The name is appended directly, so programFolder has to end with a separator.
    const std::string path = programFolder + "Statistics.log";
    for (;;) {
        std::string text;
        if (!ReadStatisticsLog(path, text)) {
            AfxMessageBox(LoadResString(editor_ids::kStrNoStatisticsFound),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        ShowTextDlg dialog(LoadResString(editor_ids::kStrStatisticsCaption), owner);
        dialog.m_text = text;
        if (dialog.DoModal() != IDOK) {
            return;
        }
        // Lives until the end of this pass, so the setting is back at 0 before the log is read and
        // shown again. When CheckLayerTools fails, nothing is produced and the next pass shows the
        // log as it stands.
        FakeProductionGuard fake;
        if (data.CheckLayerTools(false)) {
            ProdDlg::Produce(&data, true, true, programFolder);
        }
    }
}

std::string HelpPagesPath(const std::string& programFolder) {
    std::string relative = LoadResString(editor_ids::kStrHelpFile);
    // The resource text may separate folders with backslashes, which are no separators here: "a\b"
    // becomes "a/b".
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    return programFolder + relative;
}

bool HelpPagesExist(const std::string& programFolder) {
    return FileExists(HelpPagesPath(programFolder));
}

void OpenHelpPages(const std::string& programFolder) {
    // The reader may stay open for as long as the user reads: the editor goes on meanwhile and
    // hears the opener's answer when it ends. Only a missing reader is told.
    std::error_code error;
    // The callback captures nothing because it can run after this function has returned, when
    // programFolder may be gone.
    OpenWithDefaultProgram(HelpPagesPath(programFolder), error, [](ShellOpenResult result) {
        if (result != ShellOpenResult::noAssociation) {
            return;
        }
        if (AfxMessageBox(LoadResString(editor_ids::kStrNoPdfReader),
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            std::error_code ignored;
            // Opened without a callback, so a failure here does not bring up the question again.
            OpenWithDefaultProgram(
                ReadRegistryString(kDefaultPdfReaderPage, "PdfReaderPage", kOptionsSection),
                ignored);
        }
    });
}

std::string WebAddress() {
    return ReadRegistryString(resources::kDefaultWebAddress, "WebAddress", kOptionsSection);
}

// Takes the address from the text of the Help menu's web page item, so changing that text changes
// the page opened. Without a menu or the item nothing happens.
void OpenWebPage(CWnd& frame) {
    CMenu* menu = frame.GetMenu();
    CMenu* help = menu != nullptr ? menu->GetSubMenu(kHelpMenuPosition) : nullptr;
    std::string text;
    // At least two characters are required, so one is still left after a leading "&" is removed:
    // "&a" gives "a", while "&" alone stops here.
    if (help == nullptr || help->GetMenuString(editor_ids::kCmdWebPage, text, MF_BYCOMMAND) < 2) {
        return;
    }
    if (text.front() == '&') {
        text.erase(0, 1);
    }
    std::error_code error;
    OpenWithDefaultProgram("http://" + text, error);
}
