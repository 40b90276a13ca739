// The engine: construction, the settings common to every mode, the mode dispatch, the port
// options, opening the link to the table and the plot callback of a pass. The production run
// itself is in PlotterRun.cpp.
#include "production/core/Plotter.h"

#include <cstdarg>
#include <cstdio>
#include <system_error>
#include <vector>

#include "common/core/Messages.h"
#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/Units.h"
#include "common/plotter/CommandTemplateNumbers.h"
#include "platform/text/Latin1Case.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/UiHost.h"
#include "production/core/DravonCallback.h"
#include "production/core/DravonCommandLine.h"
#include "production/core/DravonExitCode.h"
#include "production/core/GSerialPort.h"
#include "production/core/Locator.h"
#include "production/core/PortOptionsDlg.h"
#include "production/core/ProgressCancelPanel.h"
#include "production/core/Statistic.h"
#include "production/core/StopSignals.h"
#include "production/core/WaitForPlotter.h"
#include "production/core/WindowChannel.h"
#include "production/core/camera/FrameGrabberSource.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/ManualLocator.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// The language value's switches: the job goes to a file instead of the port, and the script
// log is written.
constexpr int32_t kWriteToFileBit = 256;
constexpr int32_t kWriteLogBit = 512;

std::unique_ptr<PlotterLanguage> LoadDefinitions(const std::string& definitionFile) {
    return definitionFile.empty() ? std::make_unique<PlotterLanguage>()
                                  : std::make_unique<PlotterLanguage>(definitionFile);
}

}  // namespace

PortSettings::PortSettings()
    : portNo(std::make_unique<PersistentInt>(1, "PortNo", "")),
      baudRate(std::make_unique<PersistentInt>(19200, "BaudRate", "")),
      parity(std::make_unique<PersistentString>("None", "Parity", "")),
      dataBit(std::make_unique<PersistentInt>(8, "DataBit", "")),
      stopBit(std::make_unique<PersistentInt>(1, "StopBit", "")) {}

PortSettings::~PortSettings() = default;

Plotter::Plotter(std::string jobPath, const std::string& definitionFile)
    : jobPath_(std::move(jobPath)),
      programFolder_(GetProgramDirectory()),
      language_(LoadDefinitions(definitionFile)),
      stallLimit_(GSerialPort::kDefaultStallLimit),
      markState_(std::make_unique<MarkRunState>()),
      windowChannel_(std::make_unique<WindowChannel>("Brancor")) {
    sheetMode_ = ReadSetting(shared_settings::kSheetMode);
    fakeRun_ = ReadSetting(shared_settings::kFakeRun) == 1;
    statistic_ = std::make_unique<ProductionStatistic>(fakeRun_);
    statistics_ = statistic_.get();
    const int32_t languageValue = ReadSetting(shared_settings::kPlotterLanguage);
    language_->SelectLanguage(languageValue);
    // A new run may face a table that was switched off and on: it gets its clip again.
    language_->ForgetHardClip();
    GSerialPort::SetWriteToFile((languageValue & kWriteToFileBit) != 0);
    GSerialPort::SetWriteLog((languageValue & kWriteLogBit) != 0);
}

Plotter::~Plotter() {
    plotCallback_.reset();
    reader_.Close();
}

int32_t Plotter::GetPosition(int32_t n) const {
    if (n < 1 || n > static_cast<int32_t>(feedPositions_.size())) {
        return 0;
    }
    return feedPositions_[static_cast<size_t>(n - 1)];
}

