#pragma once

// The graphics state of an Illustrator script: colours, the paths waiting for a painting
// operator, the placement layer and the chain of saved states.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/import/EpsPendingList.h"

struct EpsColor;

class EpsGraphicState {
public:
    EpsGraphicState() = default;
    virtual ~EpsGraphicState();
    EpsGraphicState(const EpsGraphicState&) = delete;
    EpsGraphicState& operator=(const EpsGraphicState&) = delete;
    EpsGraphicState(EpsGraphicState&&) = default;
    EpsGraphicState& operator=(EpsGraphicState&&) = default;

    // Kept, not used for the result.
    double lineWidth = 0.0;
    // Record indices of the paths ended since the last painting operator, newest first. A
    // saved state keeps the list as it was when it was saved.
    EpsPendingList pending;
    // Into the interpreter's colour list; null while none is set.
    EpsColor* fillColor = nullptr;
    EpsColor* strokeColor = nullptr;
    // A point (x, y) maps to (m0 x + m1 y + m2, m3 x + m4 y + m5).
    std::array<double, 9> matrix = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    // Set by "Ln" (as written, parentheses included), cleared by "LB".
    std::string layerName;
    // Red, green, blue in 0..1, set by "Lb"; the colour of a path painted while no fill or
    // stroke colour is set.
    std::array<double, 3> layerColor = {0.0, 0.0, 0.0};

    // Puts a copy of this state (its saved chain moved along) at the head of the saved chain.
    void Save();
    // Whether a saved state exists.
    bool HasSaved() const { return saved_ != nullptr; }
    const EpsGraphicState* Saved() const { return saved_.get(); }
    // Becomes the newest saved state, which leaves the chain; false when none is saved.
    bool Restore();

private:
    std::unique_ptr<EpsGraphicState> saved_;
};
