/*
 * Builds the feeder controller's two windows as dialog templates and hands them to the ui resource
 * registry. Small helpers turn a few arguments into a control, and one function per tab appends
 * that tab's controls to the main window's single list. The three pages lie over the same area
 * below the tab strip, so Main starts visible while the controls of the other two start hidden.
 * The finished templates are kept in a list built on first use, which InstallFeederResources
 * passes on.
 */
#include "resources/feeder/FeederResources.h"

#include <array>
#include <string>

#include "platform/ui/CommandIds.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/feeder/FeederIds.h"

namespace resources {

namespace {

using namespace jtq_ids;
using ui::ControlKind;
using ui::ControlTemplate;
namespace Style = ui::Style;

// The tab strip ends at y = 4 + 14 = 18, which leaves a gap of 6 above the pages. Only the top
// frames and the loader picture use this constant. The rows inside the frames have absolute
// positions, so a change here must be carried over to them by hand.
constexpr int16_t kPageTop = 24;

// Fixes the height at 14 and adds the tab stop itself, so callers pass only extra styles such as
// Style::Hidden.
ControlTemplate Button(int32_t id, const char* text, int16_t x, int16_t y, int16_t cx,
                       uint32_t style = 0) {
    return {id, ControlKind::PushButton, {text}, {x, y, cx, 14}, Style::TabStop | style};
}

ControlTemplate Frame(int32_t id, const char* text, ui::DialogRect rect, uint32_t style = 0) {
    return {id, ControlKind::GroupBox, {text}, rect, style};
}

ControlTemplate Label(int32_t id, const char* text, ui::DialogRect rect, uint32_t style = 0) {
    return {id, ControlKind::Static, {text}, rect, style};
}

// A signal lamp or the loader picture: drawn by the window itself.
ControlTemplate Drawn(int32_t id, ui::DialogRect rect, uint32_t style = 0) {
    // The kind is a push button, but the text stays empty and no tab stop is set, so unlike the
    // result of Button it is not a stop for the Tab key.
    return {id, ControlKind::PushButton, {}, rect, Style::kOwnerDraw | style};
}

// A lamp of an input or output: lit while its bit is on.
ControlTemplate Lamp(int32_t id, const char* text, ui::DialogRect rect, uint32_t style) {
    // Disabled keeps the operator from ticking the box, so its check mark changes only when the
    // program sets it. The style has no default value here because each caller passes the hidden
    // style.
    return {id, ControlKind::CheckBox, {text}, rect, Style::Disabled | style};
}

// The page that shows when the window opens. Of its controls only the alarm line starts hidden.
void AddMainTab(std::vector<ControlTemplate>& c) {
    c.push_back(Frame(kCtlMainOperatorFrame, "OPERATOR INTERFACE", {8, kPageTop, 200, 80}));
    c.push_back(Button(kCtlMainStart, "Start", 16, 38, 60));
    c.push_back(Button(kCtlMainStop, "Stop", 82, 38, 60));
    c.push_back(Button(kCtlMainCycleInitiation, "Cycle Initiation", 16, 56, 60));
    // The second Stop button has an id of its own, so code that tells the buttons apart by id has
    // to know both.
    c.push_back(Button(kCtlMainStop2, "Stop", 82, 56, 60));
    c.push_back(Label(kCtlMainMode, "AUTO", {150, 38, 50, 12}, Style::Border | Style::AlignCenter));
    c.push_back(Drawn(kCtlMainLampGreen, {150, 56, 14, 12}));
    c.push_back(Drawn(kCtlMainLampBlue, {168, 56, 14, 12}));
    c.push_back(Drawn(kCtlMainLampRed, {186, 56, 14, 12}));
    c.push_back(Label(kCtlCycleStatus, "CYCLE - STATUS", {8, 108, 200, 14},
                      Style::Border | Style::AlignCenter));
    c.push_back(Frame(kCtlSettingsFrame, "SETTINGS", {8, 126, 200, 46}));
    c.push_back(Label(kCtlIndexesLabel, "Number of Indexes per Product Cycle", {14, 138, 150, 9}));
    c.push_back(Label(kCtlIndexesShown, "", {170, 138, 30, 9}));
    c.push_back(Label(kCtlScaleLabel, "Roll-Back Scale", {14, 154, 150, 9}));
    c.push_back(Label(kCtlScaleShown, "", {170, 154, 30, 9}));
    c.push_back(Label(kCtlCycleTimeLabel, "Plotter Cycle Time", {8, 178, 80, 9}));
    c.push_back(Label(kCtlCycleTime, "", {90, 176, 60, 12}, Style::Border));
    // Drawn by the window: the alarm text on red.
    c.push_back(Label(kCtlAlarm, "", {8, 194, 200, 14},
                      Style::Border | Style::AlignCenter | Style::Hidden | Style::kOwnerDraw));
    // Fills the right-hand column: the left one ends at x = 208, the picture runs from 214 to 426,
    // and the window is 434 wide.
    c.push_back(Drawn(kCtlLoaderPicture, {214, kPageTop, 212, 140}));
}

// Each control added here must carry h. One without it would show on top of the Main page as soon
// as the window opens.
void AddManualTab(std::vector<ControlTemplate>& c) {
    const uint32_t h = Style::Hidden;
    c.push_back(Frame(kCtlOverrideFrame, "MANUAL OVERRIDE", {8, kPageTop, 130, 118}, h));
    // The ids are written out beside the texts, so these rows can be reordered without changing
    // which button has which id.
    const std::array<std::pair<int32_t, const char*>, 6> cycles = {{
        {kCtlHomeCycle, "Home Cycle"},
        {kCtlLoadCycle, "Load Cycle"},
        {kCtlUnloadCycle, "Unload Cycle"},
        {kCtlPickUpCycle, "Pick-Up Cycle"},
        {kCtlDropOffCycle, "Drop-Off Cycle"},
        {kCtlManualMode, "MANUAL MODE OFF"},
    }};
    // Rows are 17 apart for buttons 14 high. The sixth lands at y = 36 + 17 * 5 = 121 and ends at
    // 135, inside the frame that ends at 142.
    for (size_t i = 0; i < cycles.size(); ++i) {
        c.push_back(Button(cycles[i].first, cycles[i].second, 14, static_cast<int16_t>(36 + 17 * i),
                           118, h));
    }
    c.push_back(Frame(kCtlInputsFrame, "INPUTS", {144, kPageTop, 140, 200}, h));
    // The place in this array decides both the lamp's id and its row, so moving a name attaches it
    // to another id. "Vacuum" at index 3 gets id 1214 and y = 36 + 14 * 3 = 78. The array size
    // must match the number of names: missing ones would be null pointers.
    const std::array<const char*, 13> inputs = {"Plotter Pos. Sensor",
                                                "Release Signal",
                                                "Home Sensor",
                                                "Vacuum",
                                                "Air Pressure",
                                                "Plunger Sensor",
                                                "Manual Mode SW",
                                                "Motor Overload",
                                                "Test/Jog PB",
                                                "Stop PB",
                                                "EOL Cart Sensor",
                                                "EOL Plotter Sensor",
                                                "Laser Eye"};
    for (size_t i = 0; i < inputs.size(); ++i) {
        // The casts are needed because i is an unsigned size_t, and a braced initialiser rejects a
        // narrowing conversion.
        c.push_back(Lamp(kCtlFirstInputLamp + static_cast<int32_t>(i), inputs[i],
                         {150, static_cast<int16_t>(36 + 14 * i), 130, 10}, h));
    }
    c.push_back(Frame(kCtlOutputsFrame, "OUTPUTS", {290, kPageTop, 136, 118}, h));
    const std::array<const char*, 6> outputs = {"Reverse Motion", "Forward Motion",
                                                "Motor Enable",   "Blow Valve",
                                                "Vacuum",         "Air Sep. Valve"};
    // Each pass lays out one output as lamp, ON and OFF, all with the same index added to their
    // base ids. For "Motor Enable", index 2, y is 70. The lamp is 10 high and the buttons 14, so
    // the buttons start 2 higher, at 68, to share the lamp's centre line.
    for (size_t i = 0; i < outputs.size(); ++i) {
        const auto y = static_cast<int16_t>(36 + 17 * i);
        const auto n = static_cast<int32_t>(i);
        c.push_back(Lamp(kCtlFirstOutputLamp + n, outputs[i], {296, y, 62, 10}, h));
        c.push_back(Button(kCtlFirstOutputOn + n, "ON", 360, static_cast<int16_t>(y - 2), 28, h));
        c.push_back(Button(kCtlFirstOutputOff + n, "OFF", 392, static_cast<int16_t>(y - 2), 28, h));
    }
    // Repeats the operator controls of the Main tab under separate ids, since both sets live in
    // the same dialog. A change of mode text or lamp state therefore concerns two controls.
    c.push_back(Frame(kCtlManualOperatorFrame, "OPERATOR INTERFACE", {8, 146, 130, 80}, h));
    c.push_back(Button(kCtlAutoCycle, "Auto Cycle", 14, 158, 58, h));
    c.push_back(Button(kCtlManualStop, "Stop", 76, 158, 58, h));
    c.push_back(Button(kCtlManualCycleInitiation, "Cycle Initiation", 14, 176, 58, h));
    c.push_back(Button(kCtlManualStop2, "Stop", 76, 176, 58, h));
    c.push_back(Label(kCtlManualModeBox, "AUTO", {14, 196, 50, 12},
                      Style::Border | Style::AlignCenter | h));
    c.push_back(Drawn(kCtlManualLampGreen, {70, 196, 14, 12}, h));
    c.push_back(Drawn(kCtlManualLampBlue, {88, 196, 14, 12}, h));
    c.push_back(Drawn(kCtlManualLampRed, {106, 196, 14, 12}, h));
    // Written out because no helper here makes an edit field. It is read-only and spans the full
    // width below the frames, ending at y = 244 in a window 252 high.
    c.push_back({kCtlRawReply, ControlKind::Edit, {}, {8, 230, 418, 14}, Style::ReadOnly | h});
}

// Like the Manual page, this one starts hidden as a whole. The check boxes have AutoCheck, so a
// click toggles them without help from the program, unlike the disabled lamps.
void AddSettingsTab(std::vector<ControlTemplate>& c) {
    const uint32_t h = Style::Hidden;
    c.push_back(Frame(kCtlSettingsTabFrame, "Settings", {8, kPageTop, 260, 150}, h));
    c.push_back(Label(kCtlIndexesEntryLabel, "Number of Indexes after the Sheet was dropped",
                      {14, 38, 180, 9}, h));
    c.push_back({kCtlIndexesEntry, ControlKind::Edit, {}, {200, 36, 40, 12}, Style::TabStop | h});
    c.push_back(Label(kCtlScaleEntryLabel, "Roll-Back Scale (1-9)", {14, 56, 180, 9}, h));
    c.push_back({kCtlScaleEntry, ControlKind::Edit, {}, {200, 54, 40, 12}, Style::TabStop | h});
    c.push_back({kCtlAirSeparation,
                 ControlKind::CheckBox,
                 {"Enable Air Separation"},
                 {14, 74, 200, 10},
                 Style::TabStop | Style::AutoCheck | h});
    c.push_back({kCtlContinuousLoad,
                 ControlKind::CheckBox,
                 {"Enable Continuous Sheet Load Mode"},
                 {14, 88, 200, 10},
                 Style::TabStop | Style::AutoCheck | h});
    c.push_back({kCtlDisableLongSheet,
                 ControlKind::CheckBox,
                 {"Disable Long Sheet Load Option"},
                 {14, 102, 200, 10},
                 Style::TabStop | Style::AutoCheck | h});
    c.push_back(Label(kCtlAcceptedScale, "", {200, 118, 40, 12}, Style::Border | h));
    c.push_back(Button(kCtlSettingsOk, "OK", 14, 150, 50, h));
    c.push_back(Button(kCtlSettingsCancel, "Cancel", 70, 150, 50, h));
    c.push_back(Frame(kCtlTotalCyclesFrame, "Total Cycles", {276, kPageTop, 150, 40}, h));
    c.push_back(Label(kCtlTotalCycles, "", {284, 38, 130, 12}, Style::Border | h));
}

ui::DialogTemplate MainWindow() {
    ui::DialogTemplate dialog{
        .id = kDlgMain,
        .caption = {"Jtq Rev. 1.02"},
        .rect = {0, 0, 434, 252},
        .controls = {},
    };
    // The 0 after the style fills the icon field, which must be given to reach the list of tab
    // titles behind it. The titles stand in the order of the pages added below.
    dialog.controls.push_back({kCtlTabs,
                               ControlKind::TabControl,
                               {},
                               {4, 4, 426, 14},
                               Style::TabStop,
                               0,
                               {{"Main"}, {"Manual"}, {"Settings"}}});
    AddMainTab(dialog.controls);
    AddManualTab(dialog.controls);
    AddSettingsTab(dialog.controls);
    return dialog;
}

// The default button is stated twice, as a style on the control and as the id in defaultButton,
// and the two must name the same button. Both labels can share IDC_STATIC because nothing has to
// address them. Label, field and button differ in height but are all centred on y = 28.
ui::DialogTemplate CommWindow() {
    return ui::DialogTemplate{
        .id = kDlgComm,
        .caption = {"Comm"},
        .rect = {0, 0, 200, 46},
        .controls =
            {
                // Why the window shows, and what the field is for.
                Label(IDC_STATIC, "The sheet loader's port could not be opened.", {8, 6, 186, 8}),
                Label(IDC_STATIC, "Port number:", {8, 24, 50, 8}),
                {kCtlCommPort, ControlKind::Edit, {}, {60, 22, 50, 12}, Style::TabStop},
                {kCtlCommEnter,
                 ControlKind::PushButton,
                 {"Enter"},
                 {140, 21, 52, 14},
                 Style::TabStop | Style::DefaultButton},
            },
        .defaultButton = kCtlCommEnter,
    };
}

}  // namespace

const std::vector<ui::DialogTemplate>& FeederDialogTemplates() {
    // Being local and static, the list is built by the first call and lives until the program
    // ends, so the returned reference stays valid.
    static const std::vector<ui::DialogTemplate> kDialogs = {MainWindow(), CommWindow()};
    return kDialogs;
}

void InstallFeederResources() {
    // The string table is empty because this program's texts stand directly in its templates.
    ui::InstallProgramResources({}, FeederDialogTemplates());
}

}  // namespace resources
