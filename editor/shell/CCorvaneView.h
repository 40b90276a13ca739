#pragma once

// The view class the editor's document template names. The main window builds its own two
// panes (the layer list and the drawing) and never creates this one: it draws nothing, scrolls
// over 100 x 100 pixels and hands Print, direct Print and Print Preview to the framework.
#include <cstdint>

#include "platform/ui/CScrollView.h"

class CCorvaneView : public CScrollView {
public:
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    // Print (57607), direct Print (57608) and Print Preview (57609) print the view through the
    // framework; false for any other command, which this view does not handle.
    bool OnPrintCommand(uint32_t commandId);
};
