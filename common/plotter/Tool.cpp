/*
 * Stores cutting tools under numbered registry names, loads them back and builds the camera tool.
 * Loading and saving both walk the field tables, which pair a registry name with a member of Tool,
 * so both use the same name for the same field. Loading first sets up an object with a default for
 * each value and copies into the tool only once a name is found; saving writes the members
 * directly.
 */
#include "common/plotter/Tool.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/RegistrySettings.h"
#include "common/core/TextCompare.h"
#include "common/plotter/ToolFields.h"

namespace {

// Number 3 gives "Tool3_". The longest result, for -2147483648, takes 17 bytes with its
// terminator, so the buffer is large enough.
std::string prefixOf(int32_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Tool%d_", n);
    return buffer;
}

}  // namespace

Tool::Tool(std::string name, std::string beforeLayer, std::string afterLayer,
           std::string beforeCurve, std::string afterCurve)
    : Name(std::move(name)),
      BeforeLayer(std::move(beforeLayer)),
      AfterLayer(std::move(afterLayer)),
      BeforeCurve(std::move(beforeCurve)),
      AfterCurve(std::move(afterCurve)) {}

std::unique_ptr<Tool> Tool::Clone() const {
    return std::make_unique<Tool>(*this);
}

bool Tool::IsCameraTool() const {
    return EqualsIgnoringCase(Name, CameraToolName());
}

bool Tool::LoadFromRegistry(int32_t n) {
    const std::string prefix = prefixOf(n);
    // Every value is set up before the name is read: those never read are stored with
    // their defaults when the objects go, whether the tool loads or not.
    PersistentString name("", prefix + kToolNameField.registryName, kToolsSection);
    // Held by pointer so that a growing vector moves the pointers and not the objects, whose
    // destruction can store a default. Entry i belongs to entry i of kToolTextFields; the copying
    // loop below relies on that order, as do the flags and numbers.
    std::vector<std::unique_ptr<PersistentString>> texts;
    for (const ToolTextField& field : kToolTextFields) {
        texts.push_back(
            std::make_unique<PersistentString>("", prefix + field.registryName, kToolsSection));
    }
    std::vector<std::unique_ptr<PersistentInt>> flags;
    for (const ToolFlagField& field : kToolFlagFields) {
        flags.push_back(std::make_unique<PersistentInt>(
            field.registryDefault, prefix + field.registryName, kToolsSection));
    }
    std::vector<std::unique_ptr<PersistentInt>> numbers;
    for (const ToolIntField& field : kToolIntFields) {
        numbers.push_back(std::make_unique<PersistentInt>(
            field.registryDefault, prefix + field.registryName, kToolsSection));
    }

    std::string storedName = name.GetValue();
    if (storedName.empty()) {
        return false;
    }
    Name = storedName;
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        this->*kToolTextFields[i].member = texts[i]->GetValue();
    }
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        // Any nonzero stored value becomes 1, so a stored 5 loads as 1; saving normalizes the same
        // way.
        this->*kToolFlagFields[i].member = flags[i]->GetValue() != 0 ? 1 : 0;
    }
    for (size_t i = 0; i < kToolIntFields.size(); ++i) {
        this->*kToolIntFields[i].member = numbers[i]->GetValue();
    }
    return true;
}

// A tool saved with an empty Name does not load again, since LoadFromRegistry takes an empty name
// as no tool.
void Tool::SaveToRegistry(int32_t n) const {
    const std::string prefix = prefixOf(n);
    WriteRegistryString(Name, prefix + kToolNameField.registryName, kToolsSection);
    for (const ToolTextField& field : kToolTextFields) {
        WriteRegistryString(this->*field.member, prefix + field.registryName, kToolsSection);
    }
    for (const ToolFlagField& field : kToolFlagFields) {
        WriteRegistryInt(this->*field.member != 0 ? 1 : 0, prefix + field.registryName,
                         kToolsSection);
    }
    for (const ToolIntField& field : kToolIntFields) {
        WriteRegistryInt(this->*field.member, prefix + field.registryName, kToolsSection);
    }
    for (const char* unused : kToolUnusedRegistryNames) {
        WriteRegistryInt(0, prefix + unused, kToolsSection);
    }
}

const std::string& CameraToolName() {
    static const std::string name = "Velto Camera";
    return name;
}

std::unique_ptr<Tool> CreateCameraTool() {
    auto camera = std::make_unique<Tool>(CameraToolName(), "", "", "", "");
    // A new tool starts with several flags at 1, UseSP and UseVS among them, so they have to be
    // cleared here.
    for (const ToolFlagField& field : kToolFlagFields) {
        (*camera).*field.member = 0;
    }
    // Every other default is a new tool's.
    camera->DefaultVS = 1000;
    camera->DefaultAS = 4;
    return camera;
}
