#include "editor/shell/FileTypeRegistration.h"

#include <system_error>
#include <utility>
#include <vector>

#include "platform/ui/CDocManager.h"
#include "resources/shell/ShellTemplates.h"

namespace {

// The text up to the first word, followed by "Template"; "Template" alone without the word.
std::string TemplateName(const std::string& name, const std::string& word) {
    const size_t at = name.find(word);
    return at == std::string::npos ? std::string("Template") : name.substr(0, at) + "Template";
}

// The template with each placeholder replaced by its text.
std::string Filled(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& fills) {
    for (const auto& [placeholder, value] : fills) {
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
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
    // The texts come from the templates the installation's setup writes as well.
    program.packageText = Filled(
        kMimePackageTemplate, {{"@JOB_COMMENT@", XmlEscapedText(program.types[0].comment)},
                               {"@TEMPLATE_COMMENT@", XmlEscapedText(program.types[1].comment)}});
    program.entryText =
        Filled(kDesktopEntryTemplate, {{"@EXEC@", DesktopExecArgument(programPath)}});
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
