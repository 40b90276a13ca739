#include "editor/shell/FileTypeRegistration.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/files/InputFile.h"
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

// A desktop entry longer than this is none of ours.
constexpr uint64_t kMaxEntryBytes = 64 * 1024;

// The icon that ships beside the program.
std::string IconBeside(const std::string& programPath) {
    return (std::filesystem::path(programPath).parent_path() / "velto.svg").string();
}

// The text as a desktop entry's string value: each backslash doubled.
std::string KeyFileString(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\\') {
            out += '\\';
        }
    }
    return out;
}

// The program as the desktop entry starts it: its own path when that needs no quoting, or the
// link to it the installation's setup makes beside the desktop files where the path would need
// quoting (openers without a desktop environment start no quoted program), else the quoted
// path.
std::string ExecArgument(const std::string& programPath) {
    if (!DesktopExecPlain(programPath)) {
        const std::filesystem::path launcher =
            std::filesystem::path(DataHome()) / "velto" / "Velto";
        std::error_code error;
        if (DesktopExecPlain(launcher.string()) &&
            std::filesystem::read_symlink(launcher, error) == programPath && !error) {
            return launcher.string();
        }
    }
    return DesktopExecArgument(programPath);
}

// The program of an Exec value: its first argument, the string escapes of the entry and then
// the quoting of the argument undone.
std::string ExecProgram(const std::string& value) {
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            unescaped += next == 's' ? ' ' : next == 't' ? '\t' : next;
        } else {
            unescaped += value[i];
        }
    }
    std::string program;
    if (unescaped.empty() || unescaped[0] != '"') {
        return unescaped.substr(0, unescaped.find(' '));
    }
    for (size_t i = 1; i < unescaped.size(); ++i) {
        if (unescaped[i] == '"') {
            return program;
        }
        if ((unescaped[i] == '\\' || (unescaped[i] == '%' && unescaped[i + 1] == '%')) &&
            i + 1 < unescaped.size()) {
            ++i;
        }
        program += unescaped[i];
    }
    return {};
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
        Filled(kDesktopEntryTemplate, {{"@EXEC@", ExecArgument(programPath)},
                                       {"@ICON@", KeyFileString(IconBeside(programPath))}});
    return program;
}

std::string RegisteredProgram() {
    const std::filesystem::path entry =
        std::filesystem::path(DataHome()) / "applications" / "velto.desktop";
    std::error_code error;
    FileDescriptor file = OpenInputFile(entry, false, error);
    const uint64_t length = error ? 0 : InputFileLength(file, error);
    if (error || !IsRegularInputFile(file) || length > kMaxEntryBytes) {
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    text.resize(ReadInputFile(file, text.data(), text.size(), error));
    const size_t key = text.find("\nExec=");
    if (error || key == std::string::npos) {
        return {};
    }
    const size_t start = key + 6;
    const size_t end = text.find('\n', start);
    return ExecProgram(text.substr(start, end == std::string::npos ? end : end - start));
}

void RegisterFileTypesAtStart(const std::string& programPath) {
    const std::string holder = RegisteredProgram();
    if (!holder.empty() && holder != programPath && ::access(holder.c_str(), X_OK) == 0) {
        return;
    }
    RegisterFileTypes(programPath);
}

void RegisterFileTypes(const std::string& programPath) {
    std::error_code ignored;
    RegisterDesktopProgram(EditorDesktopProgram(programPath), ignored);
}

void UnregisterFileTypes() {
    std::error_code ignored;
    UnregisterDesktopProgram(EditorDesktopProgram(std::string()), ignored);
}
