#pragma once

// The job editor's two file types on the desktop: job documents ("*.vtj", "Velto Job") and job
// templates ("*.prm", "Velto Template"), both opened by the program. At start the program
// registers itself only where no other editor that is still there holds the types (an
// installed one stays the user's choice when a built one runs); "/Register" always does. A
// failure ends the registration silently and the program runs on.
#include <string>

#include "platform/shell/DesktopRegistration.h"

inline constexpr const char* kJobMimeType = "application/x-velto-job";
inline constexpr const char* kTemplateMimeType = "application/x-velto-template";

// The registration of the program at that path, with the type names of the document strings
// (the template's name is the document's with "Job" replaced by "Template").
DesktopProgram EditorDesktopProgram(const std::string& programPath);
void RegisterFileTypes(const std::string& programPath);
// The registration at start: none while the desktop entry opens the types with another
// program that is still there.
void RegisterFileTypesAtStart(const std::string& programPath);
// The program the desktop entry's Exec key starts, or empty when there is no entry or it
// cannot be read.
std::string RegisteredProgram();
void UnregisterFileTypes();
