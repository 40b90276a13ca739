/*
 * Lets callers empty the undo stack through an installed function, without depending on the
 * stack's code.
 */
#include "editor/document/UndoSwitch.h"

bool DisableUndo = false;

namespace {
UndoStackClearer installedClearer = nullptr;
}  // namespace

void InstallUndoStackClearer(UndoStackClearer clearer) {
    installedClearer = clearer;
}

void ClearUndoStack() {
    if (installedClearer != nullptr) {
        installedClearer();
    }
}
