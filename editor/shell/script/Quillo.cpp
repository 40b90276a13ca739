#include "editor/shell/script/Quillo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

#include "common/core/Messages.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/plotter/ProductionLimits.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Layer.h"
#include "editor/document/ViewHints.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/script/ScriptArguments.h"
#include "editor/text/FontHolder.h"
#include "editor/tools/ToolCommands.h"
#include "platform/fonts/LogFont.h"
#include "resources/editor/EditorIds.h"

using namespace script_arguments;

namespace {

constexpr const char* kEdit = "Edit";
constexpr const char* kProduction = "Production";
constexpr const char* kTextFont = "TextFont";
constexpr const char* kShape = "Shape";
constexpr const char* kHistory = "History";
// The diameter of a mark made by RegMark.
constexpr int32_t kRegmarkSize = 6350;
constexpr size_t kMaxRegmarkName = 255;
// The mirror and rotation centres the commands choose between.
constexpr int32_t kCenterOfCurves = 1;
constexpr int32_t kCenterOrigin = 3;

// A step, offset or feed no job may reach: the production run would refuse the job, or feed
// metre after metre of material.
bool WithinJobReach(int64_t um) {
    return static_cast<double>(um < 0 ? -um : um) <= production_limits::kMaxJobReach;
}

// The smallest extent the table can cut: one step of its commands.
constexpr double kSmallestCut = 10.0;  // micrometres

// A word or number of a line as the reason for its error quotes it: a line may be a
// mebibyte long.
std::string Quoted(std::string_view text) {
    constexpr size_t kLongest = 40;
    return text.size() <= kLongest ? std::string(text)
                                   : std::string(text.substr(0, kLongest)) + "...";
}

// The first item of the arguments, as the user wrote it.
std::string FirstItem(std::string_view text) {
    return Quoted(text.substr(0, text.find_first_of(", \t")));
}

bool WithinCoordinates(double value) {
    return std::isfinite(value) && value >= -2147483648.0 && value <= 2147483647.0;
}

ScriptLayerList& InstalledLayerList() {
    static ScriptLayerList layerList;
    return layerList;
}

// The scripts being run, innermost last (a script may open a script).
std::vector<std::filesystem::path>& RunningScripts() {
    static std::vector<std::filesystem::path> scripts;
    return scripts;
}

std::filesystem::path ScriptIdentity(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path identity = std::filesystem::weakly_canonical(path, error);
    return error ? path : identity;
}

// Keeps the script on the running list while it runs.
class RunningScript {
public:
    explicit RunningScript(std::filesystem::path identity) {
        RunningScripts().push_back(std::move(identity));
    }
    ~RunningScript() { RunningScripts().pop_back(); }
    RunningScript(const RunningScript&) = delete;
    RunningScript& operator=(const RunningScript&) = delete;
};

// The commands the outermost running script and those it opened have executed, and whether
// the limit stopped them (reported once, on the line where it was reached).
struct CommandCount {
    int64_t limit = Quillo::kMaxCommands;
    int64_t executed = 0;
    bool stopped = false;
    // A line of the run, or a script it opened, was reported.
    bool linesFailed = false;
};

CommandCount& Commands() {
    static CommandCount count;
    return count;
}

bool MayRun(const std::filesystem::path& identity) {
    const auto& running = RunningScripts();
    return static_cast<int32_t>(running.size()) < Quillo::kMaxNesting &&
           std::find(running.begin(), running.end(), identity) == running.end();
}

// A file a script names: a relative path that names a file beside the script means that file,
// wherever the editor runs (the import makes its own folder current); any other path is taken
// as given, for the file search of the operation.
std::filesystem::path NamedFile(const std::filesystem::path& scriptPath, std::string_view text) {
    const std::filesystem::path given{std::string(text)};
    if (given.empty() || given.is_absolute()) {
        return given;
    }
    std::error_code error;
    const std::filesystem::path beside = scriptPath.parent_path() / given;
    return std::filesystem::is_regular_file(beside, error) ? beside : given;
}

// The command word ends at the first blank or tab; the arguments follow with leading white
// space removed.
std::pair<std::string_view, std::string_view> SplitLine(std::string_view line) {
    const size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, end), TrimLeft(line.substr(end + 1))};
}

bool IsCurveCommand(std::string_view word) {
    return EqualsNoCase(word, "MoveTo") || EqualsNoCase(word, "LineTo");
}

// The commands that only add a mark or a curve to the job.
bool AddsCurves(std::string_view word) {
    return IsCurveCommand(word) || EqualsNoCase(word, "RegMark");
}

