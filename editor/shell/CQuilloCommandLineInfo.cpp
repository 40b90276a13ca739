#include "editor/shell/CQuilloCommandLineInfo.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/core/AppUtilities.h"
#include "common/core/FileKinds.h"
#include "common/core/Messages.h"
#include "common/core/TextCompare.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"

namespace {

// A name typed relative to the shell's folder means that folder's file. The import command and
// the converters make other folders current before they open it, so the name is made whole at
// once, while the shell's folder is still the current one.
std::string AbsoluteFileName(const std::string& name) {
    if (name.empty()) {
        return name;
    }
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(name, error);
    return error ? name : whole.string();
}

// The number shown for a failure that is no file error.
constexpr int32_t kUnknownErrorCode = 9999;

constexpr const char* kSwitchWords[] = {"Embedding", "Automation", "Register", "Unregister",
                                        "p",         "pt",         "dde"};

std::string UnknownErrorText() {
    char text[64];
    std::snprintf(text, sizeof text, LoadResString(editor_ids::kStrUnknownError).c_str(),
                  kUnknownErrorCode);
    return text;
}

}  // namespace

bool IsJobExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, ".Vtj") || EqualsIgnoringCase(extension, ".Prm");
}

bool IsDxfExtension(const std::string& extension) {
    return EqualsIgnoringCase(extension, ".Dxf");
}

bool IsFrameworkSwitch(const std::string& parameter, std::string& word) {
    if (parameter.size() < 2 || (parameter[0] != '/' && parameter[0] != '-')) {
        return false;
    }
    const std::string rest = parameter.substr(1);
    for (const char* known : kSwitchWords) {
        if (EqualsIgnoringCase(rest, known)) {
            word = rest;
            return true;
        }
    }
    return false;
}

bool IsHelpRequest(const std::vector<std::string>& parameters) {
    if (parameters.empty() || (parameters[0] != "--help" && parameters[0] != "-h")) {
        return false;
    }
    std::error_code error;
    return !std::filesystem::exists(parameters[0], error);
}

void ParseCommandLine(CQuilloCommandLineInfo& info, const std::vector<std::string>& parameters) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        std::string word;
        const bool isFlag = IsFrameworkSwitch(parameters[i], word);
        info.ParseParam(isFlag ? word : parameters[i], isFlag, i + 1 == parameters.size());
    }
}

void CQuilloCommandLineInfo::ParseParam(const std::string& parameter, bool isFlag, bool isLast) {
    if (isFlag) {
        ParseFlag(parameter);
    } else {
        ParseFileParam(parameter);
    }
    if (!isLast) {
        return;
    }
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) {
        ClassifyFile();
    }
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void CQuilloCommandLineInfo::ParseFlag(const std::string& word) {
    if (EqualsIgnoringCase(word, "Embedding")) {
        m_bRunEmbedded = true;
    } else if (EqualsIgnoringCase(word, "Automation")) {
        m_bRunAutomated = true;
    } else if (EqualsIgnoringCase(word, "Register")) {
        m_nShellCommand = AppRegister;
    } else if (EqualsIgnoringCase(word, "Unregister")) {
        m_nShellCommand = AppUnregister;
    } else if (EqualsIgnoringCase(word, "pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (EqualsIgnoringCase(word, "p")) {
        m_nShellCommand = FilePrint;
    } else if (EqualsIgnoringCase(word, "dde")) {
        m_nShellCommand = FileDDE;
    }
}

void CQuilloCommandLineInfo::ParseFileParam(const std::string& parameter) {
    if (m_strFileName.empty()) {
        m_strFileName = AbsoluteFileName(parameter);
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = parameter;
    }
}

void CQuilloCommandLineInfo::ClassifyFile() {
    const std::filesystem::path path(m_strFileName);
    const std::string extension = path.extension().string();
    try {
        if (IsScriptFile(path)) {
            fileKind = kScript;
            return;
        }
        if (IsPostScriptFile(path)) {
            fileKind = kPostScript;
            return;
        }
        if (!IsJobExtension(extension)) {
            if (IsDxfExtension(extension)) {
                fileKind = kDxf;
                return;
            }
            if (IsHpglExtension(extension)) {
                fileKind = kHpgl;
                return;
            }
            // A bitmap, a GDC drawing or any other file: the user asked for it and must hear
            // why nothing happened, and where it can be taken in.
            readError = LoadResString(editor_ids::kStrNotOpenedFromCommandLine);
        } else if (IsJobFile(path)) {
            m_nShellCommand = FileOpen;
            return;
        } else {
            // Named as a job but empty or damaged from its first bytes: the user asked for a
            // job and must hear that it cannot be read, not see an empty window.
            ui::FindString(ui::kStringUnexpectedFileFormat, readError);
        }
    } catch (CFileException* exception) {
        readError = FileExceptionText(exception);
        exception->Delete();
    } catch (CException* exception) {
        readError = UnknownErrorText();
        exception->Delete();
    }
    fileKind = kNothing;
    AfxMessageBox(
        LoadResString(editor_ids::kStrErrorReading) + ui::DisplayPath(path) + "\"\n" + readError,
        MB_ICONEXCLAMATION);
}