bool Plotter::Run() {
    tableSettings_.reset();
    errorText_.clear();
    errorId_ = 0;
    outputFileFailed_ = false;
    GSerialPort link(fakeRun_, language_.get());
    link.SetStallLimit(stallLimit_);
    link_ = &link;

    // Only the first two letters of the unit count; anything but "mm" is inches.
    const std::string units = ReadSetting(shared_settings::kUnits);
    UseInches = units.size() >= 2 && !EqualIgnoringLatin1Case(units.substr(0, 2), "mm");

    plotterHeight_ = ReadSetting(shared_settings::kPlotterHeight);
    plotterWidth_ = ReadSetting(shared_settings::kPlotterWidth);
    PortSettings port;
    pointerPen_ = ReadSetting(shared_settings::kLocatorPenPointer);
    pointerPenDown_ = ReadSetting(shared_settings::kLocatorUsePenDown) == 1;
    calibrationRadius_ = ReadSetting(shared_settings::kLocatorCalibRadius);
    checkRadius_ = ReadSetting(shared_settings::kLocatorCheckRadius);
    // The installation's locator; a fake run drives none, and the port options need none. The
    // camera is opened at once; one that failed to open stays closed, and the operator has
    // been told why.
    const int32_t locatorKind = ReadSetting(shared_settings::kLocator);
    if (!fakeRun_ && jobPath_ != kModeSetup && locatorKind == Locator::kKindPointer) {
        locator_ = std::make_unique<ManualLocator>();
    } else if (!fakeRun_ && jobPath_ != kModeSetup && locatorKind == Locator::kKindCamera) {
        locator_ = std::make_unique<Pixci>(MakeFrameGrabber());
        locator_->Open();
    }

    bool result = true;
    if (jobPath_ == kModeSetup) {
        result = RunSetup(port);
    } else if (jobPath_ == kModeCalibrate || jobPath_ == kModeCheckCalibration ||
               jobPath_ == kModeTest || jobPath_ == kModeBarcode ||
               jobPath_ == kModeBarcodeSearch) {
        result = RunCameraMode(port);
    } else {
        result = RunProduction(link, port);
    }
    link_ = nullptr;
    locator_.reset();
    return result;
}

bool Plotter::RunSetup(PortSettings& settings) {
    PortOptionsDlg dialog;
    dialog.m_portNo = settings.portNo->GetValue();
    dialog.m_baudRate = std::to_string(settings.baudRate->GetValue());
    dialog.m_parity = settings.parity->GetValue();
    dialog.m_dataBits = std::to_string(settings.dataBit->GetValue());
    dialog.m_stopBits = std::to_string(settings.stopBit->GetValue());
    if (dialog.DoModal() == IDOK) {
        // Written when the settings objects end, at the end of the run.
        settings.portNo->SetValue(dialog.m_portNo);
        settings.baudRate->SetValue(ParseLeadingInt(dialog.m_baudRate));
        settings.dataBit->SetValue(ParseLeadingInt(dialog.m_dataBits));
        settings.stopBit->SetValue(ParseLeadingInt(dialog.m_stopBits));
        settings.parity->SetValue(dialog.m_parity);
        SetError(kStrNewOptionsSaved);
    } else {
        SetError(kStrNothingChanged);
    }
    return false;
}

bool Plotter::OpenPlotter(GSerialPort& link, ProgressCancelPanel* progress, int32_t port,
                          int32_t baudRate, char parity, int32_t dataBits, int32_t stopBits) {
    if (!link.Open(port, baudRate, parity, dataBits, stopBits, progress)) {
        if (GSerialPort::WriteToFile() && link.lastError()) {
            SetOutputFileError(link);
        } else if (GSerialPort::WriteToFile()) {
            // The operator cancelled the save dialog: no port is involved.
            SetError(kStrCanceledByUser);
        } else {
            SetError(kStrProblemsOpeningPort, port);
            // Which device, why the system refused it, and how to name another one ("/SETUP"
            // sets the line's options, not its device).
            errorText_ +=
                "\n\"" + ui::DisplayPath(link.DevicePath()) + "\": " + link.lastError().message();
            const std::string hint = LoadResString(kStrChoosePortDevice);
            std::vector<char> line(hint.size() + 32);
            std::snprintf(line.data(), line.size(), hint.c_str(), port, port);
            errorText_ += "\n" + std::string(line.data());
        }
        return false;
    }
    if (locator_ != nullptr) {
        locator_->Attach(&link, statistics_, pointerPen_, pointerPenDown_);
    }
    link.Log("// Init\n");
    SendResult sent =
        link.SendCommands(language_->FormatCommand(PlotterCommand::Init), true, statistics_);
    if (sent == SendResult::Sent) {
        const int32_t answer = WaitForPlotter(link, progress, true, statistics_, nullptr);
        if (answer == 1) {
            return true;
        }
        // The operator's Cancel in the wait is his, not a lost table.
        const bool operatorCancelled = answer == static_cast<int32_t>(SendResult::CancelJob) ||
                                       answer == static_cast<int32_t>(SendResult::CancelProduction);
        SetError(StopSignal() != 0 || operatorCancelled ? kStrCanceledByUser : kStrNoConnection);
        return false;
    }
    // The operator may know better than the line: with SHIFT held down the run goes on.
    if (ui::IsShiftDown()) {
        return true;
    }
    // Whatever stopped it, the table was not reached (a failed output file says so itself).
    SetSendError(SendResult::Failed, kStrNoConnection);
    return false;
}

