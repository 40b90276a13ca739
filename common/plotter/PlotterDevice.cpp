/*
 * Builds a device record and fills it from attribute text, one name and value per call. Attributes
 * may come in any order, and a repeated one overwrites the earlier value.
 */
#include "common/plotter/PlotterDevice.h"

#include <utility>

#include "common/plotter/CommandTemplateNumbers.h"
#include "common/plotter/PlotterMenuReaderValues.h"

// Comment and WriteLogFile are not parameters; they start empty and 0 until SetAttribute changes
// them.
PlotterDevice::PlotterDevice(std::string name, int32_t language, int32_t xSize, int32_t ySize,
                             int32_t writeToFile)
    : Name(std::move(name)),
      Language(language),
      XSize(xSize),
      YSize(ySize),
      WriteToFile(writeToFile) {}

void PlotterDevice::SetAttribute(const std::string& name, const std::string& value) {
    if (NamesMatch(name, "Name")) {
        Name = value;
    } else if (NamesMatch(name, "Language")) {
        // Text without leading digits gives 0, so malformed numbers still leave a defined value.
        Language = ParseLeadingInt(value);
    } else if (NamesMatch(name, "XSize")) {
        XSize = ParseLeadingInt(value);
    } else if (NamesMatch(name, "YSize")) {
        YSize = ParseLeadingInt(value);
    } else if (NamesMatch(name, "WriteToFile")) {
        WriteToFile = AttributeToBool(value) ? 1 : 0;
    } else if (NamesMatch(name, "Comment")) {
        Comment = value;
    } else if (NamesMatch(name, "WriteLogFile")) {
        WriteLogFile = AttributeToBool(value) ? 1 : 0;
    }
}
