/*
 * A scroll view with an empty drawing routine and a fixed scroll extent, which maps three print
 * commands to the modes of the framework's Print.
 */
#include "editor/shell/CCorvaneView.h"

#include "platform/ui/CDCTypes.h"
#include "resources/editor/EditorIds.h"

namespace {

constexpr int32_t kScrollExtent = 100;

}  // namespace

void CCorvaneView::OnDraw(CDC* /*dc*/) {}

void CCorvaneView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, {kScrollExtent, kScrollExtent});
}

bool CCorvaneView::OnPrintCommand(uint32_t commandId) {
    switch (commandId) {
        case editor_ids::kCmdFilePrint:
            Print(ui::PrintMode::Dialog);
            return true;
        case editor_ids::kCmdFilePrintDirect:
            Print(ui::PrintMode::Direct);
            return true;
        case editor_ids::kCmdFilePrintPreview:
            Print(ui::PrintMode::Preview);
            return true;
        default:
            // False leaves the command to the caller, so a new case must return true once it has
            // printed.
            return false;
    }
}
