#pragma once

// The command-script interpreter: runs a text file of commands, one a line, against the job
// of the main window. A script counts itself as running for as long as the interpreter lives,
// so that the commands it calls ask the user nothing. Curves entered with MoveTo and LineTo
// are complete when the next command begins, or when the interpreter goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/CommandScripts.h"
#include "common/geometry/GRect.h"

class CMainFrame;
class CorvaneData;
class Layer;

// What the script commands need of the layer list. The main window sets it once its layer
// list exists; until then the commands that need it fail with their line.
struct ScriptLayerList {
    // Sets the selected flag of every layer.
    std::function<void(bool selected)> selectAllLayers;
    // Sets the selected flag of the named layer, appended when there is none.
    std::function<bool(const std::string& name, bool selected)> selectLayer;
    // The named layer, or a new camera layer of that name at the top of the list.
    std::function<Layer*(const std::string& name)> createRegmarkLayer;
};
void SetScriptLayerList(ScriptLayerList layerList);

// The operations by which commands reach beyond the job in memory: files, imports, production
// and feeding. An interpreter starts with the real ones; tests and the fuzzer put stand-ins
// that record the calls in their place (an empty one does nothing).
struct ScriptOperations {
    // Open: the document's open of the path, replacing the job.
    std::function<void(const std::filesystem::path& path)> open;
    // Merge and MergeOffset: the job at the path added to the open one.
    std::function<void(const std::filesystem::path& path)> merge;
    // ImportDxf and ImportAI: the job's import of that kind, without a file dialog.
    std::function<void(int32_t kind, const std::filesystem::path& path)> import;
    // Run: the tool check, then production with the current values, waiting for its end;
    // false when nothing was produced (the operation has said why).
    std::function<bool()> produce;
    // Feed: a feed-only production job of that many micrometres, waiting for its end; false
    // when nothing was fed.
    std::function<bool(int32_t length)> feed;
};

class Quillo {
public:
    // The first line of every script (compared without regard to case).
    static constexpr std::string_view kHeader = "Qax velto script";
    // Scripts may start scripts (Open on a script); deeper chains are refused.
    static constexpr int32_t kMaxNesting = 8;
    // The commands one run may execute, with every script it opens: a few scripts that open
    // each other line after line would otherwise run for days within the nesting limit.
    static constexpr int64_t kMaxCommands = 10'000'000;
    // The limit of the runs from now on (kMaxCommands unless a test sets another).
    static void SetCommandLimit(int64_t commands);

    Quillo(CMainFrame* owner, std::filesystem::path scriptPath);
    // Finishes a curve still being entered.
    ~Quillo();
    Quillo(const Quillo&) = delete;
    Quillo& operator=(const Quillo&) = delete;

    // Runs the whole script. True when it was read to its end, whatever single commands did;
    // false when it cannot be read, its header is wrong, it is already running (or too deeply
    // nested), or "Quit Remove" ended it (the file is then deleted).
    bool Run();
    // Whether a plain Quit ended the run: the caller closes the main window once this
    // interpreter is gone.
    bool CloseRequested() const { return closeRequested_; }
    // Whether a line of the script (or of a script it opened) was reported as an error: the
    // run went on, but did not do all that was asked.
    bool LinesFailed() const;

    ScriptOperations operations;
    std::string textLayer;      // the layer of the next Text command (TextPos)
    uint8_t quit = 0;           // "Quit Remove" was read
    uint8_t curveOpen = 0;      // a curve entered by MoveTo and LineTo is being built
    uint8_t finishPending = 0;  // the open curve is finished after the current command

private:
    using CommandFunction = bool (Quillo::*)(std::string_view arguments);
    struct ScriptCommand {
        std::string_view name;
        CommandFunction function;
        uint32_t usage;  // what the command needs, told when it fails for no other reason
    };
    static const ScriptCommand kCommands[34];

    bool RunLines(std::istream& file);
    // One trimmed line that is neither empty nor a comment; false when it was not carried out.
    bool Dispatch(std::string_view line);
    void FinishCurve();
    CorvaneData& Data() const;
    void RedrawAllViews() const;
    void ShowLineError(int32_t line);
    // Records why the current line failed; returns false for the command to return.
    bool Fail(std::string reason);
    bool FailWith(uint32_t reasonId, const std::vector<std::string>& values = {});
    // The number readers of the commands: false, with the reason, when fewer than needed can
    // be read or one is not wholly a number. Lengths become micrometres.
    bool ReadValues(std::string_view arguments, int32_t wanted, double* values,
                    int32_t needed = -1);
    bool ReadIntegers(std::string_view arguments, int32_t wanted, int32_t* values, int32_t needed);
    bool ReadLengths(std::string_view arguments, int32_t wanted, int32_t* um);
    bool WithinReach(int64_t um);
    // The production scale, when the job can be produced at it.
    bool SetScale(double percent, const GRect& extent);
    // The scale that gives the job's extent of length (micrometres) the wanted length.
    bool ScaleToLength(std::string_view arguments, int64_t length, const GRect& extent);
    void ShowReadError();
    // A selection run: the operation on all curves of the selected layers (of every layer when
    // none is selected), the selection cleared after it.
    bool OnSelection(const std::function<bool()>& operation);
    bool SetLayerRegmark(const std::string& name, Layer*& layer);
    ScriptOperations RealOperations();

    bool Clear(std::string_view arguments);
    bool Open(std::string_view arguments);
    bool Merge(std::string_view arguments);
    bool MergeOffset(std::string_view arguments);
    bool ImportDxf(std::string_view arguments);
    bool ImportAI(std::string_view arguments);
    bool CreateRegmarkLayer(std::string_view arguments);
    bool SelectLayer(std::string_view arguments);
    bool RegMark(std::string_view arguments);
    bool TextFont(std::string_view arguments);
    bool TextStyle(std::string_view arguments);
    bool TextPos(std::string_view arguments);
    bool Text(std::string_view arguments);
    bool Shape(std::string_view arguments);
    bool MoveTo(std::string_view arguments);
    bool LineTo(std::string_view arguments);
    bool UseWorkArea(std::string_view arguments);
    bool SystemUnits(std::string_view arguments);
    bool SystemImportUnits(std::string_view arguments);
    bool Mirror(std::string_view arguments);
    bool Move(std::string_view arguments);
    bool Rotate(std::string_view arguments);
    bool Step(std::string_view arguments);
    bool StepSize(std::string_view arguments);
    bool StepDist(std::string_view arguments);
    bool Scale(std::string_view arguments);
    bool Width(std::string_view arguments);
    bool Height(std::string_view arguments);
    bool Offset(std::string_view arguments);
    bool Glue(std::string_view arguments);
    bool Feed(std::string_view arguments);
    bool RunJob(std::string_view arguments);
    bool Quit(std::string_view arguments);

    CMainFrame* owner_;
    std::filesystem::path scriptPath_;
    bool closeRequested_ = false;
    // The command of the current line, and why it failed (empty: its usage is told).
    const ScriptCommand* current_ = nullptr;
    std::string failure_;
    // The work area holds every curve of the job: set once a mark or curve of this script has
    // grown it, cleared by any other command (and by a failed line, after its message), so
    // that a run of marks and curves grows it by each new one alone instead of going over the
    // whole job each time.
    bool workAreaHoldsCurves_ = false;
    CommandScriptRun running_;
};
