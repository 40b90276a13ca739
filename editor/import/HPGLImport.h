#pragma once

// The reader of HPGL plot files. The file is a stream of two-letter commands with numbers or
// a text; each known command draws (pen moves, arcs, circles), sets a cutting parameter of the
// current layer, is ignored, or is refused, which ends the import. Curves go into layers
// named "HPGL_<n>": a new layer begins whenever the pen or a cutting parameter changes after
// the current layer received curves, so that each layer carries one set of parameters. One
// plotter unit is 10 micrometres.
//
// Before reading a file, Import asks the user which tool and colour the pens 1 to 4 stand for
// (HpglImportDlg); ImportBytes reads with the pens given to SetPens.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/import/FileImport.h"
#include "editor/import/HPGLCommand.h"

class BufferedReader;

// How the last import ended.
struct HPGLImportStatus {
    enum class Outcome : int32_t {
        kRead = 0,            // up to the end of the data
        kUnknownCommand = 1,  // stopped at a mnemonic the table lacks
        kRefusedCommand = 2,  // stopped at a command refused or not to be carried out
        kReadError = 3,       // reading failed part way
        kCancelled = 4,       // the user cancelled the pen dialog
        kNotOpened = 5,       // the file could not be opened
        kNoCommand = 6,       // the data holds no command at all
    };

    Outcome outcome = Outcome::kRead;
    uint64_t offset = 0;   // unknown command: its first letter; refused: the next unread byte
    std::string mnemonic;  // of the command that stopped the import
    // Whether the file was refused whole (Import returned false): cancelled, not opened, no
    // command, or stopped before any curve was made.
    bool refused = false;
};

class HPGLImport : public FileImport {
public:
    // Micrometres per plotter unit.
    static constexpr double kUnitFactor = 10.0;
    // The pens the dialog assigns a tool and a colour to.
    static constexpr int32_t kAssignedPens = 4;
    // A text parameter keeps at most this many bytes; the rest is read and dropped.
    static constexpr size_t kMaxTextLength = 4096;
    // An arc sweep beyond this many degrees either way is refused.
    static constexpr double kMaxSweepDegrees = 3600.0;

    explicit HPGLImport(ImportTarget& target);
    // Ends the pending curve; the current layer goes again when this import made it and it
    // holds no curve.
    ~HPGLImport() override;

    // Asks for the pens, then reads the file. False when nothing was taken from it (see
    // HPGLImportStatus::refused); the messages have been shown.
    bool Import(const std::filesystem::path& path) override;
    // Reads bytes in memory with the pens given before; name stands for the file in messages.
    bool ImportBytes(std::string_view bytes, const std::string& name);
    const HPGLImportStatus& Status() const { return status_; }

    // The tool names and colours of pens 1 to 4 (entry n − 1 for pen n).
    void SetPens(const std::array<std::string, kAssignedPens>& tools,
                 const std::array<COLORREF, kAssignedPens>& colors);

    // The command table, in its order.
    const std::vector<HPGLCommand>& Commands() const { return commands_; }
    // The index of the first entry with that code, -1 when none.
    int32_t FindCommand(uint32_t code) const;

    // Makes bytes in memory the data of the parsing steps below (ImportBytes does this itself).
    void SetBytes(std::string_view bytes);
    // The parsing steps, public for the tests: the next command's table index and parameters,
    // or -1 at the end of the data, -2 for an unknown command (its message shown), -3 for a
    // read failure. Runs the command's handler; false (its message shown) ends the import.
    int32_t ParseCommand(std::string& text, std::vector<double>& values);
    bool ExecuteCommand(int32_t index, const std::string& text, const std::vector<double>& values);
    // The next number; false when there is none (or it has a second point).
    bool ReadNumber(double& value);

private:
    // How a list of coordinate pairs moves the pen.
    enum class PairMode { kPenUp, kPenDown, kPlotAbsolute, kPlotRelative };
    // A list of pairs handed over in pieces while it is read.
    struct PairRun {
        bool active = false;  // a piece of the list has been handed over
        bool penUp = false;   // the pairs are pen-up moves
        bool anyPair = false;
        bool failed = false;
    };

