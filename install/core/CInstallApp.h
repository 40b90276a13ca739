#pragma once

// Install, the installer: started from the installation medium, it offers the main program,
// runs the medium's setup program for it, waits until that setup has recorded the installation
// folder (the setting ProgramPath) and copies the medium's "Extra" folder into it. Everything
// happens in the start-up; the program then ends.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/core/SharedSettings.h"

// How a run ended: the program's exit status.
enum class InstallExitCode : int32_t {
    success = 0,         // installed and copied, or left with Exit (nothing done)
    failed = 1,          // nothing was copied: setup not started, no or a refused folder
    incomplete = 2,      // the copy of "Extra" ended early
    settingsFailed = 5,  // the settings store cannot be used
};

// The installation folder, ending with "/": recorded by the medium's setup program once the
// programs are in place, read and cleared by Install, cleared again by Uninstall.
inline constexpr SharedStringSetting kProgramPath{"", "ProgramPath", ""};

// The medium's setup program, relative to the medium's root: the part before the first blank
// names the file, any words after it are its arguments.
inline constexpr const char* kMainSetupCommand = "Velto/Setup";
// How long the installer still waits for the installation folder once the setup program has
// ended (a program it started may still write it).
inline constexpr std::chrono::milliseconds kFolderGraceTime{10000};

class CInstallApp {
public:
    // Names the running program ("Install", the caption of its message boxes).
    CInstallApp();

    // The whole run from the medium whose root folder is given (an absolute path). Returns
    // false: the program ends when it returns.
    bool InitInstance(const std::filesystem::path& mediumRoot);
    int32_t GetExitCode() const { return static_cast<int32_t>(exitCode_); }
    // Whether someone can answer the component dialog (a display to show it on). Without one
    // the dialog ends as Exit, and the run says that nothing was installed and fails.
    void SetAttended(bool attended) { attended_ = attended; }

private:
    // Continue with the main program ticked: the setup program, the wait for the folder it
    // records, the copy of "Extra" and the result, told.
    void InstallMainProgram(const std::filesystem::path& mediumRoot);
    // Runs the setup program and waits for it; false (told) when it could not be started.
    // Its standard error is passed on to ours, and its last line is kept as the reason of a
    // setup that failed.
    bool RunMainSetup(const std::filesystem::path& mediumRoot);
    // The recorded installation folder once it is there, empty after the grace time.
    std::string WaitForInstallationFolder();
    void CopyExtraFiles(const std::filesystem::path& mediumRoot, const std::string& recorded);
    // "Nothing was installed", with the setup program's reason when it gave one.
    void ShowNotInstalled();

    InstallExitCode exitCode_ = InstallExitCode::success;
    bool attended_ = true;
    int32_t setupExitCode_ = 0;
    std::string setupReason_;
};
