#include "editor/import/HPGLImport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "common/core/AppUtilities.h"
#include "common/core/BufferedReader.h"
#include "common/core/Messages.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/Tool.h"
#include "editor/import/HpglImportDlg.h"
#include "platform/text/Latin1Case.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "resources/editor/EditorIds.h"

namespace {

// The reader's buffer.
constexpr uint32_t kBufferSize = 8192;
// A list of coordinate pairs is handed to its handler in pieces of this many numbers, so that
// a list of any length needs no more memory than the points it adds.
constexpr size_t kPairPiece = 4096;
// Other commands look at four numbers at most and at how many there are; beyond this many the
// rest only has to count as "more", so one more stands for all of them.
constexpr size_t kMaxKeptValues = 16;
// A remaining sweep smaller than this (radians) is done.
constexpr double kSweepDone = 1e-6;
constexpr uint8_t kEscape = 27;

const double kPi = 2.0 * std::asin(1.0);

// The bytes A-Z and a-z in upper case; every other byte as it is.
struct UpperTable {
    uint8_t byte[256];
    constexpr UpperTable() : byte{} {
        for (int i = 0; i < 256; ++i) {
            byte[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
        }
    }
};
constexpr UpperTable kUpper;

bool isLetter(int c) {
    return c >= 'A' && c <= 'Z';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool isBlank(int c) {
    return c == ' ' || c == '\t';
}

// What ends an ESC sequence, and what separates commands.
bool isSeparator(int c) {
    return c == ' ' || c == ';' || c == '\t' || c == '\n' || c == '\r';
}

// A parameter rounded by adding 0.5 and cutting the fraction off; false beyond int32.
bool roundParameter(double value, int32_t& out) {
    const double shifted = value + 0.5;
    if (!std::isfinite(shifted) || shifted <= -2147483649.0 || shifted >= 2147483648.0) {
        return false;
    }
    out = static_cast<int32_t>(shifted);
    return true;
}

// The message of that id with the mnemonic for its "%s" and the offset for its "%d".
std::string commandMessage(uint32_t messageId, const std::string& mnemonic, uint64_t offset) {
    const std::string format = LoadResString(messageId);
    const size_t name = format.find("%s");
    const size_t position = format.find("%d");
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (i == name) {
            text += mnemonic;
            ++i;
        } else if (i == position) {
            text += std::to_string(offset);
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

const Tool* findTool(const ToolList& tools, const std::string& name) {
    for (const auto& tool : tools) {
        if (tool != nullptr && EqualIgnoringLatin1Case(tool->Name, name)) {
            return tool.get();
        }
    }
    return nullptr;
}

}  // namespace

HPGLImport::HPGLImport(ImportTarget& target) : FileImport(target) {
    SetUnitFactor(kUnitFactor);
    buildTable();
}

HPGLImport::~HPGLImport() {
    if (finished_) {
        return;
    }
    EndCurve(false);
    const int32_t layer = CurrentLayer();
    if (layer >= 0 && currentLayerCreated_ && !target().HasCurveTree(layer)) {
        RemoveLayer(layer);
    }
}

void HPGLImport::addCommand(const char (&mnemonic)[3], const char* longName,
                            HPGLCommand::Handler handler, bool takesText) {
    HPGLCommand command;
    command.code = HPGLCommand::Code(mnemonic);
    command.longName = longName;
    command.handler = handler;
    command.takesText = takesText;
    command.takesPairs = handler == &HPGLImport::PenUp || handler == &HPGLImport::PenDown ||
                         handler == &HPGLImport::PlotAbsolute ||
                         handler == &HPGLImport::PlotRelative;
    commands_.push_back(command);
}

void HPGLImport::buildTable() {
    using H = HPGLImport;
    commands_.reserve(85);
    addCommand("AA", "ARC ABSOLUTE", &H::ArcAbsolute);
    addCommand("AF", "UNKNOWN", &H::Ignore);
    addCommand("AR", "ARC RELATIVE", &H::ArcRelative);
    addCommand("AS", "ACCELERATION SELECT", &H::AccelerationSelect);
    addCommand("AU", "AUTOMATIC PENUP", &H::Ignore);
    addCommand("BP", "BEEP", &H::Ignore);
    addCommand("CI", "CIRCLE", &H::Circle);
    addCommand("CR", "CIRCLE RESOLUTION", &H::Refuse);
    addCommand("DF", "DEFAULT", &H::Refuse);
    addCommand("DH", "DO HANDLING", &H::Refuse);
    addCommand("DI", "ABSOLUT DIRECTION", &H::Ignore);
    addCommand("DP", "DIGITIZE POINT", &H::Refuse);
    addCommand("DS", "DEVICE SELECT", &H::Refuse);
    addCommand("DT", "DEFINE TERMINATOR", &H::Refuse);
    addCommand("EG", "EXTERNAL GAS", &H::Refuse);
    addCommand("EL", "RECESS POWER", &H::Refuse);
    addCommand("FC", "FOIL CUT", &H::Refuse);
    addCommand("FF", "FOIL FEED", &H::Refuse);
    addCommand("FL", "FOIL LENGTH", &H::Ignore);
    addCommand("FS", "FORCE SELECT", &H::ForceSelect);
    addCommand("HC", "HARD CLIPPING", &H::Ignore);
    addCommand("IN", "INITIALIZE", &H::Ignore);
    addCommand("JB", "JOB ECHO", &H::Refuse);
    addCommand("LB", "LABEL", &H::Ignore, true);
    addCommand("LF", "LASER FREQUENCY", &H::Refuse);
    addCommand("LL", "LASER POWER", &H::Refuse);
    addCommand("LT", "LINETYPE", &H::Ignore);
    addCommand("MA", "MOVE ABSOLUTE", &H::MoveAbsolute);
    addCommand("MF", "MOVE FAST", &H::Refuse);
    addCommand("ML", "LASER MINIMAL POWER", &H::Refuse);
    addCommand("MR", "MOVE RELATIVE", &H::Refuse);
    addCommand("MS", "MESSAGE", &H::Refuse, true);
    addCommand("MW", "MOVE WORK", &H::Refuse);
    addCommand("NR", "NOT READY", &H::Ignore);
    addCommand("OA", "OUTPUT ACTUAL POSITION AND PEN STATUS", &H::Ignore);
    addCommand("OC", "OUTPUT CURRENT POSITION AND PEN STATUS", &H::Ignore);
    addCommand("OD", "OUTPUT DIGITIZED POINT", &H::Ignore);
    addCommand("OF", "OUTPUT INCREMENTS PER MM", &H::Ignore);
    addCommand("OH", "OUTPUT HARDLIMITS", &H::Ignore);
    addCommand("OI", "OUTPUT IDENTIFICATION", &H::Ignore);
    addCommand("OP", "OUTPUT P-1200 SPECIALS", &H::Ignore);
    addCommand("OR", "OUTPUT REFERENCE POINT", &H::Ignore);
    addCommand("OS", "OUTPUT STATUS", &H::Ignore);
    addCommand("OW", "OUTPUT WILD COMPATIBLE", &H::Ignore);
    addCommand("OZ", "OUTPUT ZOOM", &H::Ignore);
    addCommand("PA", "PLOT ABSOLUTE", &H::PlotAbsolute);
    addCommand("PB", "POWERSWITCH BOX", &H::Ignore);
    addCommand("PD", "PEN DOWN", &H::PenDown);
    addCommand("PK", "PARK", &H::Refuse);
    addCommand("PL", "PULS LENGTH", &H::Refuse);
    addCommand("PM", "PASSEPARTOUT DELAY", &H::Refuse);
    addCommand("PP", "TOOL PRESSURE", &H::Refuse);
    addCommand("PR", "PLOT RELATIVE", &H::PlotRelative);
    addCommand("PS", "PORT SELECT", &H::Ignore);
    addCommand("PT", "INDEPENDENT T-AXIS", &H::Ignore);
    addCommand("PU", "PEN UP", &H::PenUp);
    addCommand("PW", "PEN WAITING TIMES", &H::PenWaitingTimes);
    addCommand("QU", "QUALITY SET", &H::Refuse);
    addCommand("RP", "REVOLVER POSITION", &H::Refuse);
    addCommand("RS", "REFERENCE SET", &H::Refuse);
    addCommand("SD", "SET DELAY", &H::Refuse);
    addCommand("SF", "Multicam command", &H::Ignore);
    addCommand("SI", "SIZE", &H::Ignore);
    addCommand("SJ", "SELECT JOB", &H::Refuse);
    addCommand("SP", "SELECT PEN", &H::SelectPen);
    addCommand("SU", "SAVE USER", &H::Refuse);
    addCommand("SV", "SET VACUUM", &H::Refuse);
    addCommand("SZ", "SET ZOOM", &H::Refuse);
    addCommand("TR", "TANGENTIAL ROTATING", &H::Ignore);
    addCommand("TW", "TOOL WAIT", &H::Refuse);
    addCommand("UL", "USER LINETYPE", &H::Refuse);
    addCommand("UR", "USER STRING", &H::Refuse, true);
    addCommand("UV", "UNIBOARD VECTOR", &H::Refuse);
    addCommand("VD", "VACUUM DELAY", &H::Refuse);
    addCommand("VF", "VELOCITY FAST", &H::VelocityFast);
    addCommand("VS", "VELOCITY SELECT", &H::VelocitySelect);
    addCommand("VU", "VELOCITY UP", &H::VelocityFast);
    addCommand("VW", "VELOCITY WORK", &H::VelocitySelect);
    addCommand("XX", "UNIVERSAL SYNTAX", &H::Ignore);
    addCommand("ZI", "Z-AXIS INITIALIZE", &H::Refuse);
    addCommand("ZO", "Multicam command", &H::Ignore);
    addCommand("ZP", "POSITION Z-AXIS", &H::PositionZAxis);
    addCommand("ZS", "Z-AXIS SPEED", &H::Refuse);
    addCommand("ZT", "Z-AXIS TOOL", &H::Refuse);
    addCommand("ZZ", "Multicam command", &H::Ignore);

    // The first entry of a code wins, as a search from the start of the table would find.
    lookup_.assign(26 * 256, -1);
    for (size_t i = commands_.size(); i-- > 0;) {
        const uint32_t first = commands_[i].code & 0xFF;
        const uint32_t second = commands_[i].code >> 8;
        lookup_[(first - 'A') * 256 + second] = static_cast<int16_t>(i);
    }
}

int32_t HPGLImport::FindCommand(uint32_t code) const {
    const uint32_t first = code & 0xFF;
    const uint32_t second = code >> 8;
    if (!isLetter(static_cast<int>(first)) || second > 0xFF) {
        return -1;
    }
    return lookup_[(first - 'A') * 256 + second];
}

void HPGLImport::SetPens(const std::array<std::string, kAssignedPens>& tools,
                         const std::array<COLORREF, kAssignedPens>& colors) {
    penTools_ = tools;
    penColors_ = colors;
}

// --- Import --------------------------------------------------------------------------------

bool HPGLImport::Import(const std::filesystem::path& path) {
    status_ = {};
    HpglImportDlg dialog(target().Tools(), nullptr);
    if (dialog.DoModal() != IDOK) {
        status_.outcome = HPGLImportStatus::Outcome::kCancelled;
        status_.refused = true;
        return false;
    }
    SetPens(dialog.m_toolNames, dialog.m_colors);

    BufferedReader reader(kBufferSize);
    const std::string name = path.string();
    if (!reader.Open(path)) {
        status_.outcome = HPGLImportStatus::Outcome::kNotOpened;
        status_.refused = true;
        ShowReadError(name, FileExceptionText(reader.lastError));
        return false;
    }
    reader_ = &reader;
    data_ = reader.buffer.get();
    position_ = 0;
    end_ = 0;
    base_ = 0;
    length_ = reader.fileLength;
    const bool result = run(name);
    reader_ = nullptr;
    data_ = nullptr;
    position_ = 0;
    end_ = 0;
    return result;
}

void HPGLImport::SetBytes(std::string_view bytes) {
    reader_ = nullptr;
    data_ = reinterpret_cast<const uint8_t*>(bytes.data());
    position_ = 0;
    end_ = bytes.size();
    base_ = 0;
    length_ = bytes.size();
}

bool HPGLImport::ImportBytes(std::string_view bytes, const std::string& name) {
    SetBytes(bytes);
    const bool result = run(name);
    data_ = nullptr;
    position_ = 0;
    end_ = 0;
    return result;
}

bool HPGLImport::run(const std::string& name) {
    using Outcome = HPGLImportStatus::Outcome;
    status_ = {};
    commandCount_ = 0;
    pairRun_ = {};
    Outcome outcome = Outcome::kRead;
    try {
        NewLayer();
        std::string text;
        std::vector<double> values;
        values.reserve(kPairPiece);
        for (;;) {
            const int32_t index = ParseCommand(text, values);
            if (index == -1) {
                outcome = commandCount_ == 0 ? Outcome::kNoCommand : Outcome::kRead;
                break;
            }
            if (index == -2) {
                outcome = Outcome::kUnknownCommand;
                break;
            }
            if (index == -3) {
                outcome = Outcome::kReadError;
                break;
            }
            ++commandCount_;
            if (!ExecuteCommand(index, text, values)) {
                outcome = Outcome::kRefusedCommand;
                break;
            }
        }
    } catch (const std::exception&) {
        // Out of memory, most likely: what reached the layers stays.
        DiscardCurve();
        ShowReadError(name, UnknownErrorCause());
        outcome = Outcome::kReadError;
    }
    return finish(outcome, name);
}

bool HPGLImport::finish(HPGLImportStatus::Outcome outcome, const std::string& name) {
    using Outcome = HPGLImportStatus::Outcome;
    status_.outcome = outcome;
    if (outcome == Outcome::kReadError && readFailed()) {
        ShowReadError(name, FileExceptionText(reader_->lastError));
    } else if (outcome == Outcome::kNoCommand) {
        ShowReadError(name, LoadResString(editor_ids::kStrUnknownFileFormat));
    }
    status_.refused =
        outcome == Outcome::kNoCommand || (outcome != Outcome::kRead && !tookCurves());
    if (status_.refused) {
        dropWhatWasTaken();
    }
    return !status_.refused;
}

bool HPGLImport::tookCurves() const {
    const GCurve* pending = PendingCurve();
    return CurvesHandedOver() > 0 ||
           (pending != nullptr && pending->GetCount() > 1 && CurrentLayer() >= 0);
}

void HPGLImport::dropWhatWasTaken() {
    DiscardCurve();
    const int32_t layer = CurrentLayer();
    if (layer >= 0 && currentLayerCreated_ && !target().HasCurveTree(layer)) {
        RemoveLayer(layer);
    }
    finished_ = true;
}

// --- Reading -------------------------------------------------------------------------------

bool HPGLImport::refill() {
    if (reader_ == nullptr) {
        return false;
    }
    reader_->position = static_cast<uint32_t>(position_);
    reader_->end = static_cast<uint32_t>(end_);
    reader_->Fill();
    data_ = reader_->buffer.get();
    position_ = reader_->position;
    end_ = reader_->end;
    base_ = reader_->bytesRead - end_;
    return position_ < end_;
}

int HPGLImport::peekByte() {
    if (position_ < end_ || refill()) {
        return data_[position_];
    }
    return -1;
}

int HPGLImport::getByte() {
    if (position_ < end_ || refill()) {
        return data_[position_++];
    }
    return -1;
}

uint64_t HPGLImport::remaining() const {
    const uint64_t at = offset();
    return length_ > at ? length_ - at : 0;
}

bool HPGLImport::readFailed() const {
    return reader_ != nullptr && reader_->lastError != nullptr;
}

int32_t HPGLImport::ParseCommand(std::string& text, std::vector<double>& values) {
    text.clear();
    values.clear();
    int first = 0;
    for (;;) {
        const int c = getByte();
        if (c < 0) {
            return readFailed() ? -3 : -1;
        }
        first = kUpper.byte[c];
        if (isLetter(first)) {
            break;
        }
        if (first == kEscape) {
            skipEscapeSequence();
        }
        if (readFailed()) {
            return -3;
        }
        if (remaining() < 2) {
            return -1;
        }
    }
    const uint64_t start = offset() - 1;
    const int c = getByte();
    if (c < 0) {
        return readFailed() ? -3 : -1;
    }
    const int second = kUpper.byte[c];
    const int32_t index = lookup_[static_cast<size_t>(first - 'A') * 256 + second];
    if (index < 0) {
        status_.mnemonic = HPGLCommand::GetMnemonic(static_cast<uint32_t>(second) * 256 + first);
        status_.offset = start;
        AfxMessageBox(commandMessage(editor_ids::kStrHpglUnknownCommand, status_.mnemonic, start),
                      MB_OK | MB_ICONEXCLAMATION);
        return -2;
    }
    if (commands_[index].takesText) {
        readText(text);
    } else {
        readNumbers(index, values);
    }
    skipSeparators();
    return index;
}

void HPGLImport::skipEscapeSequence() {
    for (int c = peekByte(); c >= 0 && !isSeparator(c); c = peekByte()) {
        getByte();
    }
}

void HPGLImport::readText(std::string& text) {
    for (int c = peekByte(); c >= 0; c = peekByte()) {
        if (c == labelTerminator_ || (semicolonEndsLabel_ && c == ';')) {
            return;
        }
        getByte();
        if (text.size() < kMaxTextLength) {
            text.push_back(static_cast<char>(c));
        }
    }
}

void HPGLImport::readNumbers(int32_t index, std::vector<double>& values) {
    double value = 0.0;
    if (!ReadNumber(value)) {
        return;
    }
    const HPGLCommand& command = commands_[index];
    for (;;) {
        if (command.takesPairs) {
            values.push_back(value);
            if (values.size() >= kPairPiece) {
                (this->*command.handler)(-1, {}, values);
                values.clear();
            }
        } else if (values.size() <= kMaxKeptValues) {
            values.push_back(value);
        }
        int c = peekByte();
        while (isBlank(c)) {
            getByte();
            c = peekByte();
        }
        if (c == ',') {
            getByte();
        } else if (c != '+' && c != '-') {
            return;
        }
        if (!ReadNumber(value)) {
            return;
        }
    }
}

bool HPGLImport::ReadNumber(double& value) {
    int c = peekByte();
    while (isBlank(c)) {
        getByte();
        c = peekByte();
    }
    if (c < 0 || !(isDigit(c) || c == '.' || c == '+' || c == '-')) {
        return false;
    }
    double result = 0.0;
    double fraction = 1.0;
    bool negative = false;
    bool point = false;
    do {
        c = getByte();
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (isDigit(c)) {
            if (point) {
                fraction *= 0.1;
                result += (c - '0') * fraction;
            } else {
                result = result * 10.0 + (c - '0');
            }
        }
        c = peekByte();
    } while (c >= 0 && (isDigit(c) || c == '.'));
    value = negative ? -result : result;
    return true;
}

void HPGLImport::skipSeparators() {
    for (int c = peekByte(); isSeparator(c); c = peekByte()) {
        getByte();
    }
}

bool HPGLImport::ExecuteCommand(int32_t index, const std::string& text,
                                const std::vector<double>& values) {
    if (index < 0 || index >= static_cast<int32_t>(commands_.size())) {
        return false;
    }
    const HPGLCommand& command = commands_[index];
    if ((this->*command.handler)(index, text, values)) {
        return true;
    }
    status_.mnemonic = HPGLCommand::GetMnemonic(command.code);
    status_.offset = offset();
    AfxMessageBox(
        commandMessage(editor_ids::kStrHpglErrorInterpreting, status_.mnemonic, status_.offset),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// --- Drawing -------------------------------------------------------------------------------

bool HPGLImport::moveTo(double x, double y) {
    double newX = x * UnitFactor();
    double newY = y * UnitFactor();
    if (!absolute_) {
        newX += x_;
        newY += y_;
    }
    if (!RoundsIntoInt32(newX) || !RoundsIntoInt32(newY)) {
        return false;
    }
    x_ = newX;
    y_ = newY;
    return true;
}

void HPGLImport::addCurrentPoint(int32_t type) {
    AddPoint(RoundHalfAway(x_), RoundHalfAway(y_), type, 0);
}

// The pen draws from where it stands: a curve that has no point yet starts at the current
// position. Without this the first segment after a pen change, or after "PU;" without a
// pair, would begin at its end point and be lost.
void HPGLImport::startDrawing() {
    if (PendingCurve() == nullptr) {
        BeginCurve(GCurve::kTypeTyped, false);
    }
    if (PendingCurve()->IsEmpty()) {
        addCurrentPoint(kPointCorner);
    }
}

bool HPGLImport::plotPairs(PairMode mode, const std::vector<double>& values, bool last) {
    if (!pairRun_.active) {
        switch (mode) {
            case PairMode::kPenUp:
                penUp_ = true;
                break;
            case PairMode::kPenDown:
                penUp_ = false;
                break;
            case PairMode::kPlotAbsolute:
            case PairMode::kPlotRelative:
                absolute_ = mode == PairMode::kPlotAbsolute;
                if (values.size() < 2) {
                    return true;
                }
                break;
        }
        pairRun_ = PairRun{};
        pairRun_.active = true;
        pairRun_.penUp = penUp_;
        if (penUp_) {
            // Every pen-up move starts a new curve at its end.
            BeginCurve(GCurve::kTypeTyped, false);
        }
    }
    const size_t pairs = values.size() / 2;
    for (size_t i = 0; i < pairs && !pairRun_.failed; ++i) {
        if (!pairRun_.penUp) {
            startDrawing();
        }
        if (!moveTo(values[2 * i], values[2 * i + 1])) {
            pairRun_.failed = true;
            break;
        }
        pairRun_.anyPair = true;
        if (!pairRun_.penUp) {
            addCurrentPoint(kPointCorner);
        }
    }
    if (!last) {
        return !pairRun_.failed;
    }
    const bool accepted = !pairRun_.failed;
    if (accepted && pairRun_.penUp && pairRun_.anyPair) {
        addCurrentPoint(kPointCorner);
    }
    pairRun_ = PairRun{};
    return accepted;
}

bool HPGLImport::arcTo(double centerX, double centerY, double sweep) {
    const double radius = std::hypot(x_ - centerX, y_ - centerY);
    if (!std::isfinite(radius)) {
        return false;
    }
    double angle = std::atan2(y_ - centerY, x_ - centerX);
    double left = sweep;
    while (std::fabs(left) > kSweepDone) {
        const double piece = std::clamp(left, -kPi, kPi);
        const double middle = angle + piece / 2.0;
        const double end = angle + piece;
        const double middleX = centerX + radius * std::cos(middle);
        const double middleY = centerY + radius * std::sin(middle);
        const double endX = centerX + radius * std::cos(end);
        const double endY = centerY + radius * std::sin(end);
        if (!RoundsIntoInt32(middleX) || !RoundsIntoInt32(middleY) || !RoundsIntoInt32(endX) ||
            !RoundsIntoInt32(endY)) {
            return false;
        }
        AddPoint(RoundHalfAway(middleX), RoundHalfAway(middleY), kPointArc, 0);
        AddPoint(RoundHalfAway(endX), RoundHalfAway(endY), kPointCorner, 0);
        x_ = endX;
        y_ = endY;
        angle = end;
        left -= piece;
    }
    return true;
}

bool HPGLImport::drawArc(double centerX, double centerY, double degrees) {
    // A sweep of no finite size, or of many turns, would never end.
    if (!std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(degrees) ||
        std::fabs(degrees) > kMaxSweepDegrees) {
        return false;
    }
    penUp_ = false;
    startDrawing();
    return arcTo(centerX, centerY, degrees * kPi / 180.0);
}

void HPGLImport::NewLayer() {
    EndCurve(false);
    const int32_t previous = CurrentLayer();
    if (previous >= 0 && !target().HasCurveTree(previous)) {
        return;
    }
    ++layerCounter_;
    const std::string name = "HPGL_" + std::to_string(layerCounter_);
    const bool existed = target().FindLayer(name) >= 0;
    AddLayer(name);
    SelectLayer(name);
    currentLayerCreated_ = !existed;
    if (previous >= 0) {
        target().SetLayerSettings(CurrentLayer(), target().GetLayerSettings(previous));
    }
}

// --- Handlers ------------------------------------------------------------------------------

bool HPGLImport::Ignore(int32_t, const std::string&, const std::vector<double>&) {
    return true;
}

bool HPGLImport::Refuse(int32_t, const std::string&, const std::vector<double>&) {
    return false;
}

bool HPGLImport::PenUp(int32_t index, const std::string&, const std::vector<double>& values) {
    return plotPairs(PairMode::kPenUp, values, index >= 0);
}

bool HPGLImport::PenDown(int32_t index, const std::string&, const std::vector<double>& values) {
    return plotPairs(PairMode::kPenDown, values, index >= 0);
}

bool HPGLImport::PlotAbsolute(int32_t index, const std::string&,
                              const std::vector<double>& values) {
    return plotPairs(PairMode::kPlotAbsolute, values, index >= 0);
}

bool HPGLImport::PlotRelative(int32_t index, const std::string&,
                              const std::vector<double>& values) {
    return plotPairs(PairMode::kPlotRelative, values, index >= 0);
}

bool HPGLImport::MoveAbsolute(int32_t, const std::string&, const std::vector<double>& values) {
    absolute_ = true;
    if (values.empty()) {
        return true;
    }
    if (values.size() != 3) {
        return false;
    }
    return plotPairs(PairMode::kPlotAbsolute, {values[0], values[1]}, true);
}

bool HPGLImport::ArcAbsolute(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.size() != 3 && values.size() != 4) {
        return false;
    }
    return drawArc(values[0] * UnitFactor(), values[1] * UnitFactor(), values[2]);
}

bool HPGLImport::ArcRelative(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.size() != 3) {
        return false;
    }
    return drawArc(x_ + values[0] * UnitFactor(), y_ + values[1] * UnitFactor(), values[2]);
}

bool HPGLImport::Circle(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.size() != 1) {
        return false;
    }
    const double centerX = x_;
    const double centerY = y_;
    const double startX = centerX + values[0] * UnitFactor();
    if (!RoundsIntoInt32(startX)) {
        return false;
    }
    BeginCurve(GCurve::kTypeTyped, false);
    x_ = startX;
    addCurrentPoint(kPointCorner);
    const bool drawn = arcTo(centerX, centerY, 2.0 * kPi);
    x_ = centerX;
    y_ = centerY;
    penUp_ = false;
    return drawn;
}

bool HPGLImport::SelectPen(int32_t, const std::string&, const std::vector<double>& values) {
    int32_t pen = 1;
    if (!values.empty() && !roundParameter(values[0], pen)) {
        return false;
    }
    NewLayer();
    ImportLayerSettings settings = target().GetLayerSettings(CurrentLayer());
    settings.Pen = pen;
    if (pen >= 1 && pen <= kAssignedPens) {
        settings.Tool = penTools_[static_cast<size_t>(pen - 1)];
        settings.Color = penColors_[static_cast<size_t>(pen - 1)];
        if (const Tool* tool = findTool(target().Tools(), settings.Tool)) {
            settings.Pen = tool->DefaultSP;
            settings.Velocity = tool->DefaultVS;
            settings.Velocity2 = tool->DefaultVS2;
            settings.Acceleration = tool->DefaultAS;
            settings.Acceleration2 = tool->DefaultAS2;
            settings.Pressure = tool->DefaultFS;
            settings.ZUp = tool->DefaultZP1;
            settings.ZDown = tool->DefaultZP2;
            settings.Wait1 = tool->DefaultPW1;
            settings.Wait2 = tool->DefaultPW2;
            settings.Wait3 = tool->DefaultPW3;
            settings.Wait4 = tool->DefaultPW4;
            settings.LaserPower = tool->DefaultLL;
            settings.MinimalLaser = tool->DefaultML;
            settings.LaserFrequency = tool->DefaultLF;
        }
    }
    target().SetLayerSettings(CurrentLayer(), settings);
    return true;
}

bool HPGLImport::setTwoParameters(const std::vector<double>& values, double factor,
                                  int32_t ImportLayerSettings::*first,
                                  int32_t ImportLayerSettings::*second) {
    if (values.empty()) {
        return false;
    }
    if (CurrentLayer() < 0) {
        NewLayer();
    }
    std::optional<int32_t> firstValue;
    std::optional<int32_t> secondValue;
    int32_t rounded = 0;
    if (values[0] > 0.0) {
        if (!roundParameter(values[0] * factor, rounded)) {
            return false;
        }
        firstValue = rounded;
    }
    if (values.size() > 1 && values[1] > 0.0) {
        if (!roundParameter(values[1] * factor, rounded)) {
            return false;
        }
        secondValue = rounded;
    }
    const ImportLayerSettings current = target().GetLayerSettings(CurrentLayer());
    if ((!firstValue || *firstValue == current.*first) &&
        (!secondValue || *secondValue == current.*second)) {
        return true;
    }
    NewLayer();
    ImportLayerSettings settings = target().GetLayerSettings(CurrentLayer());
    if (firstValue) {
        settings.*first = *firstValue;
    }
    if (secondValue) {
        settings.*second = *secondValue;
    }
    target().SetLayerSettings(CurrentLayer(), settings);
    return true;
}

bool HPGLImport::VelocitySelect(int32_t, const std::string&, const std::vector<double>& values) {
    return setTwoParameters(values, 10.0, &ImportLayerSettings::Velocity,
                            &ImportLayerSettings::Velocity2);
}

bool HPGLImport::AccelerationSelect(int32_t, const std::string&,
                                    const std::vector<double>& values) {
    return setTwoParameters(values, 1.0, &ImportLayerSettings::Acceleration,
                            &ImportLayerSettings::Acceleration2);
}

bool HPGLImport::PositionZAxis(int32_t, const std::string&, const std::vector<double>& values) {
    return setTwoParameters(values, 10.0, &ImportLayerSettings::ZUp, &ImportLayerSettings::ZDown);
}

bool HPGLImport::VelocityFast(int32_t, const std::string&, const std::vector<double>& values) {
    // The first value only, as the second speed.
    if (values.empty()) {
        return false;
    }
    return setTwoParameters({-1.0, values[0]}, 10.0, &ImportLayerSettings::Velocity,
                            &ImportLayerSettings::Velocity2);
}

bool HPGLImport::ForceSelect(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.empty()) {
        return false;
    }
    return setTwoParameters({values[0]}, 1.0, &ImportLayerSettings::Pressure,
                            &ImportLayerSettings::Pressure);
}

bool HPGLImport::PenWaitingTimes(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.empty()) {
        return true;
    }
    if (values.size() != 4) {
        return false;
    }
    std::array<int32_t, 4> waits{};
    for (size_t i = 0; i < waits.size(); ++i) {
        if (!roundParameter(values[i], waits[i])) {
            return false;
        }
    }
    if (CurrentLayer() < 0) {
        NewLayer();
    }
    const ImportLayerSettings current = target().GetLayerSettings(CurrentLayer());
    if (waits ==
        std::array<int32_t, 4>{current.Wait1, current.Wait2, current.Wait3, current.Wait4}) {
        return true;
    }
    NewLayer();
    ImportLayerSettings settings = target().GetLayerSettings(CurrentLayer());
    settings.Wait1 = waits[0];
    settings.Wait2 = waits[1];
    settings.Wait3 = waits[2];
    settings.Wait4 = waits[3];
    target().SetLayerSettings(CurrentLayer(), settings);
    return true;
}
