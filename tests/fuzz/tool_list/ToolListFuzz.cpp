// The tool list loaded from a fuzzed settings store: loading stores nothing but the missing
// count and the missing values of tools whose name is stored, and a list saved loads back
// with every field.
//
// Input: the Tools section's values (see FuzzSettings.h, names from the choices in ToolName).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/TextCompare.h"
#include "common/plotter/Tool.h"
#include "common/plotter/ToolFields.h"
#include "common/plotter/ToolList.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"
#include "tests/fuzz/support/FuzzSettings.h"

namespace {

const std::string kKeyPath = "SoftWare\\Pendrax\\Velto\\Tools";
// Tool numbers run from 0 to 11, few enough that separate values of one input often land on the
// same tool and form a name with its fields.
constexpr int32_t kToolNumbers = 12;

// Picks run through the text fields, then the flag fields, then two more. Those last two are
// consecutive numbers, so one is even and one odd, and both default names can come up.
std::string FieldName(fuzz::FuzzInput& in) {
    const uint8_t pick = in.Byte() % (kToolTextFields.size() + kToolFlagFields.size() + 2);
    if (pick < kToolTextFields.size()) {
        return kToolTextFields[pick].registryName;
    }
    if (pick < kToolTextFields.size() + kToolFlagFields.size()) {
        return kToolFlagFields[pick - kToolTextFields.size()].registryName;
    }
    return pick % 2 == 0 ? "DefaultSP" : "DefaultZP2";
}

// Mixes names that count as a tool's name with near misses. "TOOL3_name" still means tool 3,
// because case is ignored; "Tool03_Name" never counts, because of its leading zero. The modulo in
// case 6 keeps the number to nine digits, the longest ToolNumber accepts, while the default case
// can give a minus sign or ten digits.
std::string ToolName(fuzz::FuzzInput& in) {
    switch (in.Byte() % 8) {
        case 0:
            return "Count";
        case 1:
            return "Tool" + std::to_string(in.Byte() % kToolNumbers) + "_Name";
        case 2:
            return "Tool" + std::to_string(in.Byte() % kToolNumbers) + "_" + FieldName(in);
        case 3:
            return "TOOL" + std::to_string(in.Byte() % kToolNumbers) + "_name";
        case 4:
            return "Tool0" + std::to_string(in.Byte() % kToolNumbers) + "_Name";
        case 5:
            return in.String(16);
        case 6:
            return "Tool" + std::to_string(in.U32() % 1000000000u) + "_Name";
        default:
            return "Tool" + std::to_string(in.I32()) + "_Name";
    }
}

// Names as the store matches them: ASCII letters without regard to case.
bool StartsWithName(const std::string& name, const std::string& prefix) {
    return StartsWithIgnoringCase(name, prefix);
}

// The tool number in a name "Tool<n>_<field>" (any case, n as "%d" writes it), else -1.
int64_t ToolNumber(const std::string& name) {
    if (!StartsWithName(name, "Tool")) {
        return -1;
    }
    const size_t underscore = name.find('_', 4);
    // The digits lie between position 4, just after "Tool", and the underscore: "tool12_Name" has
    // it at 6, so two characters, "12", are taken. Without an underscore the length is 0 and the
    // empty text is refused below.
    const std::string digits = name.substr(4, underscore == std::string::npos ? 0 : underscore - 4);
    // A lone "0" is a valid number but "05" is not, since "%d" would never write it. The limit of
    // nine digits also keeps the value within int32 and std::stoll from throwing.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0') ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(digits);
}

// The tool numbers whose name is stored.
std::set<int64_t> NamedTools(const std::vector<fuzz::StoredValue>& values) {
    std::set<int64_t> numbers;
    for (const fuzz::StoredValue& value : values) {
        const int64_t n = ToolNumber(value.name);
        // Rebuilding the whole name leaves out other fields: "Tool3_Name_x" gives number 3 too,
        // but is not equal to "Tool3_Name".
        if (n >= 0 && EqualsIgnoringCase(value.name, "Tool" + std::to_string(n) + "_Name")) {
            numbers.insert(n);
        }
    }
    return numbers;
}

bool MayBeStoredByLoading(const std::string& name, const std::set<int64_t>& named) {
    // ToolNumber's -1 for a foreign name never matches, because NamedTools inserts only numbers
    // from 0 up.
    return EqualsIgnoringCase(name, "Count") || named.count(ToolNumber(name)) != 0;
}

// Compares the tools' contents, not the pointers, and their order counts. The fields come from the
// shared tables of member pointers, so a field added to a table is compared here without a change.
bool SameTools(const ToolList& a, const ToolList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const Tool& x = *a[i];
        const Tool& y = *b[i];
        bool same = x.Name == y.Name;
        for (const ToolTextField& field : kToolTextFields) {
            same = same && x.*field.member == y.*field.member;
        }
        for (const ToolFlagField& field : kToolFlagFields) {
            same = same && x.*field.member == y.*field.member;
        }
        for (const ToolIntField& field : kToolIntFields) {
            same = same && x.*field.member == y.*field.member;
        }
        if (!same) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    fuzz::FillSection(kKeyPath, in, ToolName);
    // This snapshot has to come before the load, which may itself add values; the check below
    // tells old names from new ones by it.
    const std::vector<fuzz::StoredValue> before = fuzz::ReadSection(kKeyPath);
    const std::set<int64_t> named = NamedTools(before);

    ToolList tools = LoadToolsFromRegistry();
    for (const fuzz::StoredValue& value : fuzz::ReadSection(kKeyPath)) {
        bool known = false;
        for (const fuzz::StoredValue& earlier : before) {
            // Compares names without regard to case, so a value stored again under another
            // spelling of its name is not taken for a new one.
            known = known || EqualsIgnoringCase(earlier.name, value.name);
        }
        fuzz::Require(known || MayBeStoredByLoading(value.name, named),
                      "loading stores only the count and values of stored tools");
    }
    // One tool is allowed even when no name is stored; with three named tools at most three may
    // load.
    fuzz::Require(tools.size() <= std::max<size_t>(named.size(), 1),
                  "no more tools load than names are stored");
    if (tools.empty()) {
        return 0;
    }
    // The list handed to the save ends with a camera tool, which the load is expected not to give
    // back: two loaded tools are saved as three and must return as two. It is popped again so that
    // the comparison is with the original list.
    tools.push_back(CreateCameraTool());
    SaveToolsToRegistry(tools);
    tools.pop_back();
    fuzz::Require(SameTools(LoadToolsFromRegistry(), tools), "a saved tool list loads back");
    return 0;
}
