#pragma once

// The resources of a frame's keys and toolbar: an accelerator table (key with its modifiers to
// a command) and a toolbar (its commands in order, the picture strip of the same id giving one
// picture per command, left to right).
#include <cstdint>
#include <vector>

// Modifier flags of an accelerator, with the values the original programs were written against.
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

// Keys beyond letters and digits (which are their upper-case character).
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_DELETE = 0x2E;
constexpr uint32_t VK_ADD = 0x6B;  // the numeric pad's plus and minus
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F6 = 0x75;

namespace ui {

struct Accelerator {
    uint8_t modifiers = 0;  // FSHIFT | FCONTROL | FALT, exactly as held
    uint32_t key = 0;       // a VK_ value
    uint32_t command = 0;
};

struct AcceleratorTableResource {
    uint32_t id = 0;
    std::vector<Accelerator> entries;
};

struct ToolBarResource {
    uint32_t id = 0;
    int32_t buttonWidth = 16;
    int32_t buttonHeight = 15;
    // The buttons left to right; 0 is a gap between groups.
    std::vector<uint32_t> commands;
};

// Installs a program's key tables and toolbars (replacing any installed before); removed with
// the rest of the program's resources.
void InstallProgramAccelerators(const std::vector<AcceleratorTableResource>& tables);
void InstallProgramToolBars(const std::vector<ToolBarResource>& toolBars);

const AcceleratorTableResource* FindAcceleratorTable(uint32_t id);
const ToolBarResource* FindToolBar(uint32_t id);

// The command of a key with exactly those modifiers held, 0 when the table has none.
uint32_t AcceleratorCommand(const AcceleratorTableResource& table, uint32_t key, uint8_t modifiers);

}  // namespace ui
