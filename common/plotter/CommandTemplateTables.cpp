/*
 * Searches the names in number order, so the index found is itself the command number.
 */
#include "common/plotter/CommandTemplateTables.h"

#include "common/plotter/PlotterMenuReaderValues.h"

int32_t FindPlotterCommand(std::string_view name) {
    for (int32_t command = 0; command < kPlotterCommandCount; ++command) {
        if (NamesMatch(name, PlotterCommandNames[command])) {
            return command;
        }
    }
    return -1;
}
