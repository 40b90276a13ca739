#pragma once

// The production program's only road to the cutting table: one serial port (or, when the
// plotter device asks for it, an HPGL output file in its place) for one production run. It
// splits the command texts of the engine and the plot callbacks into single commands,
// translates the pen command and the program's own "V-" commands, appends the line ends and
// writes each command, retrying the part that did not go out. A reader thread puts every byte
// the table sends into a 512-byte receive queue, from which the engine takes the replies. The
// link also owns the script log, a command script that mirrors the moves of a production.
//
// A write that makes no progress is retried until the operator cancels through the progress
// window; when nobody can (no window, or none on a display) it gives up after the stall limit.
// A dead line (hung up, or failing) ends every send at once with SendResult::Failed, never as
// sent.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/FileDescriptor.h"
#include "platform/serial/SerialPort.h"
#include "production/core/GFifo.h"
#include "production/core/SendResult.h"

class CancelPanel;
class JtqInterface;
class PlotterLanguage;
class Statistic;

class GSerialPort {
public:
    static constexpr int32_t kReceiveQueueSize = 512;
    static constexpr std::chrono::milliseconds kDefaultStallLimit{30000};
    static constexpr const char* kScriptLogName = "Last velto production.log";

    // Nothing is opened yet. A fake link never opens anything and sends nothing.
    GSerialPort(bool fake, PlotterLanguage* language);
    virtual ~GSerialPort();
    GSerialPort(const GSerialPort&) = delete;
    GSerialPort& operator=(const GSerialPort&) = delete;

    // The program-wide switches of the plotter device (bits 8 and 9 of the value
    // PlotterLanguage): output to a file in place of the port, and the script log. The engine
    // sets them before it opens the link; the plot callbacks and the engine read them too.
    static void SetWriteToFile(bool on);
    static bool WriteToFile();
    static void SetWriteLog(bool on);
    static bool WriteLog();

    // Opens the script log (when its switch is on) and the output file chosen in a save dialog
    // or port number port (the device named by the setting "PortDevice<port>") with the
    // settings and hardware output flow control; panel is asked when a write hangs (none:
    // nobody can cancel). False when the port cannot be opened or set up (lastError() says
    // why), the save dialog was cancelled (lastError() empty) or the output file cannot be
    // created (lastError() and outputPath() say why and which).
    bool Open(int32_t port, int32_t baudRate, char parity, int32_t dataBits, int32_t stopBits,
              CancelPanel* panel);

    // Sends every command of text (commands end at ";", CR or LF). Returns Sent when all went
    // out; the operator's choice when he cancelled a hanging write (the rest is not sent);
    // Failed when the line is dead, a write failed or a stall could not be ended. The pen of a
    // pen command goes to statistics, which may be none.
    SendResult SendCommands(std::string_view text, bool hideCancelJob, Statistic* statistics);
    // Writes one finished command to the port; results as SendCommands.
    SendResult Write(std::string_view command, bool hideCancelJob, Statistic* statistics);

    // printf-style output into the script log when one is open, else nothing.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Stops the reader thread and releases everything; safe on a link that was never opened.
    // False when the output file could not be completed (lastError() says why).
    bool Close();

    // The feeder link that serves "V-LS"; set by the engine after Open, owned by the engine.
    void SetFeederLink(JtqInterface* feeder) { feeder_ = feeder; }
    // The receive queue; none before Open and after Close (and in a fake link).
    GFifo* fifo() const { return fifo_.get(); }
    // Whether the line hung up or failed, or a stall ran out of time or was ended by Cancel
    // Production: a wait for the table's answer ends at once, and so does every later send.
    bool IsLinkDead() const { return givenUp_ || port_.IsDead(); }
    // Nothing more is waited for on this line (a wait for the table's answer ran out of time).
    void GiveUp();
    // The run ends: its closing commands go out when the line takes them within limit, and
    // neither the operator nor a stop request interrupts them.
    void BeginClosing(std::chrono::milliseconds limit);
    // Why the last Open, send or Close failed; empty after a cancelled save dialog.
    const std::error_code& lastError() const { return lastError_; }
    // The output file chosen in the save dialog.
    const std::filesystem::path& outputPath() const { return outputPath_; }
    // The device of the port the last Open tried.
    const std::string& DevicePath() const { return devicePath_; }
    // How long a write may make no progress before it gives up when nobody can cancel it.
    void SetStallLimit(std::chrono::milliseconds limit) { stallLimit_ = limit; }
    std::chrono::milliseconds GetStallLimit() const { return stallLimit_; }
    // The plotter definitions whose current language formats the commands.
    PlotterLanguage* GetLanguage() const { return language_; }
    bool IsFake() const { return fake_ != 0; }

private:
    // Turns the command into what goes out; false when nothing goes out for it.
    bool PrepareCommand(std::string& command, Statistic* statistics);
    bool RunPseudoCommand(std::string& command);
    void OpenScriptLog();
    bool OpenOutputFile();
    bool WriteOutput(std::string_view bytes);
    bool FlushOutput();
    bool CloseOutputFile();
    // How long the next attempt of a write may block.
    std::chrono::milliseconds NextWriteTimeout(size_t bytes) const;
    // Whether someone can end a stall through the progress window.
    bool IsAttended() const;

    FileDescriptor outputFile_;
    std::string outputBuffer_;
    std::filesystem::path outputPath_;
    std::string devicePath_;
    std::FILE* scriptLog_ = nullptr;
    std::unique_ptr<GFifo> fifo_;
    CancelPanel* panel_ = nullptr;
    JtqInterface* feeder_ = nullptr;
    PlotterLanguage* language_;
    uint8_t fake_;
    SerialPort port_;
    std::chrono::milliseconds stallLimit_ = kDefaultStallLimit;
    std::error_code lastError_;
    // The stall that the sends meet: since when nothing went out, and whether one is going on.
    std::chrono::steady_clock::time_point lastProgress_;
    std::chrono::steady_clock::time_point nextSound_;
    bool stalled_ = false;
    bool givenUp_ = false;
    bool closing_ = false;
    std::string command_;  // the command being prepared, kept for its capacity
};
