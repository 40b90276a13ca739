#pragma once

// "Barcode Search": automatic production of printed sheets whose jobs each carry a Code 39
// barcode naming the job's Illustrator file. The operator says where the first code lies and
// what to do with each job; OK then has the production program photograph each code, decodes
// it, loads the job from the job folder tree, turns and places it where the print lies and
// (by the action) produces it, walking up a column of jobs or feeding the material between
// searches until no further code is found.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/core/ProgramDirectory.h"
#include "editor/barcode/HiResBoundingBox.h"
#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class BarcodeSearch : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgBarcodeSearch;
    // The actions, in the order of the radio buttons.
    static constexpr int32_t kLoadJob = 0;
    static constexpr int32_t kProduceJob = 1;
    static constexpr int32_t kProduceAndSearchColumn = 2;
    static constexpr int32_t kProduceFeedAndSearch = 3;

    // Reads the settings; template load is off when there is no template name.
    explicit BarcodeSearch(CorvaneData* data, CWnd* parent = nullptr,
                           std::string programFolder = GetProgramDirectory());

    void DoDataExchange(CDataExchange* dx) override;
    // The search run; settings are stored and the dialog closed only when it ends normally.
    void OnOK() override;
    // A radio button or "Load Template": the enabling follows at once.
    void OnSwitch();
    void OnBrowseAIPath();
    void OnBrowseTemplate();

    // One code at (x, y) micrometres: capture, read the scan file, decode, find the job file
    // and its bounding box. first: the operator may help find the marks, and failures are told.
    virtual bool ReadBarcode(int32_t x, int32_t y, bool first);
    // The job file's bounding box into m_box.
    bool ReadHiResBoundingBox();
    // Loads, turns, places and (for the producing actions) produces the found job.
    virtual void LoadFoundJob();

    // --- The fields -------------------------------------------------------------------------
    std::string m_aiPath;
    bool m_templateLoad = false;
    std::string m_templateName;
    int32_t m_x = 0;  // micrometres
    int32_t m_y = 0;
    int32_t m_action = kLoadJob;
    int32_t m_stepX = 0;
    int32_t m_stepY = 0;
    int32_t m_feedLength = 0;

    // --- The last code read -----------------------------------------------------------------
    int32_t m_rotation = 0;  // degrees
    bool m_compact = false;
    int32_t m_x0 = 0;  // code origin, micrometres
    int32_t m_y0 = 0;
    int32_t m_spacing = 0;  // the spacing unit L, micrometres
    JobBoundingBox m_box;
    std::filesystem::path m_jobFile;

protected:
    // Runs the production program's capture and waits for it: "/Barcode" when the operator may
    // help, else "/BarcodeSearch". False when it could not be started (the operator was told).
    virtual bool RunCapture(bool ask);
    // Feeds the material by length micrometres through a production run, waited for.
    virtual bool FeedMaterial(int32_t length);

    CorvaneData* data_;
    std::string programFolder_;

private:
    void EnableFields();
    void StoreSettings() const;
    // The capture's scan file, decoded: false (with the messages) when it cannot be read or
    // names no job.
    bool InterpretScanFile(bool first);
};
