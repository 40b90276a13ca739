#include "editor/import/EpsGraphicState.h"

EpsGraphicState::~EpsGraphicState() {
    // The chain is taken down link by link, so a long one cannot exhaust the call stack.
    std::unique_ptr<EpsGraphicState> link = std::move(saved_);
    while (link) {
        link = std::move(link->saved_);
    }
}

void EpsGraphicState::Save() {
    auto copy = std::make_unique<EpsGraphicState>();
    copy->lineWidth = lineWidth;
    copy->pending = pending;
    copy->fillColor = fillColor;
    copy->strokeColor = strokeColor;
    copy->matrix = matrix;
    copy->layerName = layerName;
    copy->layerColor = layerColor;
    copy->saved_ = std::move(saved_);
    saved_ = std::move(copy);
}

bool EpsGraphicState::Restore() {
    if (!saved_) {
        return false;
    }
    std::unique_ptr<EpsGraphicState> copy = std::move(saved_);
    *this = std::move(*copy);
    return true;
}
