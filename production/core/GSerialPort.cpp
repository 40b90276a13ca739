#include "production/core/GSerialPort.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/plotter/CommandTemplateNumbers.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/files/OutputFile.h"
#include "platform/ui/CFileDialog.h"
#include "production/core/CancelPanel.h"
#include "production/core/Statistic.h"
#include "production/core/StopSignals.h"
#include "production/core/TableReply.h"
#include "production/core/feeder/JtqInterface.h"

namespace {

bool writeToFile = false;
bool writeLog = false;

// The output file is written in pieces of this size, so a long job costs few system calls.
constexpr size_t kOutputBufferSize = 64 * 1024;

// How often a hanging write looks at the progress window's Cancel button.
constexpr std::chrono::milliseconds kCancelPollInterval{100};
// How long the closing commands after Cancel Production in a hanging write may wait.
constexpr std::chrono::milliseconds kCancelClosingLimit{300};
// How often the sound that says nothing reaches the table plays while a write hangs.
constexpr std::chrono::milliseconds kSoundInterval{1000};

// A write may take one second plus a tenth of a second per byte before the link looks
// whether the operator wants to give up.
std::chrono::milliseconds WriteDeadline(size_t bytes) {
    return std::chrono::milliseconds(1000) +
           std::chrono::milliseconds(100) * static_cast<int64_t>(bytes);
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view WithoutTrailingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Where a command starts: after blanks, tabs, line feeds and form feeds. (Scanned by hand:
// every command of a job passes here, and the library's search looks each character up in
// the set.)
size_t FirstNotLeading(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\f') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Where a command ends: at ";", CR or LF.
size_t FirstSeparator(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';' || c == '\r' || c == '\n') {
            return i;
        }
    }
    return std::string_view::npos;
}

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// "%d,%d": two numbers, the comma right behind the first.
bool ScanNumberPair(std::string_view text, int32_t& first, int32_t& second) {
    if (!ScanInt32(text, first) || text.empty() || text.front() != ',') {
        return false;
    }
    text.remove_prefix(1);
    return ScanInt32(text, second);
}

}  // namespace

GSerialPort::GSerialPort(bool fake, PlotterLanguage* language)
    : language_(language), fake_(fake ? 1 : 0) {}

GSerialPort::~GSerialPort() {
    Close();
}

void GSerialPort::SetWriteToFile(bool on) {
    writeToFile = on;
}

bool GSerialPort::WriteToFile() {
    return writeToFile;
}

void GSerialPort::SetWriteLog(bool on) {
    writeLog = on;
}

bool GSerialPort::WriteLog() {
    return writeLog;
}

bool GSerialPort::Open(int32_t port, int32_t baudRate, char parity, int32_t dataBits,
                       int32_t stopBits, CancelPanel* panel) {
    lastError_.clear();
    if (fake_) {
        return true;
    }
    // A second opening: the old reader thread must end before its queue goes.
    port_.Close();
    givenUp_ = false;
    stalled_ = false;
    closing_ = false;
    if (WriteLog()) {
        OpenScriptLog();
    }
    if (WriteToFile()) {
        CloseOutputFile();
        if (!OpenOutputFile()) {
            return false;
        }
    } else {
        panel_ = panel;
    }
    // The queue is there before the reader thread starts filling it.
    fifo_ = std::make_unique<GFifo>(kReceiveQueueSize);
    if (!fifo_->Reset()) {
        fifo_.reset();
        lastError_ = std::make_error_code(std::errc::not_enough_memory);
        return false;
    }
    if (WriteToFile()) {
        return true;
    }
    devicePath_ = ReadSetting(shared_settings::kPortDevice, port);
    const SerialSettings settings{baudRate, parity, dataBits, stopBits, true};
    GFifo* queue = fifo_.get();
    const bool opened = port_.Open(
        devicePath_, settings,
        [queue](const char* bytes, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                queue->Put(bytes[i]);
            }
        },
        lastError_);
    if (!opened && lastError_ == std::errc::operation_would_block) {
        // The lock of another program, not a passing shortage.
        lastError_ = std::make_error_code(std::errc::device_or_resource_busy);
    }
    return opened;
}