    void BuildTable();
    void AddCommand(const char (&mnemonic)[3], const char* longName, HPGLCommand::Handler handler,
                    bool takesText = false);
    bool Run(const std::string& name);
    bool Finish(HPGLImportStatus::Outcome outcome, const std::string& name);
    bool TookCurves() const;
    void DropWhatWasTaken();

    // Reading.
    int PeekByte();
    int GetByte();
    bool Refill();
    uint64_t Offset() const { return base_ + position_; }
    uint64_t Remaining() const;
    bool ReadFailed() const;
    void SkipEscapeSequence();
    void ReadText(std::string& text);
    void ReadNumbers(int32_t index, std::vector<double>& values);
    void SkipSeparators();

    // Drawing.
    bool MoveTo(double x, double y);
    void AddCurrentPoint(int32_t type);
    void StartDrawing();
    bool PlotPairs(PairMode mode, const std::vector<double>& values, bool last);
    bool ArcTo(double centerX, double centerY, double sweep);
    bool DrawArc(double centerX, double centerY, double degrees);
    void NewLayer();

    // Handlers.
    bool Ignore(int32_t index, const std::string& text, const std::vector<double>& values);
    bool Refuse(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PenUp(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PenDown(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PlotAbsolute(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PlotRelative(int32_t index, const std::string& text, const std::vector<double>& values);
    bool MoveAbsolute(int32_t index, const std::string& text, const std::vector<double>& values);
    bool ArcAbsolute(int32_t index, const std::string& text, const std::vector<double>& values);
    bool ArcRelative(int32_t index, const std::string& text, const std::vector<double>& values);
    bool Circle(int32_t index, const std::string& text, const std::vector<double>& values);
    bool SelectPen(int32_t index, const std::string& text, const std::vector<double>& values);
    bool VelocitySelect(int32_t index, const std::string& text, const std::vector<double>& values);
    bool VelocityFast(int32_t index, const std::string& text, const std::vector<double>& values);
    bool AccelerationSelect(int32_t index, const std::string& text,
                            const std::vector<double>& values);
    bool ForceSelect(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PositionZAxis(int32_t index, const std::string& text, const std::vector<double>& values);
    bool PenWaitingTimes(int32_t index, const std::string& text, const std::vector<double>& values);
    // VS, AS and ZP: one or two values above 0 times factor, into the two fields.
    bool SetTwoParameters(const std::vector<double>& values, double factor,
                          int32_t ImportLayerSettings::*first,
                          int32_t ImportLayerSettings::*second);

    std::vector<HPGLCommand> commands_;
    // Table index by (first letter − 'A') × 256 + second byte; -1 where no entry.
    std::vector<int16_t> lookup_;
    uint8_t labelTerminator_ = 3;  // ETX
    bool semicolonEndsLabel_ = true;
    int32_t layerCounter_ = 0;
    bool currentLayerCreated_ = false;  // this import made the current layer
    double x_ = 0.0;                    // the current position, micrometres
    double y_ = 0.0;
    std::array<std::string, kAssignedPens> penTools_;
    std::array<COLORREF, kAssignedPens> penColors_{};
    bool penUp_ = true;
    bool absolute_ = true;
    PairRun pairRun_;
    bool finished_ = false;  // a refused import has taken back what it made

    // The bytes: data_[position_ .. end_) is unread; base_ is the offset of data_[0].
    BufferedReader* reader_ = nullptr;
    const uint8_t* data_ = nullptr;
    size_t position_ = 0;
    size_t end_ = 0;
    uint64_t base_ = 0;
    uint64_t length_ = 0;
    uint64_t commandCount_ = 0;
    HPGLImportStatus status_;
};
