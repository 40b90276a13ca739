#pragma once

// The job editor's two file types on the desktop: job documents ("*.vtj", "Velto Job") and job
// templates ("*.prm", "Velto Template"), both opened by the program. Registered at every start;
// a failure ends the registration silently and the program runs on.
#include <string>

#include "platform/shell/DesktopRegistration.h"

inline constexpr const char* kJobMimeType = "application/x-velto-job";
inline constexpr const char* kTemplateMimeType = "application/x-velto-template";

// The registration of the program at that path, with the type names of the document strings
// (the template's name is the document's with "Job" replaced by "Template").
DesktopProgram EditorDesktopProgram(const std::string& programPath);
void RegisterFileTypes(const std::string& programPath);
void UnregisterFileTypes();
