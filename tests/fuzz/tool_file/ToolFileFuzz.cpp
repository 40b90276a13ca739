// Tool files: any file reads without harm, and a tool read from one and written into the same
// file (keeping what else it holds) or into a new one reads back as it was.
//
// Input: the bytes of the ".tool" file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/plotter/ToolFile.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

ToolFileFields ReadFields(const std::filesystem::path& file) {
    ToolFileFields fields;
    fields.name = ReadToolFileName(file);
    fields.flags.fill(true);
    ReadToolFileFlags(file, fields.flags);
    ReadToolFileTexts(file, fields.texts, fields.defaults);
    return fields;
}

bool Same(const ToolFileFields& a, const ToolFileFields& b) {
    return a.name == b.name && a.flags == b.flags && a.texts == b.texts && a.defaults == b.defaults;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = fuzz::WriteScratchFile("fuzzed.tool", bytes);
    const ToolFileFields fields = ReadFields(file);
    if (fields.name.empty()) {
        return 0;
    }
    std::error_code error;
    if (WriteToolFile(file, fields, error)) {
        fuzz::Require(Same(ReadFields(file), fields), "a tool rewritten in its file reads back");
    }
    const std::filesystem::path fresh = fuzz::ScratchFolder() / "files" / "fresh.tool";
    std::filesystem::remove(fresh, error);
    if (WriteToolFile(fresh, fields, error)) {
        fuzz::Require(Same(ReadFields(fresh), fields), "a tool written to a new file reads back");
    }
    return 0;
}