void GSerialPort::OpenScriptLog() {
    if (scriptLog_ != nullptr) {
        std::fclose(scriptLog_);
        scriptLog_ = nullptr;
    }
    // Without a temporary folder, or a log that cannot be made there, the run goes on
    // without a log.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    scriptLog_ = std::fopen((folder / kScriptLogName).c_str(), "w");
    if (scriptLog_ != nullptr) {
        // The script header first, so that the job editor can run the log as a script.
        std::fputs("Qax velto script\n\nSystemUnits mm\nSystemImportUnits mm\n\n", scriptLog_);
    }
}

bool GSerialPort::OpenOutputFile() {
    const std::string proposed = ReadRegistryString("", "HpglOut", "Production");
    CFileDialog dialog(false, "hpg", proposed,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING,
                       "HPGL file (*.hpg)|*.hpg||");
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    outputPath_ = dialog.GetPathName();
    WriteRegistryString(outputPath_.string(), "HpglOut", "Production");
    // Not replaced atomically: the output may be a device (a printer port, "/dev/null").
    outputFile_ = ::OpenOutputFile(outputPath_, lastError_);
    if (!outputFile_.IsOpen()) {
        return false;
    }
    outputBuffer_.clear();
    outputBuffer_.reserve(kOutputBufferSize);
    return true;
}

