/*
 * Runs the loader's operator window on four timers. Timer 3 polls the controller over the serial
 * port and decodes the reply into status bits. Timer 1 turns these bits into texts, the picture,
 * alarms and load commands, and timer 2 into the lamps of the manual tab. Timer 4 reads the
 * clipboard, through which requests come in and reports go out. The waits pump messages, so other
 * ticks and clicks can run in the middle of a method; ended_ stops the ticks and waits once the
 * program closes.
 */
#include "feeder/core/JtqMainDlg.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "feeder/core/CommDlg.h"
#include "platform/ui/CDC.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/UiHost.h"
#include "resources/feeder/FeederIds.h"

using namespace jtq_ids;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 192, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWindowColor = RGB(240, 240, 240);
// Picture positions are kept in twips: 1320 is pixel 88.
constexpr int32_t kTwipsPerPixel = 15;
// The loader's receive buffer: what arrives beyond it is lost.
constexpr size_t kReceiveBuffer = 1024;
// The production program's request for a sheet, and our acknowledgement of it.
constexpr const char* kLoadSheetRequest = "Jtq - Load Sheet";
constexpr const char* kLoadSheetReceived = "jtq - load sheet received";
constexpr const char* kInitRequest = "Jtq - Init";

// The signal lamps of both tabs, in the order of lampColors_.
constexpr std::array<int32_t, 6> kLampIds = {kCtlMainLampGreen,  kCtlMainLampBlue,
                                             kCtlMainLampRed,    kCtlManualLampGreen,
                                             kCtlManualLampBlue, kCtlManualLampRed};

// The controls of each tab, shown only while their tab is selected.
bool OnTab(int32_t controlId, int32_t tab) {
    // The hundreds of a control's id decide its tab, so a new control must get an id from the
    // block of the tab it belongs to, or ShowTab shows it on the wrong one.
    switch (tab) {
        case JtqMainDlg::kMainTab:
            return controlId >= 1100 && controlId < 1200;
        case JtqMainDlg::kManualTab:
            return controlId >= 1200 && controlId < 1300;
        default:
            return controlId >= 1300 && controlId < 1400;
    }
}

// A number written with a leading blank, or its minus sign.
std::string Signed(int32_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

// A scale entry is a plain decimal number above 0 and below 10 ("2.5" passes); nothing else,
// so that no entry can carry a further command to the loader.
bool ValidScale(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const size_t start = at;
    bool digits = false;
    bool point = false;
    // A second point ends the scan, so "1.2.3" has text left over and is refused, and "." is
    // refused for want of a digit.
    while (at < text.size() &&
           ((text[at] >= '0' && text[at] <= '9') || (text[at] == '.' && !point))) {
        point = point || text[at] == '.';
        digits = digits || text[at] != '.';
        ++at;
    }
    const size_t end = at;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (!digits || at != text.size()) {
        return false;
    }
    const double value = std::stod(text.substr(start, end - start));
    return value > 0 && value < 10;
}

bool HasControlCharacter(const std::string& text) {
    // The cast matters where char is signed: without it bytes above 0x7F are negative and would
    // count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

JtqMainDlg::JtqMainDlg(std::filesystem::path clipboardFolder, Timing timing)
    : CDialog(kDlgMain), clipboard_(std::move(clipboardFolder)), timing_(timing) {
    lampColors_.fill(kWhite);
    alarmColor_ = kWindowColor;
}

JtqMainDlg::~JtqMainDlg() {
    // The port entry holds a reference to this object and goes first; the port is closed while the
    // buffer and mutex its callback uses still exist.
    comm_.reset();
    port_.Close();
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

bool JtqMainDlg::Start() {
    if (!Create(kDlgMain, nullptr)) {
        return false;
    }
    // A request that stands on the clipboard when the program starts is read at the first tick.
    std::error_code error;
    clipboard_.CursorAtEnd(clipboardCursor_, true, error);
    SwitchTimer(kTimer4, true);
    portNumber_ = kDefaultPort;
    if (OpenPort()) {
        BeginRunning();
        ShowWindow(SW_SHOW);
        return true;
    }
    // Without a port only the clipboard timer runs: requests are obeyed, but polling and the
    // status pass wait until EnterPort succeeds.
    ShowWindow(SW_HIDE);
    comm_ = std::make_unique<CommDlg>(*this);
    return comm_->Open();
}

bool JtqMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(kCtlTabs))) {
        tabs->SetCurSel(kMainTab);
    }
    return true;
}

