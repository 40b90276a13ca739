#pragma once

// The import command reads drawings with the importers, which lie above the document: the
// document cannot call them itself. The program installs the command at start-up
// (InstallImportCommand of the importers), and CorvaneData::Import runs it; until then an
// import does nothing.
#include <cstdint>
#include <filesystem>
#include <functional>

class CorvaneData;

using ImportProcedure =
    std::function<void(CorvaneData& data, int32_t kind, const std::filesystem::path& path)>;

// Replaces the installed command (an empty one uninstalls it).
void SetImportProcedure(ImportProcedure procedure);
