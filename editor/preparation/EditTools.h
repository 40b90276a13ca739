#pragma once

// The tool editor ("Edit Tools"): edits copies of the job's tools (all but the camera tool):
// their four command texts, which layer parameters become set-up commands (the Use checks)
// and the parameters' defaults. Tools can be added, removed, saved to a ".tool" file and
// loaded from one; the command menu of "HpglMenu.txt" appends ready-made commands to the
// texts. The caller puts the copies in and takes them back after OK (RunEditTools).
//
// Values are taken from the fields, range-checked by the current command language while
// validate is set, whenever the shown tool changes, a tool is added or saved, and on OK. With
// no tool at all (every stored tool failed to load) nothing is shown, the fields are disabled,
// and only Add and Load work.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/plotter/ToolList.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;
class PlotterLanguage;

class EditTools : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgEditTools;
    // The ".tool" files' remembered folder.
    static constexpr const char* kDirectorySection = "Directory";
    static constexpr const char* kDirectoryValue = "Tools";
    static constexpr const char* kFilter = "Tool files (*.tool)|*.tool|All files (*.*)|*.*||";
    static constexpr const char* kExtension = "tool";

    // Reads the command menu ("HpglMenu.txt" in the program folder, or the built-in one).
    explicit EditTools(const PlotterLanguage* plotters, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool OnCommand(int32_t controlId, NotifyCode code) override;

    ToolList tools;       // the copies being edited
    int32_t current = 0;  // the tool shown; −1 for none
    bool validate = true;
    std::vector<std::string> commandMenu;
    int32_t menuTarget = 0;  // the text field a chosen menu command goes to

    // The fields: the four texts, the eleven Use checks (in the order of kToolFlagFields) and
    // the defaults; Z heights in micrometres, laser powers in percent.
    std::array<std::string, 4> m_texts;
    std::array<int32_t, 11> m_flags{};
    int32_t m_pen = 0;
    int32_t m_velocity = 0;
    int32_t m_velocity2 = 0;
    int32_t m_acceleration = 0;
    int32_t m_acceleration2 = 0;
    int32_t m_pressure = 0;
    int32_t m_zUp = 0;
    int32_t m_zDown = 0;
    std::array<int32_t, 4> m_waits{};
    double m_laserPower = 0.0;
    double m_minimalPower = 0.0;
    int32_t m_laserFrequency = 0;

private:
    bool IsRouter() const;
    bool HasCurrent() const;
    // Takes the values from the fields into the current tool; false (the field named, the
    // focus on it) when one is rejected.
    bool TakeValues(bool withValidation);
    void LoadFields();
    void LoadFromCurrentTool();
    void StoreIntoCurrentTool();
    void EnableFields();
    void CheckRanges(CDataExchange* dx);

    void OnSelChangeTool();
    void OnCheck();
    void OnAdd();
    void OnRemove();
    void OnSave();
    void OnLoad();
    void ShowMenu(int32_t field);
    // The chosen file, or empty when the dialog was cancelled.
    std::string ChooseToolFile(bool open, const std::string& name);

    const PlotterLanguage* plotters_;
};

// The Edit Tools command: the dialog on copies of the job's tools; after OK they replace the
// job's tools, a new camera tool ends the list and the settings are saved. Otherwise nothing
// changes.
void RunEditTools(CorvaneData& data, CWnd* parent = nullptr);
