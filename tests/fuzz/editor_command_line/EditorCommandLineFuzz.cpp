// The job editor's command line: any parameters and any file head are classified without
// harm, and the class agrees with the rules: a switch only for the framework's words; the
// splash window off exactly when started embedded or automated; a script, PostScript or job
// only by the file's first bytes (a job also by its name), a drawing only by its name.
//
// Input: one byte choosing the file's extension, then up to three parameters each ended by a
// NUL byte ("@" stands for the file's path), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/core/TextCompare.h"
#include "editor/shell/CQuilloCommandLineInfo.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

constexpr const char* kExtensions[] = {".Vtj", ".prm", ".dxf", ".PLT", ".hpgl", ".eps", ".txt", ""};

bool StartsWith(const std::string& head, const char* bytes, size_t size) {
    return head.size() >= size && std::memcmp(head.data(), bytes, size) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string extension = kExtensions[data[0] % std::size(kExtensions)];
    std::vector<std::string> parameters;
    size_t i = 1;
    std::string current;
    for (; i < size && parameters.size() < 3; ++i) {
        if (data[i] == 0) {
            parameters.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    const std::string head(reinterpret_cast<const char*>(data) + i, size - i);
    const std::string path = fuzz::WriteScratchFile("file" + extension, head).string();
    bool embedded = false;
    for (std::string& parameter : parameters) {
        if (parameter == "@") {
            parameter = path;
        }
        std::string word;
        if (IsFrameworkSwitch(parameter, word)) {
            fuzz::Require(word == parameter.substr(1), "a switch is its word after the mark");
            embedded = embedded || EqualsIgnoringCase(word, "Embedding") ||
                       EqualsIgnoringCase(word, "Automation");
        }
    }

    CQuilloCommandLineInfo info;
    ParseCommandLine(info, parameters);
    fuzz::Require(parameters.empty() || info.m_bShowSplash == !embedded,
                  "no splash exactly when embedded or automated");
    if (info.m_strFileName != path) {
        return 0;  // another name (or none): its kind depends on a file the input did not make
    }
    const bool script =
        head.size() >= 16 && EqualsIgnoringCase(head.substr(0, 16), "Qax velto script");
    const bool postScript = StartsWith(head, "%!PS", 4) || StartsWith(head, "\xC5\xD0\xD3\xC6", 4);
    const bool job = StartsWith(head, "\x0CWorkAreaMinX", 13);
    switch (info.fileKind) {
        case CQuilloCommandLineInfo::kScript:
            fuzz::Require(script, "a script by its header only");
            break;
        case CQuilloCommandLineInfo::kPostScript:
            fuzz::Require(!script && postScript, "PostScript by its head only");
            break;
        case CQuilloCommandLineInfo::kDxf:
            fuzz::Require(!script && !postScript && IsDxfExtension(extension),
                          "a drawing by its name");
            break;
        case CQuilloCommandLineInfo::kHpgl:
            fuzz::Require(!script && !postScript && extension != ".dxf", "HPGL by its name");
            break;
        default:
            break;
    }
    if (info.m_nShellCommand == CQuilloCommandLineInfo::FileOpen) {
        fuzz::Require(job && IsJobExtension(extension) && !script && !postScript,
                      "only a job is opened");
        fuzz::Require(info.fileKind == CQuilloCommandLineInfo::kNothing,
                      "an opened job is no kind");
    }
    return 0;
}
