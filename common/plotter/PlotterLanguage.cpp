/*
 * Loads the definition file into the device and language lists, fills whichever list stayed empty,
 * and then picks the current language. The current record is a raw pointer into the language list,
 * so the list must be filled before the choice is made. Formatting goes from the command number
 * through that record's template to the template formatter, which appends the text to the caller's
 * string.
 */
#include "common/plotter/PlotterLanguage.h"

#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/plotter/CommandTemplateFormatter.h"
#include "common/plotter/PlotterMenuReader.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "resources/common/CommonIds.h"

namespace {

const char* const kDefinitionFileName = "PlotterMenu.xml";

// The language asked for at start; the built-in language (Id 0) answers it as the first one.
constexpr int32_t kStartLanguage = 1;

// Explains the cause of a failed read; Load follows it with a second message that names the file.
void reportReadFailure(const PlotterMenuReadStatus& status) {
    switch (status.outcome) {
        case PlotterMenuReadStatus::Outcome::kRead:
            return;
        case PlotterMenuReadStatus::Outcome::kNoParser:
            MessageBoxId(MB_ICONINFORMATION, common_ids::kStrNoXmlReader);
            return;
        case PlotterMenuReadStatus::Outcome::kFileUnreadable:
            MessageBoxId(MB_ICONINFORMATION, common_ids::kStrPlotterFileUnreadable,
                         status.description.c_str());
            return;
        case PlotterMenuReadStatus::Outcome::kXmlError:
            MessageBoxId(MB_ICONINFORMATION, common_ids::kStrXmlReaderError, status.errorCode,
                         status.line, status.description.c_str());
            return;
    }
}

}  // namespace

PlotterLanguage::PlotterLanguage() : PlotterLanguage(GetProgramDirectory() + kDefinitionFileName) {}

PlotterLanguage::PlotterLanguage(const std::string& definitionFile) {
    Load(definitionFile);
    // Must come before FindLanguage, which returns null on an empty list, while AppendCommand uses
    // current_ without a check.
    AddBuiltInDefaults();
    currentId_ = kStartLanguage;
    current_ = FindLanguage(static_cast<uint8_t>(kStartLanguage));
}

PlotterLanguage::~PlotterLanguage() {
    Clear();
}

void PlotterLanguage::Load(const std::string& path) {
    Clear();
    PlotterMenuReadStatus status;
    {
        MySaxContent content(devices_, languages_);
        status = PlotterMenuReader::Read(path, content);
    }
    if (status.outcome == PlotterMenuReadStatus::Outcome::kRead) {
        return;
    }
    // The lists are not cleared after a failure, so records that reached them before it stay in
    // use.
    reportReadFailure(status);
    MessageBoxId(MB_ICONINFORMATION, common_ids::kStrPlotterFileError,
                 ui::DisplayPath(path).c_str());
}

void PlotterLanguage::Clear() {
    // Dropped first, since clearing languages_ destroys the record it points to.
    current_ = nullptr;
    devices_.clear();
    languages_.clear();
}

// Each list is checked by itself: a file with languages but no devices keeps its languages and
// gains only this one device.
void PlotterLanguage::AddBuiltInDefaults() {
    if (devices_.empty()) {
        devices_.push_back(std::make_unique<PlotterDevice>("Torlek", 1, 800000, 1200000, 0));
    }
    if (languages_.empty()) {
        languages_.push_back(std::make_unique<PlotterLanguageRecord>());
    }
}

// With duplicate Ids the earliest record wins. A record whose Id lies outside 0 .. 255 can never
// match and is reached only as the first-record fallback.
PlotterLanguageRecord* PlotterLanguage::FindLanguage(uint8_t id) const {
    for (const auto& language : languages_) {
        if (language->Id == id) {
            return language.get();
        }
    }
    return languages_.empty() ? nullptr : languages_.front().get();
}

PlotterLanguageRecord* PlotterLanguage::SelectLanguage(int32_t value) {
    currentId_ = value;
    // The flags above the low byte survive only in currentId_: 0x0102 is kept whole there but
    // looks up language 2.
    current_ = FindLanguage(static_cast<uint8_t>(value & 0xFF));
    return current_;
}

std::string PlotterLanguage::FormatCommand(int32_t command, double a, double b, double c,
                                           double d) const {
    std::string text;
    AppendCommand(text, command, a, b, c, d);
    return text;
}

void PlotterLanguage::AppendCommand(std::string& out, int32_t command, double a, double b, double c,
                                    double d) const {
    // The values fill the placeholders in order and spare ones are ignored: "PU %d,%d;" with 10.4
    // and 20.5 gives "PU 10,21;".
    AppendCommandTemplate(out, current_->CommandTemplate(command), {a, b, c, d});
}
