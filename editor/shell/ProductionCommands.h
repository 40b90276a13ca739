#pragma once

// The main window's commands that leave the job editor: the production program's set-up and
// mark test, the statistics of the last production with its simulated re-run, the help pages
// and the maker's web page.
#include <cstdint>
#include <string>

class CorvaneData;
class CWnd;

// The production program beside the editor in one of its modes ("/Setup", "/TEST"), waited
// for. When it cannot be started the user is told so; "Production is busy" while an earlier
// child program runs.
void RunProductionMode(const std::string& programFolder, const std::string& mode);

// Check Regmark: the production program's mark test ("/TEST"), which needs the camera
// locator; without it the user is told how to install one instead.
void CheckRegmark(const std::string& programFolder);

// Shows "Statistics.log" of the program folder; "Fake Prod" runs a simulated production of the
// job (the production program cuts nothing while Fake is 1) and shows the new log, until the
// user quits. "No statistics found" when there is no log.
void ShowStatistics(CorvaneData& data, const std::string& programFolder, CWnd* owner);

// The log as the dialog shows it: at most its last kStatisticsReadLimit bytes, cut at a NUL
// byte, every line ended by CR LF. False when the file cannot be opened.
inline constexpr size_t kStatisticsReadLimit = size_t{16} << 20;
bool ReadStatisticsLog(const std::string& path, std::string& text);
// Every line end (LF, CR LF or a lone CR) becomes CR LF.
std::string WithCrLfLineEnds(const std::string& text);

// Holds Fake of section MoveCount at 1 while it lives and writes 0 when it ends, also when an
// exception leaves the simulated run.
class FakeProductionGuard {
public:
    FakeProductionGuard();
    ~FakeProductionGuard();
    FakeProductionGuard(const FakeProductionGuard&) = delete;
    FakeProductionGuard& operator=(const FakeProductionGuard&) = delete;
};

// At start-up: a Fake of 1 that an editor which ended inside a simulated run left behind is
// set back to 0, but only when no other editor runs (its simulated run may be under way).
// otherEditors is the number of other editors running now.
void ResetLeftoverFake(size_t otherEditors);

// The help file beside the program ("ManEng/Help.pdf"), and whether it exists.
std::string HelpPagesPath(const std::string& programFolder);
bool HelpPagesExist(const std::string& programFolder);
// Opens the help file with the default program; when none is associated, offers to open the
// download page of a PDF reader (setting PdfReaderPage of section Options).
void OpenHelpPages(const std::string& programFolder);
// Opens "http://" and the text of the Help menu's web item (without a leading "&"); a text
// shorter than 2 characters opens nothing.
void OpenWebPage(CWnd& frame);
// The web address of the menu's item: setting WebAddress of section Options.
std::string WebAddress();
