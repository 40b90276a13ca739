#pragma once

// The target-layer drop-down of the tool dialogs: every layer of the job, sorted, each entry
// carrying its layer index; the entry whose name begins with the proposed text (without
// regard to case) is chosen, otherwise the text itself stands in the field, so that by default
// the results go to a new layer of that name.
#include <cstdint>
#include <string>

class CDialog;
class CorvaneData;

// Fills the list and sets the dialog's caption and name to string textId.
void FillLayerChoice(CDialog& dialog, const CorvaneData& data, int32_t comboId, uint32_t textId,
                     std::string& name);
// After the values were shown: chooses the entry, or puts the text in the field.
void ProposeLayer(CDialog& dialog, int32_t comboId, const std::string& name);