// The stored text font, or the starting font when none is stored.
LogFont StoredTextFont(FontHolder& holder) {
    holder.LoadLogFont(TextFontKeyPath());
    LogFont font;
    if (holder.GetLogFont(&font) == nullptr) {
        font = LogFont();
        font.height = 10000;
        font.weight = 400;
        font.SetFaceName("MS Sans Serif");
    }
    return font;
}

bool CreateAndStoreTextFont(FontHolder& holder, const LogFont& font) {
    if (!holder.SetLogFont(font)) {
        return false;
    }
    holder.SaveLogFont(TextFontKeyPath());
    return true;
}

int32_t WeightOfLetter(char letter) {
    switch (letter) {
        case 'T':
            return 100;
        case 'E':
            return 200;
        case 'L':
            return 300;
        case 'M':
            return 500;
        case 'S':
            return 600;
        case 'B':
            return 700;
        case 'U':
            return 800;
        case 'H':
            return 900;
        default:
            return 400;
    }
}

}  // namespace

void SetScriptLayerList(ScriptLayerList layerList) {
    InstalledLayerList() = std::move(layerList);
}

const Quillo::ScriptCommand Quillo::kCommands[34] = {
    {"Clear", &Quillo::Clear, 0},
    {"Open", &Quillo::Open, 0},
    {"Merge", &Quillo::Merge, 0},
    {"MergeOffset", &Quillo::MergeOffset, editor_ids::kStrScriptUsageMergeOffset},
    {"ImportDxf", &Quillo::ImportDxf, 0},
    {"ImportAI", &Quillo::ImportAI, 0},
    {"CreateRegmarkLayer", &Quillo::CreateRegmarkLayer, 0},
    {"SelectLayer", &Quillo::SelectLayer, 0},
    {"RegMark", &Quillo::RegMark, editor_ids::kStrScriptUsageRegMark},
    {"TextFont", &Quillo::TextFont, editor_ids::kStrScriptUsageTextFont},
    {"TextStyle", &Quillo::TextStyle, 0},
    {"TextPos", &Quillo::TextPos, editor_ids::kStrScriptUsageTextPos},
    {"Text", &Quillo::Text, 0},
    {"Shape", &Quillo::Shape, editor_ids::kStrScriptUsageShape},
    {"MoveTo", &Quillo::MoveTo, editor_ids::kStrScriptUsageMoveTo},
    {"LineTo", &Quillo::LineTo, editor_ids::kStrScriptUsageLineTo},
    {"UseWorkArea", &Quillo::UseWorkArea, 0},
    {"SystemUnits", &Quillo::SystemUnits, 0},
    {"SystemImportUnits", &Quillo::SystemImportUnits, 0},
    {"Mirror", &Quillo::Mirror, 0},
    {"Move", &Quillo::Move, editor_ids::kStrScriptUsageMove},
    {"Rotate", &Quillo::Rotate, editor_ids::kStrScriptUsageRotate},
    {"Step", &Quillo::Step, editor_ids::kStrScriptUsageStep},
    {"StepSize", &Quillo::StepSize, editor_ids::kStrScriptUsageStepSize},
    {"StepDist", &Quillo::StepDist, editor_ids::kStrScriptUsageStepDist},
    {"Scale", &Quillo::Scale, editor_ids::kStrScriptUsageScale},
    {"Width", &Quillo::Width, editor_ids::kStrScriptUsageWidth},
    {"Height", &Quillo::Height, editor_ids::kStrScriptUsageHeight},
    {"Offset", &Quillo::Offset, editor_ids::kStrScriptUsageOffset},
    {"Glue", &Quillo::Glue, editor_ids::kStrScriptUsageGlue},
    {"Feed", &Quillo::Feed, editor_ids::kStrScriptUsageFeed},
    {"Run", &Quillo::RunJob, 0},
    {"Quit", &Quillo::Quit, 0},
    {"", nullptr, 0},
};

Quillo::Quillo(CMainFrame* owner, std::filesystem::path scriptPath)
    : operations(RealOperations()), owner_(owner), scriptPath_(std::move(scriptPath)) {}

ScriptOperations Quillo::RealOperations() {
    ScriptOperations real;
    real.open = [this](const std::filesystem::path& path) {
        if (CCorvaneDoc* document = owner_->GetDocument()) {
            document->OnOpenDocument(path);
            RedrawAllViews();
        }
    };
    real.merge = [this](const std::filesystem::path& path) {
        if (CCorvaneDoc* document = owner_->GetDocument()) {
            document->MergeWith([document, &path] { document->OnOpenDocument(path); });
            RedrawAllViews();
        }
    };
    real.import = [this](int32_t kind, const std::filesystem::path& path) {
        Data().Import(kind, path);
    };
    real.produce = [this] {
        CorvaneData& data = Data();
        return data.CheckLayerTools(true) && ProdDlg::Produce(&data, true, false);
    };
    real.feed = [](int32_t length) { return ProduceFeedJob(length); };
    return real;
}

