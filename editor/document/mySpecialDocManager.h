#pragma once

// The job editor's document manager: one document type, two file types. Its file dialog for
// Open, Save As and Merge offers job documents (".Vtj") and job templates (".prm"), starts in
// the jobs folder and records which type the user picked in the job's template flag.
#include <cstdint>
#include <string>

#include "platform/ui/CDocManager.h"

class CorvaneData;

class mySpecialDocManager : public CDocManager {
public:
    mySpecialDocManager();

    // The dialog, titled with string titleId. Save: the proposed name is shown without its
    // extension, a name chosen without one gets ".prm" or ".Vtj" by the type picked, and an
    // existing file is replaced only after Yes (No shows the dialog again). The folder the
    // user ends in becomes the jobs folder.
    bool DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags,
                          bool openFileDialog) override;

    // The job whose template flag the dialog sets; none until start-up hands it over.
    CorvaneData* data = nullptr;
};
