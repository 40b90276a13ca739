/*
 * Reads HPGL commands from a file or from memory and turns them into layers and curves of the
 * import target. Import and ImportBytes set up the byte window data_, position_ and end_; Run then
 * alternates ParseCommand, which finds the table entry and reads its parameters, with
 * ExecuteCommand, which calls the entry's handler. The handlers share the position x_, y_, the pen
 * state, the absolute or relative mode and the current layer. Finish decides whether the result is
 * kept, and the destructor hands over the curve still pending, so the result is complete once the
 * object is gone.
 */
#include "editor/import/HPGLImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>

#include "common/core/AppUtilities.h"
#include "common/core/BufferedReader.h"
#include "common/core/Messages.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/Tool.h"
#include "editor/import/HpglImportDlg.h"
#include "platform/text/Latin1Case.h"
#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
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

// Upper case only, so bytes from the stream go through kUpper first.
bool IsLetter(int c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// The -1 that PeekByte gives at the end of the data is no blank, so a loop over blanks stops
// there.
bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}

// What ends an ESC sequence, and what separates commands.
bool IsSeparator(int c) {
    // A comma is not among them: it joins the numbers of one command.
    return c == ' ' || c == ';' || c == '\t' || c == '\n' || c == '\r';
}

// A parameter rounded by adding 0.5 and cutting the fraction off; false beyond int32.
bool RoundParameter(double value, int32_t& out) {
    // Example: 2.5 becomes 3, but -2.5 becomes -2, because the cut goes towards zero.
    const double shifted = value + 0.5;
    // The test has to come before the cast, which is undefined for a value outside int32. The
    // lower bound is -2147483649 because everything above it is cut to -2147483648 or more.
    if (!std::isfinite(shifted) || shifted <= -2147483649.0 || shifted >= 2147483648.0) {
        return false;
    }
    out = static_cast<int32_t>(shifted);
    return true;
}

