#pragma once

// The plotter definitions: the plotter devices, the command languages and the current
// language, through which every plotter command is formatted. They come from
// "PlotterMenu.xml" in the program folder; built-in defaults stand in for a file that yields
// no device or no language. Both programs keep one for the whole run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/plotter/PlotterDevice.h"
#include "common/plotter/PlotterLanguageRecord.h"

class PlotterLanguage {
public:
    using DeviceList = std::vector<std::unique_ptr<PlotterDevice>>;
    using LanguageList = std::vector<std::unique_ptr<PlotterLanguageRecord>>;

    // Reads "PlotterMenu.xml" from the program folder.
    PlotterLanguage();
    // Reads the given definition file instead.
    explicit PlotterLanguage(const std::string& definitionFile);
    virtual ~PlotterLanguage();
    // The current record points into the lists: the definitions are neither copied nor moved.
    PlotterLanguage(const PlotterLanguage&) = delete;
    PlotterLanguage& operator=(const PlotterLanguage&) = delete;

    const DeviceList& devices() const { return devices_; }
    const LanguageList& languages() const { return languages_; }
    // The value last passed to SelectLanguage: the language Id in its low 8 bits, the
    // production flags above them.
    int32_t currentId() const { return currentId_; }
    // The current language; never none.
    PlotterLanguageRecord* current() const { return current_; }

    // The first record whose Id equals id, else the first record.
    PlotterLanguageRecord* FindLanguage(uint8_t id) const;
    // Keeps value as the current Id and makes the language of its low 8 bits current.
    PlotterLanguageRecord* SelectLanguage(int32_t value);

    // The current template of command 0 .. 33 expanded with the values (see
    // CommandTemplateFormatter.h); empty for any other number.
    std::string FormatCommand(int32_t command, double a = 0.0, double b = 0.0, double c = 0.0,
                              double d = 0.0) const;
    // The same, appended to out.
    void AppendCommand(std::string& out, int32_t command, double a = 0.0, double b = 0.0,
                       double c = 0.0, double d = 0.0) const;

    // Emitters: each scales and limits its values by the current language, then formats its
    // command. A value outside its range becomes the range's minimum, never its maximum, so a
    // wrong setting errs on the slow and gentle side.
    std::string PenUpMove(int32_t x, int32_t y) const;
    std::string FeedLength(int32_t length, int32_t width, bool withFeed, bool twoValues) const;
    std::string Velocity(int32_t velocity1, int32_t velocity2) const;
    std::string Acceleration(int32_t a) const;
    std::string Acceleration2(int32_t a, int32_t b) const;
    std::string ForceSelect(int32_t force) const;
    std::string Wait(int32_t wait1, int32_t wait2, int32_t wait3, int32_t wait4) const;
    std::string LaserPower(double power) const;
    std::string MinimalLaser(double power) const;
    std::string LaserFrequency(int32_t frequency) const;
    std::string Dash(double dash, double gap) const;
    // A pen outside the language's MinSP .. MaxSP becomes MinSP.
    std::string SelectPen(int32_t pen) const;
    // Keeps the two heights (micrometres) for the later pen and move commands. G-code sets
    // the height with every move, so its command is empty; other languages get both heights.
    std::string ZPosition(int32_t zUp, int32_t zDown);

    // The production program's own forms of the pen, move, arc, clip and edge-sensor commands
    // (micrometres in, machine units out). G-code raises and lowers the head by the Z heights
    // with every pen command and move.
    std::string PenUp() const;
    std::string PenDown() const;
    std::string PenDownMove(int32_t x, int32_t y) const;
    // An arc about the centre to the end by degrees (counter-clockwise positive). HPGL-like
    // languages take the centre and the angle; G-code lowers the head and takes the end and
    // the centre, clockwise or counter-clockwise by the angle's sign.
    std::string ArcAbsolute(int32_t centreX, int32_t centreY, int32_t endX, int32_t endY,
                            double degrees) const;
    std::string HardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    std::string EdgeSensor(int32_t n) const;
    // The moves and the arc appended to out: the production program plays them by the million
    // and keeps one buffer for them.
    void AppendPenUpMove(std::string& out, int32_t x, int32_t y) const;
    void AppendPenDownMove(std::string& out, int32_t x, int32_t y) const;
    void AppendArcAbsolute(std::string& out, int32_t centreX, int32_t centreY, int32_t endX,
                           int32_t endY, double degrees) const;

    // The clip rectangle last sent to the table: the production program sends a clip only when
    // it changes. Forgotten at the start of every run, since a new run may face a table that
    // was switched off and on.
    bool IsLastHardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void RememberHardClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void ForgetHardClip() { hardClipSent_ = false; }

    // The Z heights of pen-up and pen-down moves in G-code, in micrometres, as the production
    // program's last ZPosition left them. The job editor leaves them at 0.
    double zUpHeight = 0.0;
    double zDownHeight = 0.0;

private:
    void Load(const std::string& path);
    void Clear();
    void AddBuiltInDefaults();

    DeviceList devices_;
    LanguageList languages_;
    int32_t currentId_ = 0;
    PlotterLanguageRecord* current_ = nullptr;
    bool hardClipSent_ = false;
    int32_t hardClip_[4] = {0, 0, 0, 0};
};
