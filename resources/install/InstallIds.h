#pragma once

// The installer's own dialog, control, command, string and icon ids, by name.
#include <cstdint>

namespace install_ids {

// The About box, reached through the system menu.
inline constexpr uint32_t kDlgAbout = 100;
// The component dialog.
inline constexpr uint32_t kDlgInstall = 102;
inline constexpr int32_t kCtlMainProgram = 1000;  // "Velto main program"
inline constexpr int32_t kCtlHelp = 1003;

// The system-menu command of the About box and its item's text.
inline constexpr uint32_t kCmdAboutInstall = 16;
inline constexpr uint32_t kStrAboutInstall = 101;

// "ReadMe.txt" shown in a window of the installer's own where no viewer opens it.
inline constexpr uint32_t kDlgReadMe = 103;
inline constexpr int32_t kCtlReadMeText = 1010;

// The program's icon.
inline constexpr uint32_t kIconInstall = 128;

// The installer's messages.
inline constexpr uint32_t kStrNotInstalled = 200;
inline constexpr uint32_t kStrFolderNotAbsolute = 201;
inline constexpr uint32_t kStrFolderInsideMedium = 202;
inline constexpr uint32_t kStrSetupNotStarted = 203;
inline constexpr uint32_t kStrReadMeNotOpened = 204;
inline constexpr uint32_t kStrNoDisplay = 205;
inline constexpr uint32_t kStrNoExtraFolder = 206;     // installation folder
inline constexpr uint32_t kStrExtraIncomplete = 207;   // installation folder
inline constexpr uint32_t kStrInstallationDone = 208;  // installation folder

}  // namespace install_ids
