#include "editor/shell/FileTypeRegistration.h"

#include <system_error>

#include "platform/ui/CDocManager.h"

namespace {

// The text up to the first word, followed by "Template"; "Template" alone without the word.
std::string TemplateName(const std::string& name, const std::string& word) {
    const size_t at = name.find(word);
    return at == std::string::npos ? std::string("Template") : name.substr(0, at) + "Template";
}

}  // namespace

DesktopProgram EditorDesktopProgram(const std::string& programPath) {
    std::string typeName = "Velto Job";
    if (CDocManager* manager = CDocManager::Current()) {
        std::string name;
        if (manager->GetDocString(name, CDocManager::regFileTypeName)) {
            typeName = name;
        }
    }
    DesktopProgram program;
    program.id = "velto";
    program.name = "Velto";
    program.programPath = programPath;
    program.types = {{kJobMimeType, typeName, "*.vtj"},
                     {kTemplateMimeType, TemplateName(typeName, "Job"), "*.prm"}};
    return program;
}

void RegisterFileTypes(const std::string& programPath) {
    std::error_code ignored;
    RegisterDesktopProgram(EditorDesktopProgram(programPath), ignored);
}

void UnregisterFileTypes() {
    std::error_code ignored;
    UnregisterDesktopProgram(EditorDesktopProgram(std::string()), ignored);
}
