#pragma once

// The fixture of the tests of the editing commands: a job in a document with a view that notes
// its hints, the main window (records are named from its menu), the headless host and a
// scratch disk and settings store of the test's own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/UndoSwitch.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace edittest {

class HintView : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, void*) override { hints.push_back(hint); }
    std::vector<intptr_t> hints;
};

class EditingTest : public test::HeadlessUiTest {
protected:
    EditingTest() : document(doctest::PlotterFile()) {
        UseInches = false;
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        document.AddView(&view);
        frame.Create("Velto", editor_ids::kMenuMain);
        ui::SetMainWindow(&frame);
        document.SetModifiedFlag(false);
    }
    ~EditingTest() override {
        ui::SetMainWindow(nullptr);
        ClearUndo();
        DisableUndo = false;
        UseInches = false;
        ResetScratchDisk();
    }

    Layer& AddLayer(const std::string& name) {
        return *data.layers.GetAt(data.layers.Add(std::make_unique<Layer>(name, 0u, 0, 0)));
    }
    Layer& LayerAt(int32_t index) { return *data.layers.GetAt(index); }
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
            names.push_back(data.layers.GetAt(i)->Name);
        }
        return names;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : host.messageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Each test starts from the default settings and leaves none behind for the next.
    test::ScopedRegistryDatabase settings;
    test::TempFolder scratch;
    CFrameWnd frame;
    CCorvaneDoc document;
    CorvaneData& data = document.data;
    HintView view;
};

}  // namespace edittest
