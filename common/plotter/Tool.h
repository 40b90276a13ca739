#pragma once

// A tool: one kind of cutting head (knife, pen, router spindle, laser, the camera). It holds
// the command texts production sends around every layer and every curve cut with it, which
// of a layer's cutting parameters become set-up commands (the Use flags), and the values
// those parameters get when a layer is given the tool (the Default values). Layers name
// their tool by Name, compared without regard to case.
#include <cstdint>
#include <memory>
#include <string>

class Tool {
public:
    // A tool with these texts and the values of a new tool.
    Tool(std::string name, std::string beforeLayer, std::string afterLayer, std::string beforeCurve,
         std::string afterCurve);

    // A separate copy of all fields.
    std::unique_ptr<Tool> Clone() const;
    // True when the name is the camera tool's, compared without regard to case.
    bool IsCameraTool() const;

    // Fills the tool from the values "Tool<n>_..." of section Tools. False, leaving the tool
    // unchanged, when the name is missing or empty. Every value of the tool number is set up
    // before the name is read, so a missing value (all of them when the name is missing or
    // empty) is stored with its default afterwards; a stored tool lacking its defaults gets 0
    // for pen, speeds, accelerations, pressure and waiting times, unlike a new tool.
    bool LoadFromRegistry(int32_t n);
    // Writes every field at once under "Tool<n>_...", and the unused UseEL, UseEG, DefaultEL
    // and DefaultEG as 0.
    void SaveToRegistry(int32_t n) const;

    std::string Name;
    std::string BeforeLayer;  // before the set-up commands of each layer with the tool
    std::string AfterLayer;   // after each such layer
    std::string BeforeCurve;  // before each curve of such a layer
    std::string AfterCurve;   // after each such curve

    // Which layer parameters become set-up commands.
    uint8_t UseSP = 1;   // Pen: pen select
    uint8_t UseVS = 1;   // Velocity: velocity
    uint8_t UseVS2 = 0;  // the velocity command also carries Velocity2
    uint8_t UseAS = 1;   // Acceleration: acceleration (spindle speed for a router)
    uint8_t UseAS2 = 0;  // the acceleration command also carries Acceleration2
    uint8_t UseFS = 1;   // Pressure: force select
    uint8_t UseZP = 0;   // ZUp and ZDown: Z position
    uint8_t UsePW = 1;   // Wait1 to Wait4: wait
    uint8_t UseLL = 0;   // LaserPower: laser power
    uint8_t UseML = 0;   // MinimalLaser: minimal laser power
    uint8_t UseLF = 0;   // LaserFrequency: laser frequency

    // What a layer's parameters become when it is given the tool, in the units of the
    // table's command language.
    int32_t DefaultSP = 1;      // pen number
    int32_t DefaultVS = 500;    // velocity
    int32_t DefaultVS2 = 1000;  // second velocity
    int32_t DefaultAS = 2;      // acceleration (spindle speed for a router)
    int32_t DefaultAS2 = 4;     // second acceleration
    int32_t DefaultFS = 500;    // knife pressure
    int32_t DefaultZP1 = 1000;  // Z up, units of 10 micrometres
    int32_t DefaultZP2 = 200;   // Z down, units of 10 micrometres
    int32_t DefaultPW1 = 10;    // the four waiting times
    int32_t DefaultPW2 = 10;
    int32_t DefaultPW3 = 10;
    int32_t DefaultPW4 = 10;
    int32_t DefaultLL = 0;  // laser power, thousandths of a percent (100000 = 100 %)
    int32_t DefaultML = 0;  // minimal laser power, same unit
    int32_t DefaultLF = 0;  // laser frequency
};

// The camera tool's name, "Velto Camera". The camera tool marks the layers whose
// registration marks the production program locates with the camera instead of cutting.
const std::string& CameraToolName();

// The camera tool: no texts (its BeforeLayer is built from the current command language by
// the document data), every Use flag cleared, and the camera's defaults.
std::unique_ptr<Tool> CreateCameraTool();
