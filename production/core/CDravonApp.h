#pragma once

// The production program: a short-lived program started with one job file or one switch (see
// DravonCommandLine.h), or without either, when it asks in its main window. It builds one
// engine for it, runs it, shows the engine's error or result text when the run reports
// failure, and ends. Its windows stay responsive through the engine's own message pumping;
// questions to the operator are modal dialogs.
#include <cstdint>
#include <string>
#include <vector>

class CDravonApp {
public:
    // Names the running program: "Dravon" (the caption of its message boxes) with its own
    // version values.
    CDravonApp();

    // The whole program run; arguments[0] is the program itself. Returns false: the program
    // ends when it returns.
    bool InitInstance(const std::vector<std::string>& arguments);
    // The program's exit status after InitInstance (DravonExitCode.h).
    int32_t GetExitCode() const { return exitCode_; }

    const std::string& GetProgramPath() const { return programPath_; }
    // The folder of the running program, where its sounds and other files lie.
    std::string GetProgramFolder() const;

    // Plotter definitions from this file instead of the program folder's.
    void SetDefinitionFile(std::string path) { definitionFile_ = std::move(path); }

private:
    // Builds the engine for the job path or mode, runs it and shows its text on failure.
    void RunEngine(const std::string& jobPath);

    std::string programPath_;
    std::string definitionFile_;
    int32_t exitCode_ = 0;
};
