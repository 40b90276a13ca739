#pragma once

// The job editor's command line: the framework's switches, and what to do with the one file
// named on it: open it as a job (the shell command becomes FileOpen), run it as a command
// script, import it as a drawing, or, for a file of any other kind, tell why it was not taken.
//
// A Linux path begins with "/" as a switch does. A parameter is a switch only when it is
// "-word" or "/word" and the word is one of the framework's switches (Embedding, Automation,
// Register, Unregister, p, pt, dde; any letter case); anything else is a file name.
#include <cstdint>
#include <string>
#include <vector>

class CQuilloCommandLineInfo {
public:
    // The framework's shell commands.
    enum ShellCommand : int32_t {
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,
        FilePrintTo = 3,
        FileDDE = 4,
        AppRegister = 5,
        AppUnregister = 6,
        FileNothing = 7,
    };
    // What start-up does with the file once the main window exists.
    enum FileKind : int32_t { kNothing = 0, kScript = 1, kDxf = 2, kPostScript = 3, kHpgl = 4 };

    // One parameter of the command line (without its switch mark when isFlag), the last one
    // with isLast. The file tests run on the last parameter; a file that cannot be read, or
    // one of no kind taken here, is shown (message 1062 with the file and the cause) and
    // start-up goes on with a new job.
    void ParseParam(const std::string& parameter, bool isFlag, bool isLast);

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    int32_t m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    int32_t fileKind = kNothing;
    // The message shown for a file that could not be read (empty when none was).
    std::string readError;

private:
    void ParseFlag(const std::string& word);
    void ParseFileParam(const std::string& parameter);
    void ClassifyFile();
};

// Whether the parameter is one of the framework's switches; word receives it without its mark.
bool IsFrameworkSwitch(const std::string& parameter, std::string& word);

// Whether the command line asks for the usage text: "--help" or "-h" first, when no file of
// that name is there.
bool IsHelpRequest(const std::vector<std::string>& parameters);

// Parses the parameters (the program itself left out) into info, each as a switch or a name.
void ParseCommandLine(CQuilloCommandLineInfo& info, const std::vector<std::string>& parameters);

// The extension tests of the file kinds, with the leading point and in any letter case.
bool IsJobExtension(const std::string& extension);
bool IsDxfExtension(const std::string& extension);
