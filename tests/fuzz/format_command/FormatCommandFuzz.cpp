// The command template formatter: any template with any four values formats without harm,
// and never grows beyond its text plus the limit of one placeholder per '%'.
//
// Input: four doubles (eight bytes each, any value), then the template.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/plotter/CommandTemplateFormatter.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    std::array<double, 4> values{};
    for (double& value : values) {
        value = in.Double();
    }
    const std::string commandTemplate = in.Rest();
    const std::string command = FormatCommandTemplate(commandTemplate, values);
    const auto placeholders =
        static_cast<size_t>(std::count(commandTemplate.begin(), commandTemplate.end(), '%'));
    fuzz::Require(command.size() <= commandTemplate.size() + placeholders * kPlaceholderOutputLimit,
                  "a command is no longer than its template and its placeholders allow");
    return 0;
}
