#pragma once

// The commands that the framework itself handles, with the ids the programs' menus use.
#include <cstdint>

namespace ui {

inline constexpr uint32_t kCmdFileNew = 57600;
inline constexpr uint32_t kCmdFileOpen = 57601;
inline constexpr uint32_t kCmdFileSave = 57603;
inline constexpr uint32_t kCmdFileSaveAs = 57604;
// File Exit: also what closing a main window asks for.
inline constexpr uint32_t kCmdAppExit = 57665;

}  // namespace ui