SendResult GSerialPort::SendCommands(std::string_view text, bool hideCancelJob,
                                     Statistic* statistics) {
    std::string_view rest = WithoutTrailingWhiteSpace(text);
    while (!rest.empty()) {
        size_t start = FirstNotLeading(rest);
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        size_t end = FirstSeparator(rest);
        command_.assign(WithoutTrailingWhiteSpace(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (command_.empty() || !PrepareCommand(command_, statistics)) {
            // A sheet the feeder did not bring ends the run: the table gets nothing more.
            if (feeder_ != nullptr && feeder_->GaveUp()) {
                return SendResult::CancelProduction;
            }
            continue;
        }
        command_ += "\r\n";
        if (WriteToFile()) {
            if (outputFile_.IsOpen() && !WriteOutput(command_)) {
                return SendResult::Failed;
            }
            continue;
        }
        SendResult result = Write(command_, hideCancelJob, statistics);
        if (result != SendResult::Sent) {
            return result;
        }
    }
    return SendResult::Sent;
}

bool GSerialPort::PrepareCommand(std::string& command, Statistic* statistics) {
    const PlotterLanguageRecord& language = *language_->current();
    if (!language.GCode) {
        command += ';';
    }
    if (StartsWithCaseless(command, "SP")) {
        int32_t pen = ParseLeadingInt(command.substr(2));
        if (statistics != nullptr) {
            statistics->SetPen(pen);
        }
        command = language_->SelectPen(pen);
    }
    if (fake_) {
        return false;
    }
    if (command.size() >= 3 && StartsWithCaseless(command, "V-")) {
        command.erase(0, 2);
        return RunPseudoCommand(command);
    }
    return true;
}

// The production program's own commands, written by the job editor behind "V-" (the "V-"
// is gone already): "LS" loads a sheet through the feeder link, "ZP up,down" becomes the
// language's Z command; any other is dropped.
bool GSerialPort::RunPseudoCommand(std::string& command) {
    if (StartsWithCaseless(command, "LS") && feeder_ != nullptr) {
        // One sheet now, without using or learning the load delay.
        feeder_->ClearTiming();
        feeder_->StartLoad();
        feeder_->ReleaseSheet();  // nothing more once the wait before it was given up
        feeder_->ClearTiming();
        return false;
    }
    if (StartsWithCaseless(command, "ZP")) {
        int32_t zUp = 0;
        int32_t zDown = 0;
        // Without its two numbers the command goes out as it is.
        if (ScanNumberPair(std::string_view(command).substr(2), zUp, zDown)) {
            command = language_->ZPosition(zUp, zDown);
        }
        return true;
    }
    return false;
}

SendResult GSerialPort::Write(std::string_view command, bool hideCancelJob, Statistic* statistics) {
    if (givenUp_) {
        lastError_ = std::make_error_code(std::errc::timed_out);
        return SendResult::Failed;
    }
    if (StopSignal() != 0 && !closing_) {
        return SendResult::CancelProduction;
    }
    // A stall runs on across the sends that meet it: only bytes that go out end it.
    const auto now = std::chrono::steady_clock::now();
    if (!stalled_) {
        lastProgress_ = now;
    }
    while (true) {
        std::error_code error;
        size_t sent =
            port_.Write(command.data(), command.size(), NextWriteTimeout(command.size()), error);
        command.remove_prefix(sent);
        if (error) {
            lastError_ = error;
            return SendResult::Failed;
        }
        if (command.empty()) {
            stalled_ = false;
            return SendResult::Sent;
        }
        stalled_ = true;
        if (sent > 0) {
            lastProgress_ = std::chrono::steady_clock::now();
        } else if (panel_ != nullptr && !closing_ &&
                   std::chrono::steady_clock::now() >= nextSound_) {
            // The window is looked at often; the sound keeps its old pace.
            panel_->NoConnection();
            nextSound_ = std::chrono::steady_clock::now() + kSoundInterval;
        }
        if (StopSignal() != 0 && !closing_) {
            return SendResult::CancelProduction;
        }
        if (panel_ != nullptr && !closing_ && panel_->CheckCancelButton()) {
            CancelChoice choice = panel_->AskCancel(hideCancelJob, statistics);
            if (choice == CancelChoice::CancelProduction) {
                // The run ends at once: its closing sends go out only when the line takes
                // them within a moment.
                BeginClosing(kCancelClosingLimit);
            }
            if (choice != CancelChoice::Continue) {
                return static_cast<SendResult>(choice);
            }
            lastProgress_ = std::chrono::steady_clock::now();
        }
        if (!IsAttended() && std::chrono::steady_clock::now() - lastProgress_ >= stallLimit_) {
            GiveUp();
            return SendResult::Failed;
        }
    }
}

std::chrono::milliseconds GSerialPort::NextWriteTimeout(size_t bytes) const {
    // With a window its Cancel button is looked at often; without one the stall limit is kept
    // to the millisecond.
    std::chrono::milliseconds timeout = WriteDeadline(bytes);
    if (panel_ != nullptr && !closing_) {
        timeout = std::min(timeout, kCancelPollInterval);
    }
    if (!IsAttended()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            lastProgress_ + stallLimit_ - std::chrono::steady_clock::now());
        timeout = std::clamp(left, std::chrono::milliseconds(1), timeout);
    }
    return timeout;
}

bool GSerialPort::IsAttended() const {
    // After a stop request nobody is expected at the window any more.
    return panel_ != nullptr && !closing_ && StopSignal() == 0 && panel_->IsAttended();
}

void GSerialPort::GiveUp() {
    givenUp_ = true;
    lastError_ = std::make_error_code(std::errc::timed_out);
}

void GSerialPort::BeginClosing(std::chrono::milliseconds limit) {
    closing_ = true;
    stallLimit_ = std::min(stallLimit_, limit);
    lastProgress_ = std::chrono::steady_clock::now();
}

void GSerialPort::Log(const char* format, ...) {
    if (scriptLog_ == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(scriptLog_, format, arguments);
    va_end(arguments);
}

bool GSerialPort::WriteOutput(std::string_view bytes) {
    outputBuffer_.append(bytes);
    return outputBuffer_.size() < kOutputBufferSize || FlushOutput();
}

bool GSerialPort::FlushOutput() {
    std::error_code error;
    bool written = outputFile_.WriteAll(outputBuffer_, error);
    outputBuffer_.clear();
    if (!written) {
        lastError_ = error;
    }
    return written;
}

bool GSerialPort::CloseOutputFile() {
    if (!outputFile_.IsOpen()) {
        return true;
    }
    bool completed = FlushOutput();
    std::error_code error;
    if (!outputFile_.Close(error) && completed) {
        lastError_ = error;
        completed = false;
    }
    return completed;
}

bool GSerialPort::Close() {
    // The reader thread ends before the queue it fills goes.
    port_.Close();
    givenUp_ = false;
    stalled_ = false;
    closing_ = false;
    fifo_.reset();
    panel_ = nullptr;
    bool completed = CloseOutputFile();
    if (scriptLog_ != nullptr) {
        std::fclose(scriptLog_);
        scriptLog_ = nullptr;
    }
    return completed;
}
