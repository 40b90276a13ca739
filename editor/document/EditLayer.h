#pragma once

// The layer dialog: one layer's name, colour, tool and cutting parameters, or, as a template,
// those of several layers at once (a field holding the unchanged marker −1 is then left as
// each layer has it). The command that shows it sets the fields and reads them back after OK.
//
// The tool decides which fields can be edited: a field the tool does not use is hidden with
// its labels. Choosing another tool fills the fields with that tool's defaults. The range
// checks of the current command language run only when OK closes the dialog, only for the
// fields that can be edited, and, in the template of several layers, never for a field
// holding the unchanged marker.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/WindowState.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;
class Tool;

class EditLayer : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgEditLayer;

    // The job gives the tool list and the command language; a title that is not empty becomes
    // the caption.
    EditLayer(CorvaneData* data, std::string title, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Shows the fields the chosen tool uses (hiding the others); with applyDefaults the fields
    // take that tool's defaults. For a router language the tool's second speed follows its
    // first and its second acceleration is switched off, in the job's tool list itself.
    void OnToolChanged(bool applyDefaults);
    // Another tool was chosen: the fields are read (without range checks), given the tool's
    // defaults and shown again.
    void OnSelChangeTool();
    // The colour button: the colour chooser, opened on the current colour.
    void OnColor();

    // One layer: the name can be edited and the unchanged marker is a value like any other.
    bool m_single = true;
    std::string m_name;
    uint32_t m_color = 0;
    std::string m_tool;
    int32_t m_pen = 0;
    int32_t m_velocity = 0;
    int32_t m_velocity2 = 0;
    int32_t m_acceleration = 0;
    int32_t m_acceleration2 = 0;
    int32_t m_pressure = 0;
    int32_t m_wait[4] = {0, 0, 0, 0};
    int32_t m_zUp = 0;            // micrometres
    int32_t m_zDown = 0;          // micrometres
    double m_laserPower = 0.0;    // percent
    double m_minimalPower = 0.0;  // percent
    int32_t m_laserFrequency = 0;

    // The unchanged marker of the multi-layer template; the two percentages hold it when at
    // most kUnchangedPercent.
    static constexpr int32_t kUnchanged = -1;
    static constexpr double kUnchangedPercent = -0.0005;

private:
    Tool* ChosenTool() const;
    bool IsRouter() const;
    // Shows and enables the controls, or hides and disables them.
    void ShowControls(std::initializer_list<int32_t> ids, bool shown);
    // Whether the value of this field is checked now: while OK closes the dialog, for an
    // enabled control, and not for the unchanged marker of the template of several layers.
    bool Checks(int32_t controlId, bool unchanged) const;

    CorvaneData* data_;
    std::string title_;
    bool checking_ = false;
    // Where the unit labels stand in the template (right of the second fields) and where the
    // second fields stand (the labels' place when those fields are not used).
    ui::DialogRect velocityUnitPlace_;
    ui::DialogRect accelerationRangePlace_;
    ui::DialogRect velocity2Place_;
    ui::DialogRect acceleration2Place_;
};