// Without a display the pen dialog ends as Cancel and no message box is seen: the reason goes
// to standard error, so that a failed run from the command line says why.
void SayThePensNeedADisplay(const std::filesystem::path& path) {
    const std::string text =
        FormatResString(editor_ids::kStrHpglPensNeedDisplay, {ui::DisplayPath(path)});
    const std::string line = "Velto: " + Latin1ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The message of that id with the mnemonic for its "%s" and the offset for its "%d".
std::string CommandMessage(uint32_t messageId, const std::string& mnemonic, uint64_t offset) {
    const std::string format = LoadResString(messageId);
    // Both places are looked up in the format before anything is inserted, so a percent sign in
    // the mnemonic, whose second character can be any byte, is not expanded. A placeholder that is
    // absent gives npos, which i never reaches.
    const size_t name = format.find("%s");
    const size_t position = format.find("%d");
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (i == name) {
            text += mnemonic;
            // Steps over the placeholder's second character; the loop steps over the first.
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

// The number at data[position] when it ends before data[end]: 1 read (position moved past it),
// 0 none there (position moved past the blanks before it), -1 when it reaches end or has a
// second point (position kept): the byte-wise reading then decides.
inline int ScanNumber(const uint8_t* data, size_t& position, size_t end, double& value) {
    const uint8_t* p = data + position;
    const uint8_t* const e = data + end;
    while (p < e && IsBlank(*p)) {
        ++p;
    }
    if (p == e) {
        // Only blanks up to the end of the window: the number may begin after a refill, so nothing
        // is consumed yet.
        return -1;
    }
    const int c = *p;
    // On 0 the position rests on the byte that is no number, which the caller examines next.
    if (!(IsDigit(c) || c == '.' || c == '+' || c == '-')) {
        position = static_cast<size_t>(p - data);
        return 0;
    }
    ++p;
    // The integer part is gathered in an integer while it stays below kExactLimit: every step of
    // the same sum in a double is exact there, so both give the same value. Beyond that, and
    // for the fraction, the digits go into the double one by one.
    constexpr uint64_t kExactLimit = uint64_t{1} << 53;
    uint64_t whole = 0;
    bool exact = true;
    double result = 0.0;
    double fraction = 1.0;
    const bool negative = c == '-';
    bool point = c == '.';
    if (point) {
        exact = false;
    } else if (IsDigit(c)) {
        whole = static_cast<uint64_t>(c - '0');
    }
    if (!point) {
        // The usual number: whole digits only.
        for (; p < e; ++p) {
            // A character below '0' wraps around to a huge unsigned value, so the single
            // comparison with 9 rejects everything that is not a digit.
            const uint32_t digit = static_cast<uint32_t>(*p) - '0';
            // Below this bound, ten times the value plus 9 stays under 2^53, so the conversion to
            // double loses nothing.
            if (digit > 9 || whole >= (kExactLimit - 9) / 10) {
                break;
            }
            whole = whole * 10 + digit;
        }
    }
    // Takes over at a point, at a number too long for the exact sum, or at the end of the number.
    // For "12.5," the integer holds 12, the point moves it into the double, the 5 adds 0.5 and the
    // comma ends the number at 12.5. A sign with no digit after it reads as 0.
    for (; p < e; ++p) {
        const uint32_t digit = static_cast<uint32_t>(*p) - '0';
        if (digit <= 9) {
            if (point) {
                fraction *= 0.1;
                result += digit * fraction;
            } else if (exact && whole < (kExactLimit - 9) / 10) {
                whole = whole * 10 + digit;
            } else {
                if (exact) {
                    result = static_cast<double>(whole);
                    exact = false;
                }
                result = result * 10.0 + digit;
            }
        } else if (*p == '.' && !point) {
            point = true;
            if (exact) {
                result = static_cast<double>(whole);
                exact = false;
            }
        } else if (*p == '.') {
            return -1;
        } else {
            if (exact) {
                result = static_cast<double>(whole);
            }
            // The byte that ended the number is left unread. It may be the sign of the next
            // number, as in "10-20".
            position = static_cast<size_t>(p - data);
            value = negative ? -result : result;
            return 1;
        }
    }
    // The window ended inside the number. More digits may follow after a refill, so the part read
    // so far is discarded and the position is kept.
    return -1;
}

// The first tool of that name wins, and empty entries are passed over. The result points to the
// list's own tool, so it must not be used after the list has changed.
const Tool* FindTool(const ToolList& tools, const std::string& name) {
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
    BuildTable();
}

// The last curve has no later command to end it, so it is handed over here. A refused import has
// already cleaned up and set finished_.
HPGLImport::~HPGLImport() {
    if (finished_) {
        return;
    }
    // An exception that left a destructor would end the program.
    try {
        EndCurve(false);
    } catch (const std::bad_alloc&) {
        // The last curve went beyond the import's budget: the command takes nothing of it.
        DiscardCurve();
    }
    const int32_t layer = CurrentLayer();
    // An empty layer is taken away again, but only if this import created it; a layer of that name
    // that was there before stays.
    if (layer >= 0 && currentLayerCreated_ && !target().HasCurveTree(layer)) {
        RemoveLayer(layer);
    }
}

void HPGLImport::AddCommand(const char (&mnemonic)[3], const char* longName,
                            HPGLCommand::Handler handler, bool takesText) {
    HPGLCommand command;
    command.code = HPGLCommand::Code(mnemonic);
    command.longName = longName;
    command.handler = handler;
    command.takesText = takesText;
    // These four handlers can be called several times for one command, because they pass their
    // numbers to PlotPairs, which remembers an unfinished list. A handler without that ability
    // must not get this flag.
    command.takesPairs = handler == &HPGLImport::PenUp || handler == &HPGLImport::PenDown ||
                         handler == &HPGLImport::PlotAbsolute ||
                         handler == &HPGLImport::PlotRelative;
    commands_.push_back(command);
}

void HPGLImport::BuildTable() {
    using H = HPGLImport;
    commands_.reserve(85);
    AddCommand("AA", "ARC ABSOLUTE", &H::ArcAbsolute);
    AddCommand("AF", "UNKNOWN", &H::Ignore);
    AddCommand("AR", "ARC RELATIVE", &H::ArcRelative);
    AddCommand("AS", "ACCELERATION SELECT", &H::AccelerationSelect);
    AddCommand("AU", "AUTOMATIC PENUP", &H::Ignore);
    AddCommand("BP", "BEEP", &H::Ignore);
    AddCommand("CI", "CIRCLE", &H::Circle);
    AddCommand("CR", "CIRCLE RESOLUTION", &H::Refuse);
    AddCommand("DF", "DEFAULT", &H::Refuse);
    AddCommand("DH", "DO HANDLING", &H::Refuse);
    AddCommand("DI", "ABSOLUT DIRECTION", &H::Ignore);
    AddCommand("DP", "DIGITIZE POINT", &H::Refuse);
    AddCommand("DS", "DEVICE SELECT", &H::Refuse);
    AddCommand("DT", "DEFINE TERMINATOR", &H::Refuse);
    AddCommand("EG", "EXTERNAL GAS", &H::Refuse);
    AddCommand("EL", "RECESS POWER", &H::Refuse);
    AddCommand("FC", "FOIL CUT", &H::Refuse);
    AddCommand("FF", "FOIL FEED", &H::Refuse);
    AddCommand("FL", "FOIL LENGTH", &H::Ignore);
    AddCommand("FS", "FORCE SELECT", &H::ForceSelect);
    AddCommand("HC", "HARD CLIPPING", &H::Ignore);
    AddCommand("IN", "INITIALIZE", &H::Ignore);
    AddCommand("JB", "JOB ECHO", &H::Refuse);
    AddCommand("LB", "LABEL", &H::Ignore, true);
    AddCommand("LF", "LASER FREQUENCY", &H::Refuse);
    AddCommand("LL", "LASER POWER", &H::Refuse);
    AddCommand("LT", "LINETYPE", &H::Ignore);
    AddCommand("MA", "MOVE ABSOLUTE", &H::MoveAbsolute);
    AddCommand("MF", "MOVE FAST", &H::Refuse);
    AddCommand("ML", "LASER MINIMAL POWER", &H::Refuse);
    AddCommand("MR", "MOVE RELATIVE", &H::Refuse);
    AddCommand("MS", "MESSAGE", &H::Refuse, true);
    AddCommand("MW", "MOVE WORK", &H::Refuse);
    AddCommand("NR", "NOT READY", &H::Ignore);
    AddCommand("OA", "OUTPUT ACTUAL POSITION AND PEN STATUS", &H::Ignore);
    AddCommand("OC", "OUTPUT CURRENT POSITION AND PEN STATUS", &H::Ignore);
    AddCommand("OD", "OUTPUT DIGITIZED POINT", &H::Ignore);
    AddCommand("OF", "OUTPUT INCREMENTS PER MM", &H::Ignore);
    AddCommand("OH", "OUTPUT HARDLIMITS", &H::Ignore);
    AddCommand("OI", "OUTPUT IDENTIFICATION", &H::Ignore);
    AddCommand("OP", "OUTPUT P-1200 SPECIALS", &H::Ignore);
    AddCommand("OR", "OUTPUT REFERENCE POINT", &H::Ignore);
    AddCommand("OS", "OUTPUT STATUS", &H::Ignore);
    AddCommand("OW", "OUTPUT WILD COMPATIBLE", &H::Ignore);
    AddCommand("OZ", "OUTPUT ZOOM", &H::Ignore);
    AddCommand("PA", "PLOT ABSOLUTE", &H::PlotAbsolute);
    AddCommand("PB", "POWERSWITCH BOX", &H::Ignore);
    AddCommand("PD", "PEN DOWN", &H::PenDown);
    AddCommand("PK", "PARK", &H::Refuse);
    AddCommand("PL", "PULS LENGTH", &H::Refuse);
    AddCommand("PM", "PASSEPARTOUT DELAY", &H::Refuse);
    AddCommand("PP", "TOOL PRESSURE", &H::Refuse);
    AddCommand("PR", "PLOT RELATIVE", &H::PlotRelative);
    AddCommand("PS", "PORT SELECT", &H::Ignore);
    AddCommand("PT", "INDEPENDENT T-AXIS", &H::Ignore);
    AddCommand("PU", "PEN UP", &H::PenUp);
    AddCommand("PW", "PEN WAITING TIMES", &H::PenWaitingTimes);
    AddCommand("QU", "QUALITY SET", &H::Refuse);
    AddCommand("RP", "REVOLVER POSITION", &H::Refuse);
    AddCommand("RS", "REFERENCE SET", &H::Refuse);
    AddCommand("SD", "SET DELAY", &H::Refuse);
    AddCommand("SF", "Multicam command", &H::Ignore);
    AddCommand("SI", "SIZE", &H::Ignore);
    AddCommand("SJ", "SELECT JOB", &H::Refuse);
    AddCommand("SP", "SELECT PEN", &H::SelectPen);
    AddCommand("SU", "SAVE USER", &H::Refuse);
    AddCommand("SV", "SET VACUUM", &H::Refuse);
    AddCommand("SZ", "SET ZOOM", &H::Refuse);
    AddCommand("TR", "TANGENTIAL ROTATING", &H::Ignore);
    AddCommand("TW", "TOOL WAIT", &H::Refuse);
    AddCommand("UL", "USER LINETYPE", &H::Refuse);
    AddCommand("UR", "USER STRING", &H::Refuse, true);
    AddCommand("UV", "UNIBOARD VECTOR", &H::Refuse);
    AddCommand("VD", "VACUUM DELAY", &H::Refuse);
    AddCommand("VF", "VELOCITY FAST", &H::VelocityFast);
    AddCommand("VS", "VELOCITY SELECT", &H::VelocitySelect);
    AddCommand("VU", "VELOCITY UP", &H::VelocityFast);
    AddCommand("VW", "VELOCITY WORK", &H::VelocitySelect);
    AddCommand("XX", "UNIVERSAL SYNTAX", &H::Ignore);
    AddCommand("ZI", "Z-AXIS INITIALIZE", &H::Refuse);
    AddCommand("ZO", "Multicam command", &H::Ignore);
    AddCommand("ZP", "POSITION Z-AXIS", &H::PositionZAxis);
    AddCommand("ZS", "Z-AXIS SPEED", &H::Refuse);
    AddCommand("ZT", "Z-AXIS TOOL", &H::Refuse);
    AddCommand("ZZ", "Multicam command", &H::Ignore);

    // The first entry of a code wins, as a search from the start of the table would find.
    lookup_.assign(26 * 256, -1);
    // Runs backwards, so that an earlier entry overwrites a later one with the same code.
    for (size_t i = commands_.size(); i-- > 0;) {
        const uint32_t first = commands_[i].code & 0xFF;
        const uint32_t second = commands_[i].code >> 8;
        lookup_[(first - 'A') * 256 + second] = static_cast<int16_t>(i);
    }
}

int32_t HPGLImport::FindCommand(uint32_t code) const {
    const uint32_t first = code & 0xFF;
    const uint32_t second = code >> 8;
    // Guards the index below: a code such as 0x4150 splits into 'P' and 'A', while a first byte
    // that is no upper case letter would point outside the table.
    if (!IsLetter(static_cast<int>(first)) || second > 0xFF) {
        return -1;
    }
    return lookup_[(first - 'A') * 256 + second];
}

// Element 0 belongs to pen 1. ImportBytes shows no dialog, so its caller has to set the pens
// beforehand if pen changes are to pick tools and colours.
void HPGLImport::SetPens(const std::array<std::string, kAssignedPens>& tools,
                         const std::array<COLORREF, kAssignedPens>& colors) {
    penTools_ = tools;
    penColors_ = colors;
}

// --- Import --------------------------------------------------------------------------------

bool HPGLImport::Import(const std::filesystem::path& path) {
    status_ = {};
    HpglImportDlg dialog(target().Tools(), nullptr);
    // Cancelling returns before a layer is made or the file is opened, so the target is untouched.
    if (dialog.DoModal() != IDOK) {
        status_.outcome = HPGLImportStatus::Outcome::kCancelled;
        status_.refused = true;
        if (!ui::IsInteractive()) {
            SayThePensNeedADisplay(path);
        }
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
    // The reader lives on this stack frame, so the pointers to it and to its buffer are cleared
    // again before returning.
    reader_ = &reader;
    data_ = reader.buffer.get();
    // An empty window makes the first GetByte call Refill.
    position_ = 0;
    end_ = 0;
    base_ = 0;
    length_ = reader.fileLength;
    const bool result = Run(name);
    reader_ = nullptr;
    data_ = nullptr;
    position_ = 0;
    end_ = 0;
    return result;
}

void HPGLImport::SetBytes(std::string_view bytes) {
    // Without a reader Refill gives up, so the end of these bytes is the end of the data. They are
    // not copied and must stay in place until the run is over.
    reader_ = nullptr;
    data_ = reinterpret_cast<const uint8_t*>(bytes.data());
    position_ = 0;
    end_ = bytes.size();
    base_ = 0;
    length_ = bytes.size();
}

bool HPGLImport::ImportBytes(std::string_view bytes, const std::string& name) {
    SetBytes(bytes);
    const bool result = Run(name);
    data_ = nullptr;
    position_ = 0;
    end_ = 0;
    return result;
}

bool HPGLImport::Run(const std::string& name) {
    using Outcome = HPGLImportStatus::Outcome;
    status_ = {};
    commandCount_ = 0;
    // Forgets a pair list that an earlier run may have left unfinished.
    pairRun_ = {};
    Outcome outcome = Outcome::kRead;
    try {
        // Inside the try block, because ending a pending curve and adding a layer can run out of
        // memory too.
        NewLayer();
        std::string text;
        std::vector<double> values;
        // A full piece of pairs fits without the vector growing.
        values.reserve(kPairPiece);
        for (;;) {
            // Besides a table index, -1 means the end of the data, -2 an unknown command and -3 a
            // failed read.
            const int32_t index = ParseCommand(text, values);
            if (index == -1) {
                // A stream in which not one command was found is not taken for HPGL.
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
        // The exception's cause is shown here; Finish adds a message of its own only if the reader
        // has recorded an error.
        ShowReadError(name, StoppedCause());
        outcome = Outcome::kReadError;
    }
    return Finish(outcome, name);
}

bool HPGLImport::Finish(HPGLImportStatus::Outcome outcome, const std::string& name) {
    using Outcome = HPGLImportStatus::Outcome;
    status_.outcome = outcome;
    if (outcome == Outcome::kReadError && ReadFailed()) {
        ShowReadError(name, FileExceptionText(reader_->lastError));
    } else if (outcome == Outcome::kNoCommand) {
        ShowReadError(name, LoadResString(editor_ids::kStrUnknownFileFormat));
    }
    status_.refused =
        outcome == Outcome::kNoCommand || (outcome != Outcome::kRead && !TookCurves());
    if (status_.refused) {
        DropWhatWasTaken();
    }
    return !status_.refused;
}

bool HPGLImport::TookCurves() const {
    const GCurve* pending = PendingCurve();
    // The curve still pending has not been handed over but will be by the destructor, so it counts
    // as well. It needs at least two points and a layer to go to.
    return CurvesHandedOver() > 0 ||
           (pending != nullptr && pending->GetCount() > 1 && CurrentLayer() >= 0);
}

void HPGLImport::DropWhatWasTaken() {
    // The pending curve goes first, so that it cannot reach the layer that may be removed next.
    DiscardCurve();
    const int32_t layer = CurrentLayer();
    if (layer >= 0 && currentLayerCreated_ && !target().HasCurveTree(layer)) {
        RemoveLayer(layer);
    }
    // Keeps the destructor from ending a curve or removing a layer a second time.
    finished_ = true;
}

// --- Reading -------------------------------------------------------------------------------

bool HPGLImport::Refill() {
    if (reader_ == nullptr) {
        return false;
    }
    // The reader works with its own position and end, so both are handed over before the fill and
    // read back after it. An index into data_ kept from before a refill is no longer valid.
    reader_->position = static_cast<uint32_t>(position_);
    reader_->end = static_cast<uint32_t>(end_);
    reader_->Fill();
    data_ = reader_->buffer.get();
    position_ = reader_->position;
    end_ = reader_->end;
    // The stream offset of data_[0]: the bytes read so far less those in the buffer. With 16384
    // read and 8192 in the buffer it is 8192.
    base_ = reader_->bytesRead - end_;
    // False stands for the end of the data as well as for a read error; ReadFailed tells them
    // apart.
    return position_ < end_;
}

int HPGLImport::PeekByte() {
    if (position_ < end_ || Refill()) {
        return data_[position_];
    }
    return -1;
}

// Bytes come back as 0 to 255, so -1 is free to mean that nothing is left. Callers must test for
// it before they use the result as an index into kUpper.
int HPGLImport::GetByte() {
    if (position_ < end_ || Refill()) {
        return data_[position_++];
    }
    return -1;
}

uint64_t HPGLImport::Remaining() const {
    const uint64_t at = Offset();
    // The difference is unsigned and would wrap to a huge number if the offset passed the recorded
    // length.
    return length_ > at ? length_ - at : 0;
}

bool HPGLImport::ReadFailed() const {
    return reader_ != nullptr && reader_->lastError != nullptr;
}

int32_t HPGLImport::ParseCommand(std::string& text, std::vector<double>& values) {
    text.clear();
    values.clear();
    int first = 0;
    for (;;) {
        const int c = GetByte();
        if (c < 0) {
            return ReadFailed() ? -3 : -1;
        }
        // Folding both letters makes "pa" the same command as "PA".
        first = kUpper.byte[c];
        if (IsLetter(first)) {
            break;
        }
        // The letters inside an escape sequence would otherwise be taken for a mnemonic.
        if (first == kEscape) {
            SkipEscapeSequence();
        }
        if (ReadFailed()) {
            return -3;
        }
        // A mnemonic needs two bytes, so a single trailing byte ends the stream without an error.
        if (Remaining() < 2) {
            return -1;
        }
    }
    // The first letter is already consumed, hence the 1 subtracted to get the offset where the
    // command starts.
    const uint64_t start = Offset() - 1;
    const int c = GetByte();
    if (c < 0) {
        return ReadFailed() ? -3 : -1;
    }
    const int second = kUpper.byte[c];
    // The second byte need not be a letter; such a pair has no entry and counts as unknown.
    const int32_t index = lookup_[static_cast<size_t>(first - 'A') * 256 + second];
    if (index < 0) {
        status_.mnemonic = HPGLCommand::GetMnemonic(static_cast<uint32_t>(second) * 256 + first);
        status_.offset = start;
        AfxMessageBox(CommandMessage(editor_ids::kStrHpglUnknownCommand, status_.mnemonic, start),
                      MB_OK | MB_ICONEXCLAMATION);
        return -2;
    }
    if (commands_[index].takesText) {
        ReadText(text);
    } else {
        ReadNumbers(index, values);
    }
    // Eats the terminator and line ends, so the next call normally starts right at a letter.
    // Whatever else is left over, such as digits no parameter took, is passed over by the search
    // at the top.
    SkipSeparators();
    return index;
}

void HPGLImport::SkipEscapeSequence() {
    // The separator itself stays unread. At the end of the data the loop stops on -1.
    for (int c = PeekByte(); c >= 0 && !IsSeparator(c); c = PeekByte()) {
        GetByte();
    }
}

void HPGLImport::ReadText(std::string& text) {
    for (int c = PeekByte(); c >= 0; c = PeekByte()) {
        // The terminator is left in the stream. Without one, the text runs to the end of the data.
        if (c == labelTerminator_ || (semicolonEndsLabel_ && c == ';')) {
            return;
        }
        GetByte();
        // Bytes beyond the limit are still consumed, so that the rest of a long label is not read
        // as commands.
        if (text.size() < kMaxTextLength) {
            text.push_back(static_cast<char>(c));
        }
    }
}

void HPGLImport::ReadNumbers(int32_t index, std::vector<double>& values) {
    const HPGLCommand& command = commands_[index];
    for (bool first = true;; first = false) {
        if (!first) {
            // Between two numbers there must be a comma or the sign of the next one; blanks alone
            // end the list. "PA10,20-30 40;" gives 10, 20 and -30, and the 40 is left for
            // ParseCommand to pass over.
            int c = PeekByte();
            while (IsBlank(c)) {
                // Moving the position directly is fine here, because PeekByte has just made sure
                // that a byte is in the window.
                ++position_;
                c = PeekByte();
            }
            if (c == ',') {
                ++position_;
            } else if (c != '+' && c != '-') {
                return;
            }
        }
        double value = 0.0;
        // The fast scan handles numbers that lie wholly within the window. ReadNumber takes over
        // when one touches its end, because it can refill in the middle.
        const int scanned = ScanNumber(data_, position_, end_, value);
        if (scanned == 0 || (scanned < 0 && !ReadNumber(value))) {
            return;
        }
        if (command.takesPairs) {
            values.push_back(value);
            // The piece size is even, so a pair is never split between two calls. The index -1
            // tells the handler that more may follow. Its result need not be looked at: PlotPairs
            // remembers a failure and reports it at the final call, which ExecuteCommand makes
            // even if no numbers are left.
            if (values.size() >= kPairPiece) {
                (this->*command.handler)(-1, {}, values);
                values.clear();
            }
        } else if (values.size() <= kMaxKeptValues) {
            values.push_back(value);
        }
    }
}

bool HPGLImport::ReadNumber(double& value) {
    const int scanned = ScanNumber(data_, position_, end_, value);
    if (scanned >= 0) {
        return scanned == 1;
    }
    int c = PeekByte();
    while (IsBlank(c)) {
        GetByte();
        c = PeekByte();
    }
    if (c < 0 || !(IsDigit(c) || c == '.' || c == '+' || c == '-')) {
        return false;
    }
    double result = 0.0;
    double fraction = 1.0;
    bool negative = false;
    bool point = false;
    // Each byte goes through PeekByte and GetByte, so the window may be refilled between two
    // digits. The sums follow the steps of ScanNumber, so a number's value does not depend on
    // where the buffer happened to end. A sign is accepted as the first byte only, since the loop
    // goes on for digits and points alone.
    do {
        c = GetByte();
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            // With a second point the whole text counts as no number, and the bytes up to and
            // including that point are consumed.
            if (point) {
                return false;
            }
            point = true;
        } else if (IsDigit(c)) {
            if (point) {
                fraction *= 0.1;
                result += (c - '0') * fraction;
            } else {
                result = result * 10.0 + (c - '0');
            }
        }
        c = PeekByte();
    } while (c >= 0 && (IsDigit(c) || c == '.'));
    value = negative ? -result : result;
    return true;
}

void HPGLImport::SkipSeparators() {
    for (int c = PeekByte(); IsSeparator(c); c = PeekByte()) {
        GetByte();
    }
}

bool HPGLImport::ExecuteCommand(int32_t index, const std::string& text,
                                const std::vector<double>& values) {
    // Catches the negative codes of ParseCommand before they can index the table.
    if (index < 0 || index >= static_cast<int32_t>(commands_.size())) {
        return false;
    }
    const HPGLCommand& command = commands_[index];
    if ((this->*command.handler)(index, text, values)) {
        return true;
    }
    status_.mnemonic = HPGLCommand::GetMnemonic(command.code);
    // The parameters and separators have been read by now, so this offset lies behind the command,
    // whereas the one for an unknown command is its start.
    status_.offset = Offset();
    AfxMessageBox(
        CommandMessage(editor_ids::kStrHpglErrorInterpreting, status_.mnemonic, status_.offset),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// --- Drawing -------------------------------------------------------------------------------

bool HPGLImport::MoveTo(double x, double y) {
    double newX = x * UnitFactor();
    double newY = y * UnitFactor();
    // In relative mode the scaled numbers are a distance from the current position.
    if (!absolute_) {
        newX += x_;
        newY += y_;
    }
    // Both coordinates are tested before either is stored, so a refused move leaves the position
    // as it was. Rounding them for a point would otherwise go beyond int32.
    if (!RoundsIntoInt32(newX) || !RoundsIntoInt32(newY)) {
        return false;
    }
    x_ = newX;
    y_ = newY;
    return true;
}

void HPGLImport::AddCurrentPoint(int32_t type) {
    // Only the point is rounded. x_ and y_ keep their fractions, so a long chain of relative moves
    // does not add up rounding errors.
    AddPoint(RoundHalfAway(x_), RoundHalfAway(y_), type, 0);
}

// The pen draws from where it stands: a curve that has no point yet starts at the current
// position. Without this the first segment after a pen change, or after "PU;" without a
// pair, would begin at its end point and be lost.
void HPGLImport::StartDrawing() {
    if (PendingCurve() == nullptr) {
        BeginCurve(GCurve::kTypeTyped, false);
    }
    if (PendingCurve()->IsEmpty()) {
        AddCurrentPoint(kPointCorner);
    }
}

// Handles one piece of a command's pair list. The first piece sets the pen or the mode and opens
// pairRun_, later ones continue it, and the one with last set closes it. With the pen up the pairs
// just move the position and the final one becomes the curve's start; with the pen down each pair
// adds a point. So "PU0,0,10,10;PD20,10;" gives one curve with two points, from the second pair to
// the third.
bool HPGLImport::PlotPairs(PairMode mode, const std::vector<double>& values, bool last) {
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
                // Without a full pair the command sets the mode and nothing else; no run is
                // opened.
                if (values.size() < 2) {
                    return true;
                }
                break;
        }
        pairRun_ = PairRun{};
        pairRun_.active = true;
        // For PA and PR this is the state left by earlier commands, so the same pairs may draw or
        // just move.
        pairRun_.penUp = penUp_;
        if (penUp_) {
            // Every pen-up move starts a new curve at its end.
            BeginCurve(GCurve::kTypeTyped, false);
        }
    }
    // A last number without a partner is dropped.
    const size_t pairs = values.size() / 2;
    if (GCurve* curve = pendingCurve();
        curve != nullptr && pairs > 0 && !pairRun_.penUp && !pairRun_.failed) {
        // The pairs add one point each, after the start point when the curve has none.
        CheckPendingPoints(curve->GetCount(), (curve->IsEmpty() ? 1 : 0) + pairs);
        curve->ReservePoints(curve->GetCount() + (curve->IsEmpty() ? 1 : 0) + pairs);
    }
    for (size_t i = 0; i < pairs && !pairRun_.failed; ++i) {
        if (!pairRun_.penUp) {
            StartDrawing();
        }
        if (!MoveTo(values[2 * i], values[2 * i + 1])) {
            // Stays set for the rest of the list, so later pieces of the same command plot
            // nothing.
            pairRun_.failed = true;
            break;
        }
        pairRun_.anyPair = true;
        if (!pairRun_.penUp) {
            AddCurrentPoint(kPointCorner);
        }
    }
    if (!last) {
        return !pairRun_.failed;
    }
    const bool accepted = !pairRun_.failed;
    if (accepted && pairRun_.penUp && pairRun_.anyPair) {
        // The stops on the way of a pen-up move leave no points; the curve begins where the pen
        // comes to rest.
        AddCurrentPoint(kPointCorner);
    }
    // Closed after a failure too, or the next command would be taken for a continuation of this
    // one.
    pairRun_ = PairRun{};
    return accepted;
}

bool HPGLImport::ArcTo(double centerX, double centerY, double sweep) {
    // The arc starts at the current position, which fixes both radius and start angle. A positive
    // sweep increases the angle, a negative one decreases it.
    const double radius = std::hypot(x_ - centerX, y_ - centerY);
    if (!std::isfinite(radius)) {
        return false;
    }
    double angle = std::atan2(y_ - centerY, x_ - centerX);
    double left = sweep;
    if (GCurve* curve = pendingCurve(); curve != nullptr && std::isfinite(sweep)) {
        // Two points for each piece of at most half a turn.
        const auto added = 2 * static_cast<size_t>(std::ceil(std::fabs(sweep) / kPi));
        CheckPendingPoints(curve->GetCount(), added);
        curve->ReservePoints(curve->GetCount() + added);
    }
    // Subtracting the pieces can leave a tiny remainder instead of 0, which must not become a
    // piece of its own.
    while (std::fabs(left) > kSweepDone) {
        // An arc is stored as a point on its middle and its end point. A piece of more than half a
        // turn is split, and the clamp keeps the sign, so a negative sweep runs the other way.
        const double piece = std::clamp(left, -kPi, kPi);
        const double middle = angle + piece / 2.0;
        const double end = angle + piece;
        const double middleX = centerX + radius * std::cos(middle);
        const double middleY = centerY + radius * std::sin(middle);
        const double endX = centerX + radius * std::cos(end);
        const double endY = centerY + radius * std::sin(end);
        // All four values are tested before the first point is added, so a refused piece leaves no
        // half arc behind. Pieces already added stay in the curve.
        if (!RoundsIntoInt32(middleX) || !RoundsIntoInt32(middleY) || !RoundsIntoInt32(endX) ||
            !RoundsIntoInt32(endY)) {
            return false;
        }
        AddPoint(RoundHalfAway(middleX), RoundHalfAway(middleY), kPointArc, 0);
        AddPoint(RoundHalfAway(endX), RoundHalfAway(endY), kPointCorner, 0);
        // The unrounded end becomes the position for the next command. The next piece is computed
        // from the centre and the angle again, so rounding of the points does not spread.
        x_ = endX;
        y_ = endY;
        angle = end;
        left -= piece;
    }
    return true;
}

bool HPGLImport::DrawArc(double centerX, double centerY, double degrees) {
    // A sweep of no finite size, or of many turns, would never end.
    if (!std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(degrees) ||
        std::fabs(degrees) > kMaxSweepDegrees) {
        return false;
    }
    // An arc draws whatever the pen state was, and the pen stays down for the commands after it.
    penUp_ = false;
    StartDrawing();
    return ArcTo(centerX, centerY, degrees * kPi / 180.0);
}

void HPGLImport::NewLayer() {
    // Has to come first: the pending curve belongs to the layer it was drawn on, and the test
    // below must see it there.
    EndCurve(false);
    const int32_t previous = CurrentLayer();
    // A layer without curves is used again. "SP2;VS20;" before any drawing thus sets both on one
    // layer and leaves no empty one behind.
    if (previous >= 0 && !target().HasCurveTree(previous)) {
        return;
    }
    ++layerCounter_;
    const std::string name = "HPGL_" + std::to_string(layerCounter_);
    // Has to be asked before AddLayer, after which the name would be found in any case.
    const bool existed = target().FindLayer(name) >= 0;
    AddLayer(name);
    SelectLayer(name);
    currentLayerCreated_ = !existed;
    if (previous >= 0) {
        // The new layer starts with the settings of the one before, so that a command which
        // changes one value keeps all others.
        target().SetLayerSettings(CurrentLayer(), target().GetLayerSettings(previous));
    }
}

// --- Handlers ------------------------------------------------------------------------------

bool HPGLImport::Ignore(int32_t, const std::string&, const std::vector<double>&) {
    // The parameters have already been read, so true is enough to go on with the next command.
    return true;
}

bool HPGLImport::Refuse(int32_t, const std::string&, const std::vector<double>&) {
    // False makes ExecuteCommand show its message and Run stop; curves drawn before it are kept.
    return false;
}

bool HPGLImport::PenUp(int32_t index, const std::string&, const std::vector<double>& values) {
    // ReadNumbers passes index -1 for a piece of a long list, and ExecuteCommand passes the table
    // index for the rest, so a valid index marks the last call. The next three handlers rely on
    // the same rule.
    return PlotPairs(PairMode::kPenUp, values, index >= 0);
}

bool HPGLImport::PenDown(int32_t index, const std::string&, const std::vector<double>& values) {
    return PlotPairs(PairMode::kPenDown, values, index >= 0);
}

bool HPGLImport::PlotAbsolute(int32_t index, const std::string&,
                              const std::vector<double>& values) {
    return PlotPairs(PairMode::kPlotAbsolute, values, index >= 0);
}

bool HPGLImport::PlotRelative(int32_t index, const std::string&,
                              const std::vector<double>& values) {
    return PlotPairs(PairMode::kPlotRelative, values, index >= 0);
}

bool HPGLImport::MoveAbsolute(int32_t, const std::string&, const std::vector<double>& values) {
    absolute_ = true;
    if (values.empty()) {
        return true;
    }
    // Three numbers are required, of which the first two are the target; the third has no effect.
    if (values.size() != 3) {
        return false;
    }
    // Goes through PlotPairs like PA, so the pen state decides whether the move draws.
    return PlotPairs(PairMode::kPlotAbsolute, {values[0], values[1]}, true);
}

bool HPGLImport::ArcAbsolute(int32_t, const std::string&, const std::vector<double>& values) {
    // The centre and the sweep in degrees; a fourth number is accepted but not used.
    if (values.size() != 3 && values.size() != 4) {
        return false;
    }
    // The unit factor applies to lengths and not to the angle.
    return DrawArc(values[0] * UnitFactor(), values[1] * UnitFactor(), values[2]);
}

bool HPGLImport::ArcRelative(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.size() != 3) {
        return false;
    }
    // The centre is given as a distance from the current position, in either coordinate mode.
    return DrawArc(x_ + values[0] * UnitFactor(), y_ + values[1] * UnitFactor(), values[2]);
}

bool HPGLImport::Circle(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.size() != 1) {
        return false;
    }
    // The current position is the centre. It is kept aside because ArcTo starts from x_ and y_ and
    // moves them.
    const double centerX = x_;
    const double centerY = y_;
    const double startX = centerX + values[0] * UnitFactor();
    // The y coordinate does not change, so only x needs the test, and a refusal comes before a
    // curve is begun.
    if (!RoundsIntoInt32(startX)) {
        return false;
    }
    BeginCurve(GCurve::kTypeTyped, false);
    // Puts the start on the rim, to the right of the centre for a positive radius. ArcTo then
    // finds the radius from it and adds two half turns, four points after the start.
    x_ = startX;
    AddCurrentPoint(kPointCorner);
    const bool drawn = ArcTo(centerX, centerY, 2.0 * kPi);
    // The centre is the position again afterwards, even if the arc was refused partway.
    x_ = centerX;
    y_ = centerY;
    penUp_ = false;
    return drawn;
}

bool HPGLImport::SelectPen(int32_t, const std::string&, const std::vector<double>& values) {
    // SP without a number selects pen 1.
    int32_t pen = 1;
    if (!values.empty() && !RoundParameter(values[0], pen)) {
        return false;
    }
    NewLayer();
    // Fetched after NewLayer, which may have switched to another layer.
    ImportLayerSettings settings = target().GetLayerSettings(CurrentLayer());
    settings.Pen = pen;
    // A pen outside the assigned range sets its number alone; tool and colour stay as carried over
    // from the layer before.
    if (pen >= 1 && pen <= kAssignedPens) {
        settings.Tool = penTools_[static_cast<size_t>(pen - 1)];
        settings.Color = penColors_[static_cast<size_t>(pen - 1)];
        // If the list has the tool, its defaults replace the settings, including the pen number
        // just set. Otherwise the layer keeps the number from the command along with the assigned
        // tool name and colour.
        if (const Tool* tool = FindTool(target().Tools(), settings.Tool)) {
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

// Sets one or two layer settings, on a new layer if curves have already been drawn with the old
// values. A number of zero or less means that its setting is kept.
bool HPGLImport::SetTwoParameters(const std::vector<double>& values, double factor,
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
        // Both numbers are rounded before the settings change, so a value beyond int32 is refused
        // with nothing half set.
        if (!RoundParameter(values[0] * factor, rounded)) {
            return false;
        }
        firstValue = rounded;
    }
    if (values.size() > 1 && values[1] > 0.0) {
        if (!RoundParameter(values[1] * factor, rounded)) {
            return false;
        }
        secondValue = rounded;
    }
    const ImportLayerSettings current = target().GetLayerSettings(CurrentLayer());
    // Repeating the current values does not split the drawing into another layer.
    if ((!firstValue || *firstValue == current.*first) &&
        (!secondValue || *secondValue == current.*second)) {
        return true;
    }
    NewLayer();
    // Read again, because NewLayer may have made a different layer the current one.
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
    // The layer holds ten times the command's number: "VS12,30;" stores 120 and 300.
    return SetTwoParameters(values, 10.0, &ImportLayerSettings::Velocity,
                            &ImportLayerSettings::Velocity2);
}

bool HPGLImport::AccelerationSelect(int32_t, const std::string&,
                                    const std::vector<double>& values) {
    return SetTwoParameters(values, 1.0, &ImportLayerSettings::Acceleration,
                            &ImportLayerSettings::Acceleration2);
}

bool HPGLImport::PositionZAxis(int32_t, const std::string&, const std::vector<double>& values) {
    // The first number goes to ZUp and the second to ZDown, each times ten, so "ZP1.5,2;" stores
    // 15 and 20.
    return SetTwoParameters(values, 10.0, &ImportLayerSettings::ZUp, &ImportLayerSettings::ZDown);
}

bool HPGLImport::VelocityFast(int32_t, const std::string&, const std::vector<double>& values) {
    // The first value only, as the second speed.
    if (values.empty()) {
        return false;
    }
    // The -1 in first place counts as not given, so Velocity is kept: "VU30;" stores 300 in
    // Velocity2 alone.
    return SetTwoParameters({-1.0, values[0]}, 10.0, &ImportLayerSettings::Velocity,
                            &ImportLayerSettings::Velocity2);
}

bool HPGLImport::ForceSelect(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.empty()) {
        return false;
    }
    // The list has one value, so the second member is never written; naming Pressure twice just
    // fills the parameter.
    return SetTwoParameters({values[0]}, 1.0, &ImportLayerSettings::Pressure,
                            &ImportLayerSettings::Pressure);
}

bool HPGLImport::PenWaitingTimes(int32_t, const std::string&, const std::vector<double>& values) {
    if (values.empty()) {
        return true;
    }
    // All four times have to be given, or none, in which case the command does nothing.
    if (values.size() != 4) {
        return false;
    }
    // Rounded as a set first, so one bad number refuses the command before a layer is added or a
    // setting changed.
    std::array<int32_t, 4> waits{};
    for (size_t i = 0; i < waits.size(); ++i) {
        if (!RoundParameter(values[i], waits[i])) {
            return false;
        }
    }
    if (CurrentLayer() < 0) {
        NewLayer();
    }
    const ImportLayerSettings current = target().GetLayerSettings(CurrentLayer());
    // Unlike in SetTwoParameters, zero and negative numbers are taken as values here, so all four
    // are compared. Equal times do not start a new layer.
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
