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

// Two lengths at the start of the arguments, in micrometres.
bool ReadTwoLengths(std::string_view arguments, int32_t& x, int32_t& y) {
    double values[2] = {};
    return ReadNumbers(arguments, 2, values) == 2 && LengthToMicrometres(values[0], x) &&
           LengthToMicrometres(values[1], y);
}

bool ReadOneLength(std::string_view arguments, int32_t& length) {
    double value = 0.0;
    return ReadNumbers(arguments, 1, &value) == 1 && LengthToMicrometres(value, length);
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
    {"Clear", &Quillo::Clear},
    {"Open", &Quillo::Open},
    {"Merge", &Quillo::Merge},
    {"MergeOffset", &Quillo::MergeOffset},
    {"ImportDxf", &Quillo::ImportDxf},
    {"ImportAI", &Quillo::ImportAI},
    {"CreateRegmarkLayer", &Quillo::CreateRegmarkLayer},
    {"SelectLayer", &Quillo::SelectLayer},
    {"RegMark", &Quillo::RegMark},
    {"TextFont", &Quillo::TextFont},
    {"TextStyle", &Quillo::TextStyle},
    {"TextPos", &Quillo::TextPos},
    {"Text", &Quillo::Text},
    {"Shape", &Quillo::Shape},
    {"MoveTo", &Quillo::MoveTo},
    {"LineTo", &Quillo::LineTo},
    {"UseWorkArea", &Quillo::UseWorkArea},
    {"SystemUnits", &Quillo::SystemUnits},
    {"SystemImportUnits", &Quillo::SystemImportUnits},
    {"Mirror", &Quillo::Mirror},
    {"Move", &Quillo::Move},
    {"Rotate", &Quillo::Rotate},
    {"Step", &Quillo::Step},
    {"StepSize", &Quillo::StepSize},
    {"StepDist", &Quillo::StepDist},
    {"Scale", &Quillo::Scale},
    {"Width", &Quillo::Width},
    {"Height", &Quillo::Height},
    {"Offset", &Quillo::Offset},
    {"Glue", &Quillo::Glue},
    {"Feed", &Quillo::Feed},
    {"Run", &Quillo::RunJob},
    {"Quit", &Quillo::Quit},
    {"", nullptr},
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
        if (data.CheckLayerTools(true)) {
            ProdDlg::Produce(&data, true, false);
        }
    };
    real.feed = [](int32_t length) { ProduceFeedJob(length); };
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

void Quillo::ShowLineError(int32_t line) const {
    MessageBoxId(0, editor_ids::kStrScriptLineError, line, scriptPath_.string().c_str());
}

void Quillo::ShowReadError() const {
    MessageBoxId(0, editor_ids::kStrScriptReadError, scriptPath_.string().c_str());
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
        ShowLineError(0);
        return false;
    }
    return RunLines(file);
}

