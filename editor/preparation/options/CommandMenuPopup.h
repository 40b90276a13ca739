#pragma once

// The command menu of a text field, as a pop-up beside it: one item per entry of
// "HpglMenu.txt" (see CommandMenu), a separator for "-", each other entry its label with the
// command editor_ids::kCmdCommandMenuFirst + its index. The dialog hands the chosen command back
// to AppendCommandMenuEntry, which appends the entry's command to the field.
#include <cstdint>
#include <string>
#include <vector>

class CWnd;

// Shows the menu with its top-left corner at the field's top-right corner (the right mouse
// button chooses too). Nothing happens without entries.
void ShowCommandMenuPopup(CWnd& dialog, const std::vector<std::string>& entries, int32_t field);

// Appends the command of the entry that command id names to the field's text, wherever the
// caret stands. True when the id names an entry (only the ids of the first 256 entries do).
bool AppendCommandMenuEntry(CWnd& dialog, const std::vector<std::string>& entries, int32_t field,
                            int32_t commandId);
