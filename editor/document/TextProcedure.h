#pragma once

// The text command turns text into curves with the Text dialog, which lies above the
// document: the document cannot call it itself. The program installs the command at start-up
// (InstallTextCommand of editor/text), and CorvaneData::InsertText runs it; until then
// inserting text does nothing.
#include <functional>
#include <string>

class CorvaneData;

// Runs the command: interactive shows the dialog; a non-empty text or layer name replaces the
// dialog's. True when curves were made, so that the job is to be finished (marked modified,
// work area grown, views updated); false after Cancel.
using TextProcedure = std::function<bool(CorvaneData& data, bool interactive,
                                         const std::string& text, const std::string& layerName)>;

// Replaces the installed command (an empty one uninstalls it).
void SetTextProcedure(TextProcedure procedure);