bool Quillo::RunLines(std::istream& file) {
    int32_t lineNumber = 0;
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
    if (command->name.empty()) {
        return false;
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

void Quillo::OnSelection(const std::function<void()>& operation) {
    CorvaneData& data = Data();
    data.SelectAllCurves(true, false);
    operation();
    data.DeselectAllCurves();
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

// The merged job alone is rotated (clockwise, degrees), scaled (percent; 0 keeps its size) and
// placed with its lower-left corner at (x, y); the curves that were there stay where they are.
bool Quillo::MergeOffset(std::string_view arguments) {
    double values[4] = {};
    std::string_view path;
    int32_t x = 0;
    int32_t y = 0;
    if (ReadNumbers(arguments, 4, values) < 4 || !SkipSeparators(arguments, 4, kComma, path) ||
        !LengthToMicrometres(values[0], x) || !LengthToMicrometres(values[1], y)) {
        return false;
    }
    const double angle = -(values[2] * std::numbers::pi / 180.0);
    const double scale = std::fabs(values[3]) < 0.000001 ? 1.0 : values[3] * 0.01;
    CorvaneData& data = Data();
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
    data.TransformSelection(&transform, true);
    const GRect merged = data.layers.GetOutsideRect(nullptr, false, true, &data);
    GMatrix shift;
    shift.SetTranslation(static_cast<double>(x) - merged.left,
                         static_cast<double>(y) - merged.bottom);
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
        return false;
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
        return false;
    }
    layerList.selectAllLayers(false);
    layerList.selectLayer(std::string(arguments), true);
    return true;
}

bool Quillo::RegMark(std::string_view arguments) {
    int32_t x = 0;
    int32_t y = 0;
    std::string_view rest;
    if (!ReadTwoLengths(arguments, x, y) || !SkipSeparators(arguments, 2, kComma, rest)) {
        return false;
    }
    const std::string_view name = rest.substr(0, rest.find_first_of(kWhiteSpace));
    if (name.empty() || name.size() > kMaxRegmarkName) {
        return false;
    }
    Layer* layer = nullptr;
    if (!SetLayerRegmark(std::string(name), layer)) {
        return false;
    }
    const GCurveTree* mark = layer->AddCircle(x, y, kRegmarkSize);
    CorvaneData& data = Data();
    data.FinishWithHint(workAreaHoldsCurves_ ? data.GrowWorkAreaBy(mark) : data.GrowWorkArea());
    workAreaHoldsCurves_ = true;
    return true;
}

bool Quillo::TextFont(std::string_view arguments) {
    int32_t height = 0;
    std::string_view face;
    if (!ReadOneLength(arguments, height) || !SkipSeparators(arguments, 1, kCommaOrBlank, face)) {
        return false;
    }
    FontHolder holder;
    LogFont font = StoredTextFont(holder);
    font.SetFaceName(face);
    WriteRegistryInt(height, "TextHeight", kTextFont);
    return CreateAndStoreTextFont(holder, font);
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
    return CreateAndStoreTextFont(holder, font);
}

bool Quillo::TextPos(std::string_view arguments) {
    int32_t x = 0;
    int32_t y = 0;
    std::string_view afterFirst;
    std::string_view layer;
    if (!SkipSeparators(arguments, 1, kComma, afterFirst) ||
        !SkipSeparators(afterFirst, 1, kCommaOrBlank, layer) || !ReadTwoLengths(arguments, x, y)) {
        return false;
    }
    WriteRegistryInt(x, "PosX", kTextFont);
    WriteRegistryInt(y, "PosY", kTextFont);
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
    double values[4] = {};
    int32_t um[4] = {};
    if (!SkipSeparators(arguments, 5, kCommaOrBlank, layer) ||
        ReadNumbers(arguments, 4, values) < 4) {
        return false;
    }
    // The kind is the fifth number, read as a count after the fourth comma.
    std::string_view kindText;
    int32_t kind = 0;
    if (!SkipSeparators(arguments, 4, kComma, kindText) || ReadCounts(kindText, 1, &kind) < 1) {
        return false;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (!LengthToMicrometres(values[i], um[i])) {
            return false;
        }
    }
    WriteRegistryInt(um[0], "PosX", kShape);
    WriteRegistryInt(um[1], "PosY", kShape);
    WriteRegistryInt(um[2], "Width", kShape);
    WriteRegistryInt(um[3], "Height", kShape);
    WriteRegistryInt(kind, "Shape", kShape);
    const int64_t right = int64_t{um[0]} + um[2];
    const int64_t top = int64_t{um[1]} + um[3];
    if (right > INT32_MAX || right < INT32_MIN || top > INT32_MAX || top < INT32_MIN) {
        return false;
    }
    const GRect rect(um[0], static_cast<int32_t>(top), static_cast<int32_t>(right), um[1]);
    Data().InsertShape(false, std::string(layer), kind, &rect);
    return true;
}

bool Quillo::MoveTo(std::string_view arguments) {
    std::string_view closure;
    std::string_view layer;
    int32_t x = 0;
    int32_t y = 0;
    if (!SkipSeparators(arguments, 2, kCommaOrBlank, closure) ||
        !SkipSeparators(arguments, 3, kCommaOrBlank, layer) || !ReadTwoLengths(arguments, x, y)) {
        return false;
    }
    const bool closed = UpperAt(closure, 0) == 'C';
    curveOpen = 1;
    finishPending = 0;
    return Data().EnterCurvePoint(true, x, y, kPointCorner, 0, closed, std::string(layer),
                                  &workAreaHoldsCurves_);
}

bool Quillo::LineTo(std::string_view arguments) {
    std::string_view rest;
    int32_t x = 0;
    int32_t y = 0;
    if (!SkipSeparators(arguments, 1, kCommaOrBlank, rest) || !ReadTwoLengths(arguments, x, y)) {
        return false;
    }
    std::string_view word;
    const int32_t type = SkipSeparators(arguments, 2, kCommaOrBlank, word)
                             ? PointTypeOfWord(word)
                             : static_cast<int32_t>(kPointCorner);
    finishPending = 0;
    if (curveOpen == 0) {
        return false;
    }
    return Data().EnterCurvePoint(false, x, y, type, 0, false, std::string());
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
    OnSelection([this] { Data().Mirror(false); });
    return true;
}

bool Quillo::Move(std::string_view arguments) {
    int32_t dx = 0;
    int32_t dy = 0;
    if (!ReadTwoLengths(arguments, dx, dy)) {
        return false;
    }
    WriteRegistryInt(dx, "MoveX", kEdit);
    WriteRegistryInt(dy, "MoveY", kEdit);
    OnSelection([this] { Data().Move(false); });
    return true;
}

bool Quillo::Rotate(std::string_view arguments) {
    double angle = 0.0;
    int32_t thousandths = 0;
    if (ReadNumbers(arguments, 1, &angle) < 1 || !ScaledToInt32(angle, 1000.0, thousandths)) {
        return false;
    }
    std::string_view centre;
    const bool aboutCurves =
        SkipSeparators(arguments, 1, kComma, centre) && UpperAt(centre, 0) == 'C';
    WriteRegistryInt(thousandths, "RotateAngle", kEdit);
    WriteRegistryInt(0, "RotateCCw", kEdit);
    WriteRegistryInt(aboutCurves ? kCenterOfCurves : kCenterOrigin, "RotateCenter", kEdit);
    OnSelection([this] { Data().Rotate(false); });
    return true;
}

bool Quillo::Step(std::string_view arguments) {
    int32_t counts[3] = {};
    const int32_t read = ReadCounts(arguments, 3, counts);
    // A grid has a copy in each row and column at least; no copies at all means "Calculate".
    // A grid the table cannot hold, or copies for more sheets than a job may take, would play
    // until the operator stops the production program.
    const CorvaneData& data = Data();
    if (read < 2 || counts[0] < 1 || counts[1] < 1 || (read == 3 && counts[2] < 0) ||
        !production_limits::CopiesFitTable(read == 3 ? counts[2] : 0, counts[0], counts[1],
                                           data.PlotterWidth, data.PlotterHeight)) {
        return false;
    }
    productionPlacement.StepsX = counts[0];
    productionPlacement.StepsY = counts[1];
    productionPlacement.Copies = read == 3 ? counts[2] : 0;
    return true;
}

bool Quillo::StepSize(std::string_view arguments) {
    int32_t x = 0;
    int32_t y = 0;
    if (!ReadTwoLengths(arguments, x, y) || !WithinJobReach(x) || !WithinJobReach(y)) {
        return false;
    }
    productionPlacement.StepX = x;
    productionPlacement.StepY = y;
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
    int32_t gapX = 0;
    int32_t gapY = 0;
    if (!ReadTwoLengths(arguments, gapX, gapY)) {
        return false;
    }
    const GRect extent = JobExtent(Data());
    const double scale = productionPlacement.ScalePercent * 0.01;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    if (!ScaledToInt32(double(int64_t{extent.right} - extent.left), scale, sizeX) ||
        !ScaledToInt32(double(int64_t{extent.top} - extent.bottom), scale, sizeY)) {
        return false;
    }
    const int64_t stepX = int64_t{gapX} + sizeX;
    const int64_t stepY = int64_t{gapY} + sizeY;
    if (!WithinJobReach(stepX) || !WithinJobReach(stepY)) {
        return false;
    }
    productionPlacement.StepX = static_cast<int32_t>(stepX);
    productionPlacement.StepY = static_cast<int32_t>(stepY);
    WriteRegistryInt(0, "StepDistance", kProduction);
    return true;
}

namespace {

// A scale the job can be produced at: above zero, finite, the scaled job no wider or higher
// than a job may reach, and every corner of the job scaled about the origin still a
// coordinate of the table's range. Zero or a negative scale cuts nothing, and a huge one feeds
// sheet after sheet for a job no table holds.
bool ScaleFitsJob(double percent, const GRect& extent) {
    if (!std::isfinite(percent) || !(percent > 0.0)) {
        return false;
    }
    const double factor = percent * 0.01;
    const double width = (double(extent.right) - extent.left) * factor;
    const double height = (double(extent.top) - extent.bottom) * factor;
    int32_t corner = 0;
    return width <= production_limits::kMaxJobReach && height <= production_limits::kMaxJobReach &&
           ScaledToInt32(extent.left, factor, corner) &&
           ScaledToInt32(extent.right, factor, corner) &&
           ScaledToInt32(extent.bottom, factor, corner) &&
           ScaledToInt32(extent.top, factor, corner);
}

bool SetScale(double percent, const GRect& extent) {
    if (!ScaleFitsJob(percent, extent)) {
        return false;
    }
    productionPlacement.ScalePercent = percent;
    return true;
}

// Scale = length × 100 / extent; a zero extent has no scale.
bool ScaleToLength(std::string_view arguments, int64_t length, const GRect& extent) {
    int32_t wanted = 0;
    if (!ReadOneLength(arguments, wanted) || length == 0) {
        return false;
    }
    return SetScale(wanted * 100.0 / static_cast<double>(length), extent);
}

}  // namespace

bool Quillo::Scale(std::string_view arguments) {
    double scale = 0.0;
    if (ReadNumbers(arguments, 1, &scale) < 1) {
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

bool Quillo::Offset(std::string_view arguments) {
    int32_t x = 0;
    int32_t y = 0;
    if (!ReadTwoLengths(arguments, x, y) || !WithinJobReach(x) || !WithinJobReach(y)) {
        return false;
    }
    WriteRegistryInt(x, "OffsetX_0", kHistory);
    WriteRegistryInt(y, "OffsetY_0", kHistory);
    return true;
}

bool Quillo::Glue(std::string_view arguments) {
    int32_t size = 0;
    if (!ReadOneLength(arguments, size)) {
        return false;
    }
    WriteRegistryInt(size, "GlueSize", kEdit);
    OnSelection([this] { MakeGlueLines(Data(), false); });
    return true;
}

bool Quillo::Feed(std::string_view arguments) {
    int32_t length = 0;
    // Two kilometres of material are a typing mistake, not a feed.
    if (!ReadOneLength(arguments, length) || !WithinJobReach(length)) {
        return false;
    }
    if (operations.feed) {
        operations.feed(length);
    }
    return true;
}

bool Quillo::RunJob(std::string_view /*arguments*/) {
    // Curves made after the scale was set can take the scaled job beyond the table's range:
    // such a job is not produced.
    if (!ScaleFitsJob(productionPlacement.ScalePercent, JobExtent(Data()))) {
        return false;
    }
    if (operations.produce) {
        operations.produce();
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
