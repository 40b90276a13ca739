#pragma once

// One plotter device: a table the production program can drive, and the command language it
// is driven in.
#include <cstdint>
#include <string>

class PlotterDevice {
public:
    PlotterDevice(std::string name, int32_t language, int32_t xSize, int32_t ySize,
                  int32_t writeToFile);
    virtual ~PlotterDevice() = default;

    // Applies one attribute of a "Device" element of "PlotterMenu.xml" (name without regard to
    // letter case); unknown names do nothing. Texts are taken as they stand, quotes included.
    void SetAttribute(const std::string& name, const std::string& value);

    std::string Name;          // shown in the production options
    int32_t Language = 0;      // Id of the device's command language
    int32_t XSize = 0;         // table size in x, micrometres
    int32_t YSize = 0;         // table size in y, micrometres
    int32_t WriteToFile = 0;   // 1: the commands go to a file instead of the port
    std::string Comment;       // free text
    int32_t WriteLogFile = 0;  // 1: the production program keeps a script log of its moves
};
