/*
 * Connects the job's text procedure to the Text dialog object, whose constructor loads the stored
 * settings. The interactive and scripted ways differ only before CreateText, which turns the text
 * into curves for both.
 */
#include "editor/text/TextCommand.h"

#include <memory>

#include "editor/document/CorvaneData.h"
#include "editor/document/TextProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "editor/text/TextDlg.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"

bool RunTextCommand(CorvaneData& data, bool interactive, const std::string& text,
                    const std::string& layerName) {
    TextDlg dialog(&data);
    if (!text.empty()) {
        dialog.text = text;
    }
    if (interactive) {
        if (dialog.DoModal() != IDOK) {
            return false;
        }
        // Recorded after OK and before CreateText, so that the undo step precedes the new curves.
        AddUndo(std::make_unique<UndoAll>(&data, editor_ids::kCmdText));
    } else {
        dialog.sequence = 0;
    }
    if (!layerName.empty()) {
        dialog.layerName = layerName;
    }
    dialog.CreateText();
    return true;
}

void InstallTextCommand() {
    SetTextProcedure(RunTextCommand);
}
