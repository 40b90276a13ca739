#pragma once

// The feeder controller's operator window "Main": it drives the sheet loader over its serial
// line, polls the loader's status, shows it (lamps, cycle texts, alarms, a picture of the
// loader), reports it to the production program over the shared clipboard and carries out
// that program's requests. Four window timers do the work, all on the one thread: the status
// pass (Timer1), the Manual tab's lamps (Timer2), tab switching with the status poll
// (Timer3) and the clipboard requests (Timer4).
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "feeder/core/FeederStatus.h"
#include "platform/clipboard/ClipboardStore.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/CDCTypes.h"
#include "platform/ui/CDialog.h"

class CommDlg;

// What the loader picture shows, in twips of the picture (15 twips a pixel).
struct LoaderPicture {
    int32_t frameLeft = 1320;
    int32_t frameTop = 1800;
    COLORREF frameColor = RGB(0, 0, 0);
    bool sheetVisible = false;
    // Plunger, home, plotter position, EOL plotter, EOL cart.
    std::array<bool, 5> sensorMarks{};
};

// The program's waits: the longest for the poll reply (it ends when the reply line is
// complete), for a lost link to come back before it is an alarm,
// between the settings lines.
struct JtqTiming {
    std::chrono::milliseconds replyWait{50};
    std::chrono::milliseconds noCommunicationWait{1000};
    std::chrono::milliseconds settingsWait{500};
};

class JtqMainDlg : public CDialog {
public:
    enum Timer : uint32_t { kTimer1 = 1, kTimer2 = 2, kTimer3 = 3, kTimer4 = 4 };
    enum Tab : int32_t { kMainTab = 0, kManualTab = 1, kSettingsTab = 2 };
    static constexpr int32_t kDefaultPort = 3;

    using Timing = JtqTiming;

    explicit JtqMainDlg(std::filesystem::path clipboardFolder = ClipboardStore::DefaultFolder(),
                        Timing timing = {});
    ~JtqMainDlg() override;

    // Builds the window, opens the loader's port and starts the timers; without the port the
    // port entry "Comm" is shown instead. False when the window cannot be built.
    bool Start();
    // The program has ended (its window closed, or "Close Jtq").
    bool HasEnded() const { return ended_; }
    // Closing the window: the loader leaves manual mode, the production program hears of it.
    void CloseProgram();

    // The Comm window's Enter: opens that port; false (Comm stays) when it cannot be opened.
    bool EnterPort(int32_t portNumber);
    // Closing the Comm window ends the program.
    void CloseFromComm();

    // One status poll, one status pass, one tick of the lamps, the tabs and the clipboard.
    // Errors of the poll come back as their text.
    bool PollFeederStatus(std::string& error);
    void StatusPass();
    void ManualLamps();
    void TabTick();
    void ClipboardTick();

    // What the window shows and holds, for its tests.
    const jtq::StatusBits& Bits() const { return bits_; }
    bool NoCommunication() const { return noCommunication_; }
    bool LoadRequested() const { return loadRequests_ > 0; }
    bool AlarmActive() const { return alarmActive_; }
    COLORREF LampColor(int32_t controlId) const;
    COLORREF AlarmColor() const { return alarmColor_; }
    const LoaderPicture& Picture() const { return picture_; }
    int32_t PortNumber() const { return portNumber_; }
    // Why the port could not be opened last, naming it and its device: "Port 3 (/dev/ttyS2)
    // could not be opened: No such file or directory."
    const std::string& PortProblem() const { return portProblem_; }
    bool TimerOn(Timer timer) const { return timerOn_[timer - 1]; }
    CommDlg* Comm() const { return comm_.get(); }
    void ShowTab(int32_t tab);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int32_t controlId, NotifyCode code) override;
    void OnTimer(uint32_t timerId) override;
    void OnOK() override {}
    // Esc does nothing: the production program may be waiting for the loader, and only the
    // close box ends the controller.
    void OnCancel() override {}
    void OnClose() override { CloseProgram(); }
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override;

private:
    bool OpenPort();
    void BeginRunning();
    void SwitchTimer(Timer timer, bool on);
    void Send(const std::string& line);
    // Stops the poll timer while the line goes out, as every command does, and puts it back.
    void SendWithPollStopped(const std::string& line);
    void WaitPumping(std::chrono::milliseconds time);
    // Lets the window events run until the loader's status line is complete or limit has
    // passed; the reply: that line, or all that came by the limit.
    std::string WaitForStatusReply(std::chrono::milliseconds limit);
    std::string TakeReceived();
    // Puts a report; requests put before it that no tick has read yet are read first, under
    // the same lock, so that no report hides a request.
    void Put(const std::string& text);
    // Reads what the other side put since the last read and obeys the requests among it.
    void ReadRequests();
    // Says once that a file of the clipboard is no plain file and so is not read.
    void ReportRefusedClipboard();
    void ObeyRequests(const std::vector<ClipboardChange>& changes);
    void ObeyRequest(const std::string& text);
    bool Bit(int word, int bit) const { return bits_[word - 1][bit] != 0; }
    void WriteCycleTexts();
    void ShowSignalLamps(int32_t green, int32_t blue, int32_t red);
    void DrawLoaderPicture();
    void RaiseAlarms();
    // The alarm box: its colour, and the alarm text centred on it.
    void DrawAlarmBox(CDC& dc, const CRect& rect) const;
    void SettingsOk();
    void ShowPollError(const std::string& text);
    void EndProgram();

    ClipboardStore clipboard_;
    ClipboardCursor clipboardCursor_;
    std::deque<ClipboardChange> unobeyed_;
    bool obeying_ = false;
    Timing timing_;
    SerialPort port_;
    std::mutex receivedMutex_;
    std::string received_;
    int32_t portNumber_ = kDefaultPort;
    std::string portProblem_;
    std::unique_ptr<CommDlg> comm_;

    std::array<bool, 4> timerOn_{};
    std::array<bool, 4> timerBusy_{};
    bool tickBoxOpen_ = false;
    bool pollErrorReported_ = false;
    bool clipboardRefusalReported_ = false;
    // The status pass waits for the first poll: before it every bit reads 0, which would be
    // taken for alarms (air pressure off).
    bool statusKnown_ = false;
    bool ended_ = false;

    // Program-wide values.
    jtq::StatusBits bits_{};
    bool noCommunication_ = false;
    int32_t scaleRead_ = 0;
    int32_t loadRequests_ = 0;
    bool autoLoadArmed_ = false;
    bool alarmActive_ = false;
    bool readyReported_ = false;
    bool sheetReported_ = false;
    bool manualMode_ = false;
    std::string indexes_ = "2";
    std::string scale_ = "1";
    std::array<COLORREF, 6> lampColors_{};
    COLORREF alarmColor_ = 0;
    LoaderPicture picture_;
};
