#pragma once

// How the production manager last placed and copied the job: remembered for the whole run
// and reset whenever another job arrives (a job document read, a drawing imported).
#include <cstdint>

struct ProductionPlacement {
    double ScalePercent = 100.0;
    // Total copies; 0 means "Calculate": steps X × steps Y.
    int32_t Copies = 0;
    int32_t StepsX = 1;  // copies per row
    int32_t StepsY = 1;  // copies per column
    // The steps in micrometres as the production manager shows them (a step size or a
    // distance, by its step mode).
    int32_t StepX = 0;
    int32_t StepY = 0;
    // An offset a command script gave for this job (micrometres), used in place of the newest
    // offset of the production manager's histories. It lives as long as the other values, so
    // an offset meant for one job never carries over to the next, nor into the histories that
    // every later run starts from.
    bool OffsetGiven = false;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
};

// The one remembered placement of the process.
extern ProductionPlacement productionPlacement;

// Puts the remembered placement back to its values for a new job.
void ResetProductionSettings();
