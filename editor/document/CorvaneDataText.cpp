/*
 * Keeps one replaceable text procedure for the whole program and runs the text command through it;
 * with none installed, or when it returns false, the finishing step is skipped.
 */
#include <utility>

#include "editor/document/CorvaneData.h"
#include "editor/document/TextProcedure.h"

namespace {

TextProcedure& InstalledTextProcedure() {
    // Constructed on first use, whichever caller comes first.
    static TextProcedure procedure;
    return procedure;
}

}  // namespace

void SetTextProcedure(TextProcedure procedure) {
    InstalledTextProcedure() = std::move(procedure);
}

void CorvaneData::InsertText(bool interactive, const std::string& text,
                             const std::string& layerName) {
    // A copy: the command may install another while it runs.
    const TextProcedure procedure = InstalledTextProcedure();
    if (procedure && procedure(*this, interactive, text, layerName)) {
        FinishWithHint(GrowWorkArea());
    }
}