Quillo::~Quillo() {
    workAreaHoldsCurves_ = false;  // whatever ran since the last line
    if (curveOpen != 0) {
        FinishCurve();
    }
}

CorvaneData& Quillo::Data() const {
    return *owner_->GetData();
}

void Quillo::RedrawAllViews() const {
    if (owner_->GetDocument() != nullptr) {
        owner_->GetDocument()->UpdateAllViews(nullptr, view_hints::kChanged, nullptr);
    }
}

// The line as an editor numbers it (the header is line 1), and what was wrong with it.
bool Quillo::LinesFailed() const {
    return Commands().linesFailed;
}

void Quillo::ShowLineError(int32_t line) {
    Commands().linesFailed = true;
    std::string reason = failure_;
    if (reason.empty() && current_ != nullptr && current_->usage != 0) {
        reason = LoadResString(current_->usage);
    }
    MessageBoxId(0, editor_ids::kStrScriptLineReason, line, scriptPath_.string().c_str(),
                 reason.c_str());
    failure_.clear();
}

void Quillo::ShowReadError() {
    Commands().linesFailed = true;
    MessageBoxId(0, editor_ids::kStrScriptReadError, scriptPath_.string().c_str());
}

bool Quillo::Fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
}

bool Quillo::FailWith(uint32_t reasonId, const std::vector<std::string>& values) {
    return Fail(FormatResString(reasonId, values));
}

bool Quillo::ReadValues(std::string_view arguments, int32_t wanted, double* values,
                        int32_t needed) {
    std::string_view malformed;
    const int32_t read = ReadNumbers(arguments, wanted, values, &malformed);
    if (read < 0) {
        return FailWith(editor_ids::kStrScriptNotANumber, {Quoted(malformed)});
    }
    return read >= (needed < 0 ? wanted : needed);
}

bool Quillo::ReadIntegers(std::string_view arguments, int32_t wanted, int32_t* values,
                          int32_t needed) {
    std::string_view malformed;
    const int32_t read = ReadCounts(arguments, wanted, values, &malformed);
    if (read < 0) {
        return FailWith(editor_ids::kStrScriptNotANumber, {Quoted(malformed)});
    }
    return read >= needed;
}

bool Quillo::ReadLengths(std::string_view arguments, int32_t wanted, int32_t* um) {
    std::vector<double> values(static_cast<size_t>(wanted));
    if (!ReadValues(arguments, wanted, values.data())) {
        return false;
    }
    for (int32_t i = 0; i < wanted; ++i) {
        if (!LengthToMicrometres(values[static_cast<size_t>(i)], um[i])) {
            return FailWith(editor_ids::kStrScriptBeyondCoordinates);
        }
    }
    return true;
}

bool Quillo::WithinReach(int64_t um) {
    if (WithinJobReach(um)) {
        return true;
    }
    return FailWith(editor_ids::kStrScriptBeyondReach,
                    {FormatLength(static_cast<int64_t>(production_limits::kMaxJobReach), true)});
}

void Quillo::SetCommandLimit(int64_t commands) {
    Commands().limit = commands;
}

bool Quillo::Run() {
    quit = 0;
    const std::filesystem::path identity = ScriptIdentity(scriptPath_);
    if (!MayRun(identity)) {
        ShowReadError();
        return false;
    }
    if (RunningScripts().empty()) {
        Commands().executed = 0;
        Commands().stopped = false;
        Commands().linesFailed = false;
    }
    const RunningScript running(identity);
    // Only a plain file: a device or a pipe could feed a line without end.
    std::error_code error;
    std::ifstream file;
    if (std::filesystem::is_regular_file(scriptPath_, error)) {
        file.open(scriptPath_, std::ios::binary);
    }
    if (!file.is_open()) {
        ShowReadError();
        return false;
    }
    std::string header;
    if (!std::getline(file, header)) {
        ShowReadError();
        return false;
    }
    if (!header.empty() && header.back() == '\r') {
        header.pop_back();
    }
    if (!EqualsNoCase(header, kHeader)) {
        FailWith(editor_ids::kStrScriptWrongHeader, {std::string(kHeader)});
        ShowLineError(1);
        return false;
    }
    return RunLines(file);
}

