#pragma once

// The Text command (menu and toolbar "Text", and the script language's Text command): the
// Text dialog on the job, then the text as curves.
#include <string>

class CorvaneData;

// Interactive: shows the Text dialog; Cancel gives false and changes nothing, OK records the
// whole job for undo. Not interactive: no dialog, sequence numbering off, the stored values.
// A non-empty text replaces the dialog's text, a non-empty layer name its layer. Then the text
// is converted into curves; true. The caller finishes the job (CorvaneData::InsertText does).
bool RunTextCommand(CorvaneData& data, bool interactive, const std::string& text,
                    const std::string& layerName);

// Installs RunTextCommand as the job's text command (CorvaneData::InsertText).
void InstallTextCommand();
