#pragma once

// "Production options": the plotter device (and with it the command language and the table
// size), the camera offset with its calibration and check in the production program, the
// extended search for registration marks, the four texts sent around the tables with their
// command menus, and "Feed after table". The options can be loaded from and saved to ".opt"
// files. The production-options command copies the job's values into the fields before the
// dialog is shown and takes them back after OK.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CDialog.h"

class PlotterLanguage;
struct ProductionOptionValues;

class ProdOptions : public CDialog {
public:
    // plotters: the job's plotter definitions, which the device list shows.
    ProdOptions(const PlotterLanguage* plotters, CWnd* parent = nullptr);

    // Reads the file named by optionsFile into the fields.
    void ReadOptionsFile();

    void OnMenuCommand(int32_t id);
    // Remembers the text field of the menu button pressed and shows the command menu beside
    // it; the menu's items are CommandMenuItems().
    void ShowCommandMenu(int32_t field);
    void OnLoad();
    void OnSave();
    void OnMeasure();
    void OnCheck();
    void OnPlotterChanged();
    void OnModified();

    // The command menu's items in menu order: label and command id, 0 for a separator.
    std::vector<std::pair<std::string, int32_t>> CommandMenuItems() const;

    std::string afterLastTable;
    std::string afterTable;
    std::string beforeFirstTable;
    std::string beforeTable;
    int32_t tableX = 0;  // micrometres
    int32_t tableY = 0;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    int32_t feedAfterTable = 0;
    int32_t extendedSearch = 0;
    int32_t regmarkDiameter = 0;
    int32_t searchArea = -1;  // 0 "2 * Radius", 1 "3.5 * Radius", 2 "5 * Radius"
    // The device's language Id, + 256 when it writes to a file, + 512 with a script log.
    int32_t plotterLanguage = 0;
    std::string plotterName;
    // The file the values were last loaded from or saved to; any edit clears it.
    std::string optionsFile;
    // The entries of "HpglMenu.txt".
    std::vector<std::string> commandMenu;
    // Where the production program is started from (the program folder, ending with "/").
    std::string programFolder;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool OnCommand(int32_t controlId, NotifyCode code) override;

private:
    // The file dialog of Load (open) or Save in the remembered folder of the option files; the
    // chosen path, empty after Cancel.
    std::string ChooseOptionsFile(bool open);
    ProductionOptionValues FileValues() const;
    void TakeFileValues(const ProductionOptionValues& values);
    // Shows the fields without taking the change notifications of the edits for edits.
    void LoadFields();
    // Calibration (Measure) or its check: the production program runs with the dialog's
    // offset in the store, which is put back afterwards. True when it ran.
    bool RunCalibration(const char* mode, bool takeResult);

    const PlotterLanguage* plotters_;
    int32_t menuField_ = 0;
    bool loadingFields_ = false;
};

// The camera offset in the store (CameraX, CameraY of section Production), micrometres.
void ReadCameraOffset(int32_t* x, int32_t* y);
void WriteCameraOffset(int32_t x, int32_t y);