bool Quillo::RunLines(std::istream& file) {
    // Lines are numbered as an editor numbers them: the header is line 1.
    int32_t lineNumber = 1;
    std::string text;
    while (std::getline(file, text)) {
        ++lineNumber;
        const std::string_view line = Trim(text);
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        CommandCount& commands = Commands();
        if (commands.stopped || ++commands.executed > commands.limit) {
            // Every script of the run ends here; the line that went beyond is named once.
            if (!commands.stopped) {
                commands.stopped = true;
                current_ = nullptr;
                FailWith(editor_ids::kStrScriptCommandLimit, {std::to_string(commands.limit)});
                ShowLineError(lineNumber);
            }
            return false;
        }
        if (!Dispatch(line)) {
            if (quit != 0) {
                std::error_code error;
                if (!std::filesystem::remove(scriptPath_, error)) {
                    ShowReadError();
                }
                return false;
            }
            ShowLineError(lineNumber);
        }
        if (closeRequested_) {
            break;
        }
    }
    if (file.bad()) {
        ShowReadError();
        return false;
    }
    return true;
}

bool Quillo::Dispatch(std::string_view line) {
    const auto [word, arguments] = SplitLine(line);
    const ScriptCommand* command = kCommands;
    while (!command->name.empty() && !EqualsNoCase(command->name, word)) {
        ++command;
    }
    failure_.clear();
    current_ = command;
    if (command->name.empty()) {
        return FailWith(editor_ids::kStrScriptNotACommand, {Quoted(word)});
    }
    if (curveOpen != 0) {
        // A curve is complete when the next command begins; only MoveTo and LineTo may
        // still take it on.
        if (IsCurveCommand(command->name)) {
            finishPending = 1;
        } else {
            FinishCurve();
        }
    }
    if (!AddsCurves(command->name)) {
        workAreaHoldsCurves_ = false;
    }
    const bool result = (this->*command->function)(arguments);
    if (finishPending != 0) {
        FinishCurve();
    }
    if (!result) {
        workAreaHoldsCurves_ = false;
    }
    return result;
}

void Quillo::FinishCurve() {
    Data().EnterCurvePoint(true, 0, 0, kPointUnclassified, 0, true, std::string(),
                           &workAreaHoldsCurves_);
    curveOpen = 0;
    finishPending = 0;
}

bool Quillo::OnSelection(const std::function<bool()>& operation) {
    CorvaneData& data = Data();
    data.SelectAllCurves(true, false);
    const bool done = operation();
    data.DeselectAllCurves();
    return done || FailWith(editor_ids::kStrScriptBeyondCoordinates);
}

// --- The commands ----------------------------------------------------------------------------

bool Quillo::Clear(std::string_view arguments) {
    const bool layersToo = arguments.empty() || UpperAt(arguments, 0) == 'L';
    Data().layers.RemoveAll(!layersToo);
    return true;
}

bool Quillo::Open(std::string_view arguments) {
    if (operations.open) {
        operations.open(NamedFile(scriptPath_, arguments));
    }
    return true;
}

bool Quillo::Merge(std::string_view arguments) {
    if (operations.merge) {
        operations.merge(NamedFile(scriptPath_, arguments));
    }
    return true;
}

namespace {

// Takes the selected curves (the merged ones) out of the job again, with the layers the merge
// added and left empty, and puts the work area back.
void UndoMerge(CorvaneData& data, int32_t layersBefore, const GRect& areaBefore) {
    for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
        data.layers.MoveToLayer(i, -1, &data);
    }
    for (int32_t i = data.layers.GetSize(); i-- > layersBefore;) {
        if (!data.layers.GetAt(i)->HasCurves()) {
            data.layers.RemoveAt(i);
        }
    }
    data.DeselectAllCurves();
    data.SetWorkArea(areaBefore);
}

}  // namespace