void Plotter::CreatePlotCallback(GSerialPort& link, ProgressCancelPanel* progress) {
    // The callbacks work in hundredths of a millimetre; the piece offset is in micrometres.
    passMatrix_ = jobMatrix_;
    GMatrix offset;
    offset.SetTranslation(pieceOffset_.x * 0.1, pieceOffset_.y * 0.1);
    passMatrix_.Multiply(offset);
    plotCallback_.reset();
    // With a locator of either kind and a registration type the mark-compensated callback
    // plays the pass. The table's settings are read once a run, not once a piece.
    if (!tableSettings_) {
        tableSettings_ = std::make_unique<DravonTableSettings>(DravonTableSettings::Read());
    }
    if (locator_ != nullptr && locator_->GetKind() >= Locator::kKindPointer &&
        registrationType_ >= 0) {
        plotCallback_ = std::make_unique<CorvanePlotCallback>(
            segmentLength_, tolerance_, passMatrix_, this, link, statistics_, progress,
            *tableSettings_, registrationType_, sheetMode_, *markState_);
    } else {
        plotCallback_ =
            std::make_unique<DravonCallback>(segmentLength_, tolerance_, passMatrix_, this, link,
                                             statistics_, progress, *tableSettings_);
    }
    plotCallback_->sourceRect = sourceRect_;
    plotCallback_->furthestMarkFirst = furthestMarkFirst_;
    plotCallback_->extendedSearchLevel = extendedSearchLevel_;
    plotCallback_->extendedSearchRadius = extendedSearchRadius_;
    plotCallback_->trackIncreasingDeviation = trackIncreasingDeviation_;
}

void Plotter::SetError(uint32_t messageId, ...) {
    const std::string format = LoadResString(messageId);
    va_list arguments;
    va_start(arguments, messageId);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format.c_str(), arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, format.c_str(), again);
    }
    va_end(again);
    errorText_ = std::move(text);
    errorId_ = messageId;
}

void Plotter::SetOutputFileError(const GSerialPort& link) {
    SetError(kStrFileAccessError, link.lastError().value(),
             ui::DisplayPath(link.outputPath()).c_str(), link.lastError().message().c_str());
    outputFileFailed_ = true;
}

bool Plotter::HasMessage() const {
    return errorId_ != kStrNothingChanged;
}

int32_t Plotter::GetExitCode() const {
    if (StopSignal() != 0 && errorId_ == kStrCanceledByUser) {
        return static_cast<int32_t>(DravonExitCode::SignalBase) + StopSignal();
    }
    if (outputFileFailed_) {
        return static_cast<int32_t>(DravonExitCode::OutputFailed);
    }
    DravonExitCode code = DravonExitCode::Success;
    switch (errorId_) {
        case 0:
        case kStrNothingChanged:
        case kStrNewOptionsSaved:
            break;
        case kStrCanceledByUser:
            code = DravonExitCode::Cancelled;
            break;
        case kStrUnexpectedEnd:
        case kStrErrorReading:
        case kStrCannotOpenFile:
        case kStrNotSpoolFile:
        case kStrFileAccessError:
        case kStrCopiesBeyondTable:
        case kStrNoEdgeSensorCommand:
            code = DravonExitCode::JobRefused;
            break;
        case kStrFeederNoAnswer:
            code = DravonExitCode::FeederNoAnswer;
            break;
        case kStrFeederFault:
            code = DravonExitCode::FeederFault;
            break;
        case kStrNoProgressBar:
            code = DravonExitCode::NoWindow;
            break;
        default:
            code = DravonExitCode::NoConnection;
            break;
    }
    return static_cast<int32_t>(code);
}

void Plotter::SetSendError(SendResult result, uint32_t failedId) {
    // Once the run is cancelled, the sends that fail on the way out keep that reason.
    if (errorId_ == kStrCanceledByUser) {
        return;
    }
    switch (result) {
        case SendResult::Sent:
            return;
        case SendResult::CancelJob:
        case SendResult::CancelProduction:
            SetError(kStrCanceledByUser);
            return;
        case SendResult::Failed:
            break;
    }
    // A dead line never counts as sent; the output file fails with its own error.
    if (GSerialPort::WriteToFile() && link_ != nullptr) {
        SetOutputFileError(*link_);
    } else {
        SetError(failedId);
    }
}
