#pragma once

// Whether editing commands keep undo records, and the one way the settings empty the undo
// stack. The stack itself lives with the undo records; it installs the clearing function when
// it starts, and until it does there is no stack to empty.
using UndoStackClearer = void (*)();

// The stored option DisableUndo: while set, an undo record is deleted as soon as it is made.
extern bool DisableUndo;

// Installs the function that empties the undo stack (none: nothing to empty).
void InstallUndoStackClearer(UndoStackClearer clearer);
// Empties the undo stack, when one is installed.
void ClearUndoStack();
