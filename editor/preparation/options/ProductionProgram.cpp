/*
 * Builds the path of the production program and starts it with an argument list. The path is the
 * folder and the name simply joined, which is why the folder must end with a slash.
 */
#include "editor/preparation/options/ProductionProgram.h"

#include "common/core/Messages.h"
#include "common/core/RunProgram.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"

std::string ProductionProgramPath(const std::string& programFolder) {
    return programFolder + "Dravon";
}

bool StartProductionProgram(const std::string& programFolder,
                            const std::vector<std::string>& arguments, bool wait) {
    // The program comes first and its arguments follow as separate elements.
    std::vector<std::string> line{ProductionProgramPath(programFolder)};
    line.insert(line.end(), arguments.begin(), arguments.end());
    RunProgramResult result = RunProgramWithResult(line, wait, SW_SHOWNORMAL, true);
    // Only this result is reported here; another result that is not started returns false without
    // a message from this function.
    if (result == RunProgramResult::notStarted) {
        MessageBoxId(0, editor_ids::kStrProductionNotStarted, line.front().c_str());
    }
    return result == RunProgramResult::started;
}