// The merged job alone is rotated (clockwise, degrees), scaled (percent; 0 keeps its size) and
// placed with its lower-left corner at (x, y); the curves that were there stay where they are.
// A merge whose curves would leave the coordinate range is taken back whole.
bool Quillo::MergeOffset(std::string_view arguments) {
    double values[4] = {};
    std::string_view path;
    int32_t x = 0;
    int32_t y = 0;
    if (!ReadValues(arguments, 4, values) || !SkipSeparators(arguments, 4, kComma, path)) {
        return false;
    }
    if (!LengthToMicrometres(values[0], x) || !LengthToMicrometres(values[1], y)) {
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    const double angle = -(values[2] * std::numbers::pi / 180.0);
    const double scale = std::fabs(values[3]) < 0.000001 ? 1.0 : values[3] * 0.01;
    CorvaneData& data = Data();
    const int32_t layersBefore = data.layers.GetSize();
    GRect areaBefore;
    data.GetWorkArea(&areaBefore);
    data.SelectAllCurves(false, false);
    const std::vector<uint32_t> before = data.GetSelectedCurveIds();
    if (operations.merge) {
        operations.merge(NamedFile(scriptPath_, path));
    }
    // Reading a job leaves nothing selected; the curves that were there keep their numbers,
    // so selecting them again and inverting leaves exactly the merged ones selected.
    data.SetSelectedCurveIds(before);
    data.SelectAllCurves(false, true);
    GMatrix transform;
    transform.SetRotation(angle);
    GMatrix scaling;
    scaling.SetScale(scale, scale);
    transform.Multiply(scaling);
    if (!data.SelectionFitsAfter(transform)) {
        UndoMerge(data, layersBefore, areaBefore);
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    data.TransformSelection(&transform, true);
    const GRect merged = data.layers.GetOutsideRect(nullptr, false, true, &data);
    GMatrix shift;
    shift.SetTranslation(static_cast<double>(x) - merged.left,
                         static_cast<double>(y) - merged.bottom);
    if (!data.SelectionFitsAfter(shift)) {
        UndoMerge(data, layersBefore, areaBefore);
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    data.TransformSelection(&shift, true);
    data.DeselectAllCurves();
    data.EditWorkArea(true, nullptr);
    return true;
}

bool Quillo::ImportDxf(std::string_view arguments) {
    if (operations.import) {
        operations.import(import_kinds::kDxf, NamedFile(scriptPath_, arguments));
    }
    return true;
}

bool Quillo::ImportAI(std::string_view arguments) {
    // Read as Illustrator/EPS directly, as a PostScript file named on the command line is: an
    // Illustrator drawing is no complete PostScript program the conversion could run.
    if (operations.import) {
        operations.import(import_kinds::kIllustrator, NamedFile(scriptPath_, arguments));
    }
    return true;
}

bool Quillo::SetLayerRegmark(const std::string& name, Layer*& layer) {
    const ScriptLayerList& layerList = InstalledLayerList();
    if (!layerList.createRegmarkLayer) {
        return FailWith(editor_ids::kStrScriptNoLayerList);
    }
    layer = layerList.createRegmarkLayer(name);
    return layer != nullptr;
}

bool Quillo::CreateRegmarkLayer(std::string_view arguments) {
    Layer* layer = nullptr;
    return SetLayerRegmark(std::string(arguments), layer);
}

bool Quillo::SelectLayer(std::string_view arguments) {
    const ScriptLayerList& layerList = InstalledLayerList();
    if (!layerList.selectAllLayers || !layerList.selectLayer) {
        return FailWith(editor_ids::kStrScriptNoLayerList);
    }
    layerList.selectAllLayers(false);
    layerList.selectLayer(std::string(arguments), true);
    return true;
}

bool Quillo::RegMark(std::string_view arguments) {
    int32_t at[2] = {};
    std::string_view rest;
    if (!ReadLengths(arguments, 2, at) || !SkipSeparators(arguments, 2, kComma, rest)) {
        return false;
    }
    const std::string_view name = rest.substr(0, rest.find_first_of(kWhiteSpace));
    if (name.empty()) {
        return false;
    }
    if (name.size() > kMaxRegmarkName) {
        return FailWith(editor_ids::kStrScriptNameTooLong, {std::to_string(kMaxRegmarkName)});
    }
    // The mark's circle reaches a radius round its centre.
    if (!WithinCoordinates(double(at[0]) + kRegmarkSize) ||
        !WithinCoordinates(double(at[0]) - kRegmarkSize) ||
        !WithinCoordinates(double(at[1]) + kRegmarkSize) ||
        !WithinCoordinates(double(at[1]) - kRegmarkSize)) {
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    Layer* layer = nullptr;
    if (!SetLayerRegmark(std::string(name), layer)) {
        return false;
    }
    const GCurveTree* mark = layer->AddCircle(at[0], at[1], kRegmarkSize);
    CorvaneData& data = Data();
    data.FinishWithHint(workAreaHoldsCurves_ ? data.GrowWorkAreaBy(mark) : data.GrowWorkArea());
    workAreaHoldsCurves_ = true;
    return true;
}

bool Quillo::TextFont(std::string_view arguments) {
    int32_t height = 0;
    std::string_view face;
    if (!ReadLengths(arguments, 1, &height) || !SkipSeparators(arguments, 1, kCommaOrBlank, face)) {
        return false;
    }
    FontHolder holder;
    LogFont font = StoredTextFont(holder);
    font.SetFaceName(face);
    WriteRegistryInt(height, "TextHeight", kTextFont);
    return CreateAndStoreTextFont(holder, font) || FailWith(editor_ids::kStrScriptFontFailed);
}

bool Quillo::TextStyle(std::string_view arguments) {
    FontHolder holder;
    LogFont font = StoredTextFont(holder);
    font.weight = WeightOfLetter(UpperAt(arguments, 0));
    font.italic = 0;
    const size_t comma = arguments.find(',');
    if (comma != std::string_view::npos && arguments.size() - comma > 2) {
        font.italic = UpperAt(TrimLeft(arguments.substr(comma + 1)), 0) == 'I' ? 1 : 0;
    }
    return CreateAndStoreTextFont(holder, font) || FailWith(editor_ids::kStrScriptFontFailed);
}

bool Quillo::TextPos(std::string_view arguments) {
    int32_t at[2] = {};
    std::string_view afterFirst;
    std::string_view layer;
    if (!SkipSeparators(arguments, 1, kComma, afterFirst) ||
        !SkipSeparators(afterFirst, 1, kCommaOrBlank, layer) || !ReadLengths(arguments, 2, at)) {
        return false;
    }
    WriteRegistryInt(at[0], "PosX", kTextFont);
    WriteRegistryInt(at[1], "PosY", kTextFont);
    textLayer = std::string(layer);
    return true;
}

bool Quillo::Text(std::string_view arguments) {
    const std::string text(arguments);
    WriteRegistryString(text, "Text", kTextFont);
    Data().InsertText(false, text, textLayer);
    return true;
}

bool Quillo::Shape(std::string_view arguments) {
    std::string_view layer;
    int32_t um[4] = {};
    if (!SkipSeparators(arguments, 5, kCommaOrBlank, layer) || !ReadLengths(arguments, 4, um)) {
        return false;
    }
    // The kind is the fifth number, read as a count after the fourth comma.
    std::string_view kindText;
    int32_t kind = 0;
    if (!SkipSeparators(arguments, 4, kComma, kindText) || !ReadIntegers(kindText, 1, &kind, 1)) {
        return false;
    }
    WriteRegistryInt(um[0], "PosX", kShape);
    WriteRegistryInt(um[1], "PosY", kShape);
    WriteRegistryInt(um[2], "Width", kShape);
    WriteRegistryInt(um[3], "Height", kShape);
    WriteRegistryInt(kind, "Shape", kShape);
    const int64_t right = int64_t{um[0]} + um[2];
    const int64_t top = int64_t{um[1]} + um[3];
    if (right > INT32_MAX || right < INT32_MIN || top > INT32_MAX || top < INT32_MIN) {
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    const GRect rect(um[0], static_cast<int32_t>(top), static_cast<int32_t>(right), um[1]);
    Data().InsertShape(false, std::string(layer), kind, &rect);
    return true;
}

bool Quillo::MoveTo(std::string_view arguments) {
    std::string_view closure;
    std::string_view layer;
    int32_t at[2] = {};
    if (!SkipSeparators(arguments, 2, kCommaOrBlank, closure) ||
        !SkipSeparators(arguments, 3, kCommaOrBlank, layer) || !ReadLengths(arguments, 2, at)) {
        return false;
    }
    const bool closed = UpperAt(closure, 0) == 'C';
    curveOpen = 1;
    finishPending = 0;
    return Data().EnterCurvePoint(true, at[0], at[1], kPointCorner, 0, closed, std::string(layer),
                                  &workAreaHoldsCurves_);
}

bool Quillo::LineTo(std::string_view arguments) {
    std::string_view rest;
    int32_t at[2] = {};
    if (!SkipSeparators(arguments, 1, kCommaOrBlank, rest) || !ReadLengths(arguments, 2, at)) {
        return false;
    }
    std::string_view word;
    const int32_t type = SkipSeparators(arguments, 2, kCommaOrBlank, word)
                             ? PointTypeOfWord(word)
                             : static_cast<int32_t>(kPointCorner);
    finishPending = 0;
    if (curveOpen == 0) {
        return FailWith(editor_ids::kStrScriptNoOpenCurve);
    }
    return Data().EnterCurvePoint(false, at[0], at[1], type, 0, false, std::string());
}

bool Quillo::UseWorkArea(std::string_view arguments) {
    const bool use = arguments == "1" || EqualsNoCase(arguments, "True") ||
                     EqualsNoCase(arguments, "Yes") || EqualsNoCase(arguments, "Y");
    WriteRegistryInt(use ? 1 : 0, "UseWorkarea", kProduction);
    return true;
}

bool Quillo::SystemUnits(std::string_view arguments) {
    UseInches = !IsMillimetreWord(arguments);
    return true;
}

bool Quillo::SystemImportUnits(std::string_view arguments) {
    Data().importUnit = IsMillimetreWord(arguments) ? 1000.0 : 25400.0;
    return true;
}

bool Quillo::Mirror(std::string_view arguments) {
    const char first = UpperAt(arguments, 0);
    WriteRegistryInt(first == 'V' || first == 'X' ? 0 : 1, "MirrorDirection", kEdit);
    const size_t blank = arguments.find(' ');
    const bool aboutCurves =
        blank != std::string_view::npos && UpperAt(TrimLeft(arguments.substr(blank + 1)), 0) == 'C';
    WriteRegistryInt(aboutCurves ? kCenterOfCurves : kCenterOrigin, "MirrorCenter", kEdit);
    return OnSelection([this] { return Data().Mirror(false); });
}

bool Quillo::Move(std::string_view arguments) {
    int32_t by[2] = {};
    if (!ReadLengths(arguments, 2, by)) {
        return false;
    }
    WriteRegistryInt(by[0], "MoveX", kEdit);
    WriteRegistryInt(by[1], "MoveY", kEdit);
    return OnSelection([this] { return Data().Move(false); });
}

bool Quillo::Rotate(std::string_view arguments) {
    double angle = 0.0;
    int32_t thousandths = 0;
    if (!ReadValues(arguments, 1, &angle)) {
        return false;
    }
    if (!ScaledToInt32(angle, 1000.0, thousandths)) {
        return FailWith(editor_ids::kStrScriptNotANumber, {FirstItem(arguments)});
    }
    std::string_view centre;
    const bool aboutCurves =
        SkipSeparators(arguments, 1, kComma, centre) && UpperAt(centre, 0) == 'C';
    WriteRegistryInt(thousandths, "RotateAngle", kEdit);
    WriteRegistryInt(0, "RotateCCw", kEdit);
    WriteRegistryInt(aboutCurves ? kCenterOfCurves : kCenterOrigin, "RotateCenter", kEdit);
    return OnSelection([this] { return Data().Rotate(false); });
}

bool Quillo::Step(std::string_view arguments) {
    int32_t counts[3] = {};
    if (!ReadIntegers(arguments, 3, counts, 2)) {
        return false;
    }
    const bool copiesGiven = ReadCounts(arguments, 3, counts) == 3;
    // A grid has a copy in each row and column at least; no copies at all means "Calculate".
    if (counts[0] < 1 || counts[1] < 1 || (copiesGiven && counts[2] < 0)) {
        return false;
    }
    // A grid the table cannot hold, or copies for more sheets than a job may take, would play
    // until the operator stops the production program.
    const CorvaneData& data = Data();
    if (!production_limits::CopiesFitTable(copiesGiven ? counts[2] : 0, counts[0], counts[1],
                                           data.PlotterWidth, data.PlotterHeight)) {
        return FailWith(editor_ids::kStrScriptGridBeyondTable,
                        {std::to_string(production_limits::kMaxSheets)});
    }
    productionPlacement.StepsX = counts[0];
    productionPlacement.StepsY = counts[1];
    productionPlacement.Copies = copiesGiven ? counts[2] : 0;
    return true;
}

bool Quillo::StepSize(std::string_view arguments) {
    int32_t size[2] = {};
    if (!ReadLengths(arguments, 2, size) || !WithinReach(size[0]) || !WithinReach(size[1])) {
        return false;
    }
    productionPlacement.StepX = size[0];
    productionPlacement.StepY = size[1];
    // The values are sizes; a distance mode left from the production manager would add the
    // extent a second time.
    WriteRegistryInt(0, "StepDistance", kProduction);
    return true;
}

namespace {

// The job's extent for StepDist, Width and Height: the work area when UseWorkarea is set,
// else the rectangle round all curves.
GRect JobExtent(CorvaneData& data) {
    if (ReadRegistryInt(0, "UseWorkarea", kProduction) != 0) {
        GRect area;
        data.GetWorkArea(&area);
        return area;
    }
    return data.layers.GetOutsideRect(nullptr, false, false, nullptr);
}

}  // namespace

bool Quillo::StepDist(std::string_view arguments) {
    int32_t gap[2] = {};
    if (!ReadLengths(arguments, 2, gap)) {
        return false;
    }
    const GRect extent = JobExtent(Data());
    const double scale = productionPlacement.ScalePercent * 0.01;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    if (!ScaledToInt32(double(int64_t{extent.right} - extent.left), scale, sizeX) ||
        !ScaledToInt32(double(int64_t{extent.top} - extent.bottom), scale, sizeY)) {
        return FailWith(editor_ids::kStrScriptBeyondCoordinates);
    }
    const int64_t stepX = int64_t{gap[0]} + sizeX;
    const int64_t stepY = int64_t{gap[1]} + sizeY;
    if (!WithinReach(stepX) || !WithinReach(stepY)) {
        return false;
    }
    productionPlacement.StepX = static_cast<int32_t>(stepX);
    productionPlacement.StepY = static_cast<int32_t>(stepY);
    WriteRegistryInt(0, "StepDistance", kProduction);
    return true;
}

namespace {

// A scale the job can be produced at: above zero, finite, the scaled job no wider or higher
// than a job may reach, not smaller than the table can cut (a job with curves), and every
// corner of the job scaled about the origin still a coordinate of the table's range. Zero, a
// negative or a tiny scale cuts nothing, and a huge one feeds sheet after sheet for a job no
// table holds.
bool ScaleFitsJob(double percent, const GRect& extent) {
    if (!std::isfinite(percent) || !(percent > 0.0)) {
        return false;
    }
    const double factor = percent * 0.01;
    const double width = (double(extent.right) - extent.left) * factor;
    const double height = (double(extent.top) - extent.bottom) * factor;
    const bool hasExtent = extent.right != extent.left || extent.top != extent.bottom;
    int32_t corner = 0;
    return width <= production_limits::kMaxJobReach && height <= production_limits::kMaxJobReach &&
           (!hasExtent || std::max(width, height) >= kSmallestCut) &&
           ScaledToInt32(extent.left, factor, corner) &&
           ScaledToInt32(extent.right, factor, corner) &&
           ScaledToInt32(extent.bottom, factor, corner) &&
           ScaledToInt32(extent.top, factor, corner);
}

}  // namespace

bool Quillo::SetScale(double percent, const GRect& extent) {
    if (!ScaleFitsJob(percent, extent)) {
        return FailWith(editor_ids::kStrScriptScaleUnusable);
    }
    productionPlacement.ScalePercent = percent;
    return true;
}

// Scale = length × 100 / extent; a zero extent has no scale.
bool Quillo::ScaleToLength(std::string_view arguments, int64_t length, const GRect& extent) {
    int32_t wanted = 0;
    if (!ReadLengths(arguments, 1, &wanted)) {
        return false;
    }
    if (length == 0) {
        return FailWith(editor_ids::kStrScriptNoExtent);
    }
    return SetScale(wanted * 100.0 / static_cast<double>(length), extent);
}

bool Quillo::Scale(std::string_view arguments) {
    double scale = 0.0;
    if (!ReadValues(arguments, 1, &scale)) {
        return false;
    }
    return SetScale(scale, JobExtent(Data()));
}

bool Quillo::Width(std::string_view arguments) {
    const GRect extent = JobExtent(Data());
    return ScaleToLength(arguments, int64_t{extent.right} - extent.left, extent);
}

bool Quillo::Height(std::string_view arguments) {
    const GRect extent = JobExtent(Data());
    return ScaleToLength(arguments, int64_t{extent.top} - extent.bottom, extent);
}

// The offset is the job's, kept with its other production values: the next job read or
// imported starts from the production manager's own offset again.
bool Quillo::Offset(std::string_view arguments) {
    int32_t at[2] = {};
    if (!ReadLengths(arguments, 2, at) || !WithinReach(at[0]) || !WithinReach(at[1])) {
        return false;
    }
    productionPlacement.OffsetGiven = true;
    productionPlacement.OffsetX = at[0];
    productionPlacement.OffsetY = at[1];
    return true;
}

bool Quillo::Glue(std::string_view arguments) {
    int32_t size = 0;
    if (!ReadLengths(arguments, 1, &size)) {
        return false;
    }
    WriteRegistryInt(size, "GlueSize", kEdit);
    OnSelection([this] {
        MakeGlueLines(Data(), false);
        return true;
    });
    return true;
}

bool Quillo::Feed(std::string_view arguments) {
    int32_t length = 0;
    // Two kilometres of material are a typing mistake, not a feed.
    if (!ReadLengths(arguments, 1, &length) || !WithinReach(length)) {
        return false;
    }
    if (operations.feed && !operations.feed(length)) {
        return FailWith(editor_ids::kStrScriptNothingProduced);
    }
    return true;
}

bool Quillo::RunJob(std::string_view /*arguments*/) {
    CorvaneData& data = Data();
    // Curves made after the scale was set can take the scaled job beyond the table's range:
    // such a job is not produced.
    if (!ScaleFitsJob(productionPlacement.ScalePercent, JobExtent(data))) {
        return FailWith(editor_ids::kStrScriptScaleUnusable);
    }
    if (!ProdDlg(&data).HasCurvesToProduce()) {
        return FailWith(editor_ids::kStrScriptNothingToProduce);
    }
    // Copies are laid side by side: a step left unset, or smaller than this job, is the job's
    // own size, as the production manager makes it.
    ProdDlg::FitRememberedStepsToJob(&data);
    if (operations.produce && !operations.produce()) {
        return FailWith(editor_ids::kStrScriptNothingProduced);
    }
    return true;
}

bool Quillo::Quit(std::string_view arguments) {
    if (EqualsNoCase(arguments, "Remove")) {
        quit = 1;
        return false;
    }
    closeRequested_ = true;
    return true;
}