bool JtqMainDlg::OpenPort() {
    SerialSettings settings;  // 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control
    // Looked up at each try, so a number entered by the operator leads to its own device.
    const std::string device = ReadSetting(shared_settings::kPortDevice, portNumber_);
    std::error_code error;
    const bool opened = port_.Open(
        device, settings,
        [this](const char* bytes, size_t count) {
            std::lock_guard lock(receivedMutex_);
            // The inner minimum keeps the unsigned subtraction from wrapping. With 1000 bytes held
            // and 100 arriving, 24 are kept and 76 dropped.
            const size_t room = kReceiveBuffer - std::min(received_.size(), kReceiveBuffer);
            received_.append(bytes, std::min(count, room));
        },
        error);
    portProblem_.clear();
    if (!opened) {
        const std::string cause = error ? error.message() : std::string("unknown cause");
        portProblem_ = "Port " + std::to_string(portNumber_) + " (" + ui::DisplayPath(device) +
                       ") could not be opened: " + cause + ".";
    }
    return opened;
}

// Called by the port entry. On false the main window stays hidden and portProblem_ holds the
// reason, ready to be shown, and another number can be tried.
bool JtqMainDlg::EnterPort(int32_t portNumber) {
    portNumber_ = portNumber;
    if (!OpenPort()) {
        return false;
    }
    ShowWindow(SW_SHOW);
    BeginRunning();
    return true;
}

void JtqMainDlg::BeginRunning() {
    SwitchTimer(kTimer3, true);
    SwitchTimer(kTimer1, true);
    picture_.frameLeft = 1320;
    picture_.frameTop = 1800;
    ShowTab(kMainTab);
    // The entry and indexes_ are set together because StatusPass displays the member; what is
    // typed later counts only when SettingsOk has accepted it.
    SetDlgItemText(kCtlIndexesEntry, "2");
    indexes_ = "2";
    scale_ = "1";
    CheckDlgButton(kCtlAirSeparation, 1);
    CheckDlgButton(kCtlContinuousLoad, 0);
    Invalidate();
}

void JtqMainDlg::ShowTab(int32_t tab) {
    if (auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(kCtlTabs))) {
        tabs->SetCurSel(tab);
    }
    for (int32_t id = 1100; id < 1400; ++id) {
        if (CWnd* control = GetDlgItem(id)) {
            // For the alarm box the right tab is not enough: it also needs a standing alarm, or an
            // empty box would appear at each change of tab.
            control->ShowWindow(OnTab(id, tab) && (id != kCtlAlarm || alarmActive_) ? SW_SHOW
                                                                                    : SW_HIDE);
        }
    }
}

// timerOn_ is more than bookkeeping: PollFeederStatus and SendWithPollStopped read it to learn
// whether polling is stopped. Switch timers through this method, so that the flag and the real
// timer agree.
void JtqMainDlg::SwitchTimer(Timer timer, bool on) {
    bool& running = timerOn_[timer - 1];
    // A running timer goes on with its period: setting it again would restart it.
    if (on && !running) {
        SetTimer(timer, timer == kTimer3 ? 300 : 200);
    } else if (!on && running) {
        KillTimer(timer);
    }
    running = on;
}

void JtqMainDlg::OnTimer(uint32_t timerId) {
    if (timerId < kTimer1 || timerId > kTimer4 || tickBoxOpen_ || ended_) {
        return;
    }
    // A tick that pumps messages (a wait, a box) must not be entered again by its own timer.
    bool& busy = timerBusy_[timerId - 1];
    if (busy) {
        return;
    }
    // Each timer has its own flag: while one tick waits and pumps, the others go on, so the status
    // bits may change between two lines of a waiting method.
    busy = true;
    switch (timerId) {
        case kTimer1:
            StatusPass();
            break;
        case kTimer2:
            ManualLamps();
            break;
        case kTimer3:
            TabTick();
            break;
        default:
            ClipboardTick();
            break;
    }
    busy = false;
}

void JtqMainDlg::WaitPumping(std::chrono::milliseconds time) {
    // A monotonic clock: midnight or a clock change cannot stretch the wait.
    const auto until = std::chrono::steady_clock::now() + time;
    // The pumping may handle a close request, and ended_ then cuts the wait short. The short sleep
    // keeps the loop from using up a processor core.
    while (std::chrono::steady_clock::now() < until && !ended_) {
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string JtqMainDlg::WaitForStatusReply(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        const bool timeUp = std::chrono::steady_clock::now() >= until || ended_;
        // Read after the clock: what had come by then counts, however late this thread ran.
        port_.ReceivePending();
        {
            // The lock covers only the look at the buffer, so the port's callback can append
            // during the pumping and the sleep.
            std::lock_guard lock(receivedMutex_);
            if (const auto line = jtq::CompleteStatusLine(received_)) {
                std::string reply(*line);
                received_.clear();
                return reply;
            }
        }
        if (timeUp) {
            // When time is up an unfinished line is handed over as it stands. Its missing columns
            // read 0, and one too short to reach word 4 counts as no communication.
            return TakeReceived();
        }
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string JtqMainDlg::TakeReceived() {
    // Reading and emptying happen under one lock, so bytes arriving in between cannot be lost.
    std::lock_guard lock(receivedMutex_);
    return std::exchange(received_, std::string());
}

void JtqMainDlg::Send(const std::string& line) {
    // A carriage return ends each command. A write that fails is not reported here; a dead link
    // shows when the next poll gets no answer.
    const std::string bytes = line + "\r";
    std::error_code error;
    port_.Write(bytes.data(), bytes.size(), std::chrono::seconds(1), error);
}

void JtqMainDlg::SendWithPollStopped(const std::string& line) {
    // A pass that runs inside the waits of Settings OK leaves the poll off, as it found it.
    const bool polling = timerOn_[kTimer3 - 1];
    SwitchTimer(kTimer3, false);
    Send(line);
    SwitchTimer(kTimer3, polling);
}

void JtqMainDlg::Put(const std::string& text) {
    std::vector<ClipboardChange> unread;
    std::error_code error;
    // A clipboard held elsewhere loses this text; the state is reported again when it changes.
    if (!clipboard_.PutTextAfterChanges(text, clipboardCursor_, unread, error)) {
        ReportRefusedClipboard();
    }
    // The put also collects what others placed since the last read; dropping that list would lose
    // their requests.
    ObeyRequests(unread);
}

void JtqMainDlg::ReadRequests() {
    std::vector<ClipboardChange> changes;
    std::error_code error;
    if (clipboard_.ReadChanges(clipboardCursor_, changes, error)) {
        ObeyRequests(changes);
    } else {
        ReportRefusedClipboard();  // else held elsewhere: the next read catches up
    }
}

void JtqMainDlg::ReportRefusedClipboard() {
    // A pipe or device in place of a clipboard file is never opened for reading (it could hold
    // the program for good); it is told once, as it lasts until someone removes it.
    if (clipboard_.RefusedFile().empty() || clipboardRefusalReported_) {
        return;
    }
    // Set before the box opens, because the box pumps messages and a second report could otherwise
    // start inside it.
    clipboardRefusalReported_ = true;
    const bool boxOpen = tickBoxOpen_;
    tickBoxOpen_ = true;
    AfxMessageBox("\"" + ui::DisplayPath(clipboard_.RefusedFile()) +
                      "\" is not a regular file: the clipboard cannot be read",
                  MB_OK | MB_ICONEXCLAMATION);
    // Put back rather than set to false, so that a box already open underneath keeps the ticks
    // stopped.
    tickBoxOpen_ = boxOpen;
}

void JtqMainDlg::ObeyRequests(const std::vector<ClipboardChange>& changes) {
    unobeyed_.insert(unobeyed_.end(), changes.begin(), changes.end());
    // A request obeyed here may put a text, and that put reads what came after: the loop
    // below takes those in turn, after the ones read before them.
    if (obeying_) {
        return;
    }
    obeying_ = true;
    while (!unobeyed_.empty() && !ended_) {
        const ClipboardChange change = std::move(unobeyed_.front());
        unobeyed_.pop_front();
        // The list also carries texts marked as this program's own; they are no requests.
        if (!change.ours) {
            ObeyRequest(change.text);
        }
    }
    // Something is left here only when a request ended the program: whatever came after it is
    // dropped.
    unobeyed_.clear();
    obeying_ = false;
}

void JtqMainDlg::ObeyRequest(const std::string& text) {
    std::error_code error;
    // A load request stands until it is carried out or taken off the clipboard; each one put
    // loads one sheet, also when the next came before the first was carried out.
    if (text == kLoadSheetRequest) {
        ++loadRequests_;
    }
    if (text.empty()) {
        loadRequests_ = 0;
    }
    if (text == kInitRequest) {
        // The answer goes out at once, whatever the bits say, and leaves readyReported_ alone, so
        // WriteCycleTexts still makes its own report.
        Put("jtq - ready for next cycle");
    }
    if (text == "Hide Jtq") {
        // Taking the request off the clipboard marks it as done; left standing, it would be read
        // again at the next start.
        clipboard_.Empty(error);
        ShowWindow(SW_HIDE);
    }
    if (text == "Close Jtq") {
        clipboard_.Empty(error);
        port_.Close();
        Put("jtq - program closed");
        EndProgram();
    }
    if (text == "Show Jtq") {
        clipboard_.Empty(error);
        ShowWindow(SW_SHOW);
    }
}

bool JtqMainDlg::PollFeederStatus(std::string& error) {
    // Polling is switched off around commands to the loader. This is no error, so the result is
    // true and the bits keep their last values.
    if (!timerOn_[kTimer3 - 1]) {
        return true;
    }
    // What is left of an earlier, late reply would shift every column of this one.
    port_.ReceivePending();
    TakeReceived();
    Send("WXWY");
    ui::PumpWaitingMessages();
    const std::string reply = WaitForStatusReply(timing_.replyWait);
    SetDlgItemText(kCtlRawReply, reply);
    const jtq::StatusReply cut = jtq::CutStatusReply(reply);
    // An empty reply counts too: it decodes to no communication, which StatusPass must be able to
    // report.
    statusKnown_ = true;
    if (jtq::DecodeStatusWords(cut.words, bits_, noCommunication_) ==
        jtq::DecodeResult::kWordOutOfRange) {
        error = "Status word out of range: " + reply.substr(0, 20);
        // The scale, cycle time and totals on display stay those of the last poll that decoded.
        return false;
    }
    // The field holds the scale plus 6, so 8 means 2. A missing field gives -6, which the tests
    // for a value above 0 keep off the window.
    scaleRead_ = cut.scaleField - 6;
    SetDlgItemText(kCtlCycleTime, Signed(cut.cycleTime) + " s");
    // Signed puts a blank before each number: totals of 12 and 345 show as " 12 345".
    SetDlgItemText(kCtlTotalCycles, Signed(cut.totalCyclesFirst) + Signed(cut.totalCyclesSecond));
    return true;
}

void JtqMainDlg::ShowPollError(const std::string& text) {
    // Without a display nobody closes the box: a fault that lasts is told once, not at every
    // poll.
    if (!ui::IsInteractive() && pollErrorReported_) {
        return;
    }
    pollErrorReported_ = true;
    // No tick starts while the box is open: a box every poll would pile up.
    tickBoxOpen_ = true;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    tickBoxOpen_ = false;
}

void JtqMainDlg::TabTick() {
    const auto* tabs = static_cast<const CTabCtrl*>(GetDlgItem(kCtlTabs));
    const int32_t tab = tabs != nullptr ? tabs->GetCurSel() : kMainTab;
    // Refreshed only while the main tab is shown: on the settings tab it would overwrite what the
    // operator is typing.
    if (tab == kMainTab && scaleRead_ > 0) {
        SetDlgItemText(kCtlScaleEntry, std::to_string(scaleRead_));
    }
    if (tab == kManualTab) {
        // On the manual tab the lamp pass replaces the status pass. Load requests are still
        // counted by the clipboard tick, but are carried out only when the main tab is back.
        SwitchTimer(kTimer2, true);
        SwitchTimer(kTimer1, false);
    }
    if (tab == kSettingsTab) {
        SwitchTimer(kTimer1, false);
    }
    if (tab == kMainTab) {
        SwitchTimer(kTimer2, false);
        SwitchTimer(kTimer1, true);
    }
    std::string error;
    if (!PollFeederStatus(error)) {
        ShowPollError(error);
    } else if (!noCommunication_) {
        // Only a reply without the fault shows it is gone: a poll the loader did not answer
        // (in time) says nothing of it.
        pollErrorReported_ = false;
    }
}

void JtqMainDlg::StatusPass() {
    // Until a poll has been decoded the bits describe no real state, and texts, lamps and alarms
    // made from them would be false.
    if (!statusKnown_) {
        return;
    }
    // A request taken back since the last tick is not carried out.
    ReadRequests();
    // Reading the requests may have obeyed a close, after which the port is closed and nothing may
    // be sent or drawn.
    if (ended_) {
        return;
    }
    if (loadRequests_ > 0) {
        SendWithPollStopped("R67S");
        // One request is served per pass, so three waiting ones take three passes, each with its
        // own acknowledgement. The count goes down before the Put, because that may read an empty
        // clipboard and reset it to 0; counting down afterwards would leave -1.
        --loadRequests_;
        Put(kLoadSheetReceived);
    }
    // With continuous load checked, bits 0 and 1 of word 1 together arm one automatic load.
    // WriteCycleTexts sends it at the next newly reported ready state and disarms it.
    if (IsDlgButtonChecked(kCtlContinuousLoad) == 1 && Bit(1, 0) && Bit(1, 1) && !autoLoadArmed_) {
        autoLoadArmed_ = true;
    }
    SetDlgItemText(kCtlIndexesShown, indexes_);
    if (scaleRead_ > 0) {
        SetDlgItemText(kCtlScaleShown, std::to_string(scaleRead_));
    }
    // RaiseAlarms writes its text into the same status line, and a cycle text would overwrite it.
    // The ready and sheet reports are held back with it until the alarm is gone.
    if (!alarmActive_) {
        WriteCycleTexts();
    }
    SetDlgItemText(kCtlMainMode, Bit(1, 6) ? "MANUAL" : "AUTO");
    ShowSignalLamps(0, 1, 2);
    DrawLoaderPicture();
    // Comes last because it may wait for a silent loader; the lamps and the picture are up to date
    // by then.
    RaiseAlarms();
}

void JtqMainDlg::WriteCycleTexts() {
    // Later tests overwrite earlier ones, so their order is the priority: with bits 0 and 4 of
    // word 5 both set, the text is "DROP-OFF CYCLE". When no test holds, the line keeps its
    // previous text.
    std::string text;
    if (Bit(5, 0)) {
        text = "HOMING...";
    }
    if (Bit(5, 1)) {
        text = "MOVING TO LOAD POSITION...";
    }
    if (Bit(5, 8)) {
        text = "MOVING TO PARK POSITION...";
    }
    if (Bit(5, 6)) {
        text = "STOPPED";
    }
    if (Bit(4, 1) && Bit(1, 2)) {
        text = "READY FOR NEXT CYCLE";
        // The two flags give one report per change instead of one per pass: reporting ready clears
        // sheetReported_, and reporting the sheet clears readyReported_, so each is told again
        // only after the other.
        if (!readyReported_) {
            Put("jtq - ready for next cycle");
            readyReported_ = true;
            sheetReported_ = false;
            if (autoLoadArmed_) {
                SendWithPollStopped("R67S");
                autoLoadArmed_ = false;
            }
        }
    }
    if (Bit(4, 1) && Bit(1, 0)) {
        text = "READY TO RELEASE THE SHEET";
        if (!sheetReported_) {
            Put("jtq - sheet present");
            sheetReported_ = true;
            readyReported_ = false;
        }
    }
    if (Bit(5, 2)) {
        text = "MOVING TO UNLOAD POSITION...";
    }
    if (Bit(5, 3)) {
        text = "PICK-UP CYCLE";
    }
    if (Bit(5, 4)) {
        text = "DROP-OFF CYCLE";
    }
    if (!text.empty()) {
        SetDlgItemText(kCtlCycleStatus, text);
    }
}

// The arguments are places in both lampColors_ and kLampIds: 0 to 2 for the main tab, 3 to 5 for
// the manual tab. Only the colours are stored here; the repaint fetches them through LampColor.
void JtqMainDlg::ShowSignalLamps(int32_t green, int32_t blue, int32_t red) {
    lampColors_[static_cast<size_t>(green)] = Bit(4, 1) ? kGreen : kWhite;
    lampColors_[static_cast<size_t>(blue)] = Bit(4, 3) ? kBlue : kWhite;
    lampColors_[static_cast<size_t>(red)] = Bit(4, 2) ? kRed : kWhite;
    for (int32_t index : {green, blue, red}) {
        if (CWnd* lamp = GetDlgItem(kLampIds[static_cast<size_t>(index)])) {
            lamp->Invalidate();
        }
    }
}

COLORREF JtqMainDlg::LampColor(int32_t controlId) const {
    for (size_t i = 0; i < kLampIds.size(); ++i) {
        if (kLampIds[i] == controlId) {
            return lampColors_[i];
        }
    }
    // OnDrawItem also asks for controls that are no lamps; they are filled white.
    return kWhite;
}

void JtqMainDlg::DrawLoaderPicture() {
    const bool plunger = Bit(1, 5);
    const bool home = Bit(1, 2);
    const bool plotter = Bit(1, 0);
    picture_.sheetVisible = Bit(1, 3);
    // The last lit lamp wins, so red goes before blue and blue before green. With none lit the
    // frame keeps its colour.
    for (auto [on, color] :
         {std::pair{Bit(4, 1), kGreen}, std::pair{Bit(4, 3), kBlue}, std::pair{Bit(4, 2), kRed}}) {
        if (on) {
            picture_.frameColor = color;
        }
    }
    // The frame jumps between four places as the sensors report. A combination that matches no
    // test, as when all three are off on the way, leaves it where it was last drawn.
    if (plunger && !plotter) {
        picture_.frameLeft = 1320;
        picture_.frameTop = 1800;
    }
    if (home) {
        picture_.frameLeft = 1320;
        picture_.frameTop = 850;
    }
    if (plotter && !plunger) {
        picture_.frameLeft = 3440;
        picture_.frameTop = 700;
    }
    if (plotter && plunger) {
        picture_.frameLeft = 3440;
        picture_.frameTop = 1100;
    }
    // The order must match the list of marks in OnDrawItem, which pairs them by position.
    picture_.sensorMarks = {plunger, home, plotter, Bit(2, 3), Bit(2, 2)};
    if (CWnd* picture = GetDlgItem(kCtlLoaderPicture)) {
        picture->Invalidate();
    }
}

void JtqMainDlg::RaiseAlarms() {
    struct Alarm {
        bool holds;
        const char* text;
        const char* report;
    };
    // The order is the priority: only the first alarm that holds is shown. Low air is a bit that
    // is off, so bits still at 0 without a link would pass for it; the extra test leaves that case
    // to "No communication".
    const Alarm alarms[] = {
        {!Bit(1, 4) && !noCommunication_, "Low Air Pressure", "jtq - low air pressure"},
        {Bit(2, 2), "End Of Limit - Load Table", "jtq - end of limit - load table"},
        {Bit(2, 3), "End Of Limit-Plotter", "jtq - end of limit-plotter"},
        {Bit(5, 9), "Dropped sheet", "jtq - dropped sheet"},
        {Bit(5, 7), "Motor Overload", "jtq - motor overload"},
        {Bit(5, 5), "Laser Eye Interruption", "jtq - Laser Eye Interruption"},
        {Bit(4, 7), "Out Of Product", "jtq - out of product"},
    };
    const Alarm* alarm = nullptr;
    for (const Alarm& one : alarms) {
        if (one.holds) {
            alarm = &one;
            break;
        }
    }
    const Alarm noCommunication{true, "No communication", "jtq - no communication"};
    if (alarm == nullptr && noCommunication_) {
        // Polls go on during the wait; a link that comes back in it changes nothing now.
        WaitPumping(timing_.noCommunicationWait);
        if (!noCommunication_) {
            return;
        }
        alarm = &noCommunication;
        // Reported again at every pass while it lasts.
        alarmActive_ = false;
    }
    const auto* tabs = static_cast<const CTabCtrl*>(GetDlgItem(kCtlTabs));
    // Asked after the wait above, during which the operator may have changed the tab.
    const bool mainShown = tabs == nullptr || tabs->GetCurSel() == kMainTab;
    if (alarm != nullptr) {
        alarmColor_ = kRed;
        SetDlgItemText(kCtlAlarm, alarm->text);
        SetDlgItemText(kCtlCycleStatus, alarm->text);
        if (CWnd* box = GetDlgItem(kCtlAlarm)) {
            box->ShowWindow(mainShown ? SW_SHOW : SW_HIDE);
            box->Invalidate();
        }
        // Keeps a lasting alarm from being put on the clipboard at each pass.
        if (!alarmActive_) {
            Put(alarm->report);
            alarmActive_ = true;
        }
        return;
    }
    alarmColor_ = kWindowColor;
    SetDlgItemText(kCtlAlarm, "");
    if (CWnd* box = GetDlgItem(kCtlAlarm)) {
        box->ShowWindow(SW_HIDE);
    }
    // From the next pass on, WriteCycleTexts runs again and can replace the alarm's text in the
    // status line.
    alarmActive_ = false;
}

void JtqMainDlg::ManualLamps() {
    // The position in the list picks the lamp: bit 0 of word 2 is entry 8 and lights
    // kCtlFirstInputLamp + 8. An entry put in the middle shifts the lamps after it.
    const std::array<std::pair<int, int>, 13> inputs = {{{1, 0},
                                                         {1, 1},
                                                         {1, 2},
                                                         {1, 3},
                                                         {1, 4},
                                                         {1, 5},
                                                         {1, 6},
                                                         {1, 7},
                                                         {2, 0},
                                                         {2, 1},
                                                         {2, 2},
                                                         {2, 3},
                                                         {2, 6}}};
    for (size_t i = 0; i < inputs.size(); ++i) {
        CheckDlgButton(kCtlFirstInputLamp + static_cast<int32_t>(i),
                       Bit(inputs[i].first, inputs[i].second) ? 1 : 0);
    }
    // Paired by position as well: bit 0 of word 4 is entry 4.
    const std::array<std::pair<int, int>, 6> outputs = {
        {{3, 0}, {3, 1}, {3, 4}, {3, 5}, {4, 0}, {4, 4}}};
    for (size_t i = 0; i < outputs.size(); ++i) {
        CheckDlgButton(kCtlFirstOutputLamp + static_cast<int32_t>(i),
                       Bit(outputs[i].first, outputs[i].second) ? 1 : 0);
    }
    SetDlgItemText(kCtlManualModeBox, Bit(1, 6) ? "MANUAL" : "AUTO");
    ShowSignalLamps(3, 4, 5);
    // This shows the mode last commanded from here, while the box above shows the loader's own
    // bit.
    SetDlgItemText(kCtlManualMode, manualMode_ ? "MANUAL MODE ON" : "MANUAL MODE OFF");
}

void JtqMainDlg::ClipboardTick() {
    // Runs on every tab and during the port entry, so requests are noticed while the status pass
    // is off.
    ReadRequests();
}

bool JtqMainDlg::OnCommand(int32_t controlId, NotifyCode code) {
    if (controlId == kCtlTabs) {
        if (code == TCN_SELCHANGE) {
            const auto* tabs = static_cast<const CTabCtrl*>(GetDlgItem(kCtlTabs));
            // Only the controls change here; the next TabTick switches timers 1 and 2 to suit the
            // new tab.
            ShowTab(tabs->GetCurSel());
        }
        return true;
    }
    if (code != BN_CLICKED) {
        return CDialog::OnCommand(controlId, code);
    }
    struct Command {
        int32_t id;
        const char* line;
        int8_t manualMode;  // −1 unchanged
    };
    static const Command kCommands[] = {
        {kCtlMainStart, "R65S", -1},          {kCtlMainStop, "R66S", -1},
        {kCtlMainStop2, "R66S", -1},          {kCtlMainCycleInitiation, "R65S", -1},
        {kCtlAutoCycle, "R65S", 0},           {kCtlManualCycleInitiation, "R65S", 0},
        {kCtlManualStop, "R66S", -1},         {kCtlManualStop2, "R66S", -1},
        {kCtlHomeCycle, "R60S", -1},          {kCtlLoadCycle, "R61S", -1},
        {kCtlUnloadCycle, "R62S", -1},        {kCtlPickUpCycle, "R63S", -1},
        {kCtlDropOffCycle, "R64S", -1},       {kCtlFirstOutputOn + 0, "R70S", -1},
        {kCtlFirstOutputOff + 0, "R70R", -1}, {kCtlFirstOutputOn + 1, "R71S", -1},
        {kCtlFirstOutputOff + 1, "R71R", -1}, {kCtlFirstOutputOn + 2, "R72S", -1},
        {kCtlFirstOutputOff + 2, "R72R", -1}, {kCtlFirstOutputOn + 3, "R73S", -1},
        {kCtlFirstOutputOff + 3, "R73R", -1}, {kCtlFirstOutputOn + 4, "R74S", -1},
        {kCtlFirstOutputOff + 4, "R74R", -1}, {kCtlFirstOutputOn + 5, "R75S", -1},
        {kCtlFirstOutputOff + 5, "R75R", -1},
    };
    for (const Command& command : kCommands) {
        if (command.id == controlId) {
            // Switching the poll off and on restarts its period, so the next tick comes a full 300
            // ms after the command.
            SwitchTimer(kTimer3, false);
            Send(command.line);
            if (command.manualMode >= 0) {
                manualMode_ = command.manualMode != 0;
            }
            SwitchTimer(kTimer3, true);
            return true;
        }
    }
    switch (controlId) {
        case kCtlManualMode:
            SwitchTimer(kTimer3, false);
            // The old state picks the line: on sends R80R, off sends R80S. The caption follows at
            // the next ManualLamps.
            Send(manualMode_ ? "R80R" : "R80S");
            manualMode_ = !manualMode_;
            SwitchTimer(kTimer3, true);
            return true;
        case kCtlSettingsOk:
            SettingsOk();
            return true;
        case kCtlSettingsCancel:
            // Nothing needs to be undone: typing never touches indexes_ and scale_, which hold the
            // accepted values.
            ShowTab(kMainTab);
            return true;
        default:
            return CDialog::OnCommand(controlId, code);
    }
}

void JtqMainDlg::SettingsOk() {
    // Polling stays off until the last command is out. Each way out of this method must switch it
    // on again, or the window would show no new status.
    SwitchTimer(kTimer3, false);
    const std::string scale = GetDlgItemText(kCtlScaleEntry);
    if (!ValidScale(scale)) {
        AfxMessageBox("Incorect Entry of Roll-Back Scale!", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kCtlScaleEntry));
        SwitchTimer(kTimer3, true);
        return;
    }
    SetDlgItemText(kCtlAcceptedScale, scale);
    // With scale 2.5 and 2 indexes the line sent is "SV372.5 2".
    const std::string command = "SV37" + scale;
    const std::string indexes = GetDlgItemText(kCtlIndexesEntry);
    // A line end in the entry would send further commands to the loader.
    if (indexes.empty() || HasControlCharacter(indexes)) {
        AfxMessageBox("Incorect Entry of Number of Indexes!", MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(kCtlIndexesEntry));
        SwitchTimer(kTimer3, true);
        return;
    }
    // The members change only when both entries have passed, so a refused entry leaves the earlier
    // pair in force.
    indexes_ = indexes;
    scale_ = scale;
    Send(command + " " + indexes_);
    // Read once before the waits: the operator can click the box while messages are pumped, and
    // both lines below must follow the same choice. Checked sends R20R and then R23S, unchecked
    // R20S and then R23R.
    const bool airSeparation = IsDlgButtonChecked(kCtlAirSeparation) == 1;
    ui::PumpWaitingMessages();
    WaitPumping(timing_.settingsWait);
    Send(airSeparation ? "R20R" : "R20S");
    WaitPumping(timing_.settingsWait);
    Send(airSeparation ? "R23S" : "R23R");
    ShowTab(kMainTab);
    SwitchTimer(kTimer3, true);
    // TabTick switched the status pass off on the settings tab; this starts it without waiting for
    // the next tick.
    SwitchTimer(kTimer1, true);
}

void JtqMainDlg::CloseProgram() {
    if (ended_) {
        return;
    }
    SwitchTimer(kTimer3, false);
    // The line that ends manual mode has to go out while the port is still open.
    Send("R80R");
    port_.Close();
    Put("jtq - program closed");
    EndProgram();
}

// The port entry is up only when no port could be opened, so there is no command to send first.
void JtqMainDlg::CloseFromComm() {
    port_.Close();
    Put("jtq - program closed");
    EndProgram();
}

void JtqMainDlg::EndProgram() {
    for (Timer timer : {kTimer1, kTimer2, kTimer3, kTimer4}) {
        SwitchTimer(timer, false);
    }
    // The windows are hidden, not destroyed: this can run inside a tick or a pumped message whose
    // callers still use the object. The destructor destroys the main window.
    ended_ = true;
    ShowWindow(SW_HIDE);
    if (comm_ != nullptr && comm_->GetSafeHwnd() != nullptr) {
        comm_->ShowWindow(SW_HIDE);
    }
}

void JtqMainDlg::DrawAlarmBox(CDC& dc, const CRect& rect) const {
    dc.FillSolidRect(rect, alarmColor_);
    // DrawText takes a rectangle it may change, so it gets a copy.
    CRect area = rect;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(GetDlgItemText(kCtlAlarm), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void JtqMainDlg::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    CDC& dc = *item.dc;
    if (controlId == kCtlAlarm) {
        DrawAlarmBox(dc, item.rect);
        return;
    }
    if (controlId != kCtlLoaderPicture) {
        dc.FillSolidRect(item.rect, LampColor(controlId));
        return;
    }
    // Our own drawing of the loader: floor, load table with its stack, the cutting table.
    const auto px = [](int32_t twips) { return twips / kTwipsPerPixel; };
    dc.FillSolidRect(item.rect, RGB(225, 232, 240));
    dc.FillSolidRect(px(600), px(2700), px(2000), px(300), RGB(150, 120, 90));   // load table
    dc.FillSolidRect(px(700), px(2500), px(1800), px(200), RGB(245, 245, 230));  // sheet stack
    dc.FillSolidRect(px(3000), px(1900), px(2100), px(200), RGB(90, 90, 100));   // cutting table
    CPen framePen(PS_SOLID, 2, picture_.frameColor);
    CPen* old = dc.SelectObject(&framePen);
    const int32_t left = picture_.frameLeft;
    const int32_t top = picture_.frameTop;
    // The frame is 700 by 500 twips: at 1320, 1800 it runs from pixel 88, 120 to 134, 153.
    dc.MoveTo(px(left), px(top));
    dc.LineTo(px(left + 700), px(top));
    dc.LineTo(px(left + 700), px(top + 500));
    dc.LineTo(px(left), px(top + 500));
    dc.LineTo(px(left), px(top));
    if (picture_.sheetVisible) {
        CPen sheetPen(PS_SOLID, 2, RGB(0, 0, 0));
        dc.SelectObject(&sheetPen);
        // The sheet is twice as wide as the frame, centred under it and 5 pixels below its lower
        // edge.
        dc.MoveTo(px(left - 350), px(top + 575));
        dc.LineTo(px(left + 1050), px(top + 575));
        // sheetPen must be out of the device context before it is destroyed at the end of this
        // block; the same holds for framePen and the old pen below.
        dc.SelectObject(&framePen);
    }
    dc.SelectObject(old);
    // Plunger, home, plotter position, EOL plotter, EOL cart.
    const std::array<std::pair<int32_t, int32_t>, 5> marks = {
        {{1200, 2300}, {1200, 700}, {3300, 600}, {5200, 600}, {500, 2300}}};
    // A mark appears only while its sensor is on; its place is in twips, its size in pixels.
    for (size_t i = 0; i < marks.size(); ++i) {
        if (picture_.sensorMarks[i]) {
            dc.FillSolidRect(px(marks[i].first), px(marks[i].second), 6, 6, RGB(255, 160, 0));
        }
    }
}
