#pragma once

// Undo records that keep their state in a scratch file of this editor's undo folder, written
// in the undo form of the job document stream: one curve (UndoCurve) or the whole job
// (UndoAll). A scratch file that cannot be made or written stops the command before it
// changes anything (message 1144); one that cannot be read back, or is damaged, changes
// nothing when performed (message 1145). With DisableUndo set no file is written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/document/Undo.h"

class CArchive;

class UndoArchive : public Undo {
public:
    // Removes the scratch file.
    ~UndoArchive() override;

    // The scratch file's name in the undo folder ("File_<n>.undo") and its full path; empty
    // while the record carries no file.
    std::string fileName;
    std::filesystem::path filePath;

protected:
    UndoArchive(CorvaneData* data, uint32_t commandId);

    // Writes the record's state through an archive bound to the document, in the undo form,
    // to the file of the number of records on the stack. When the file cannot be made or
    // written: message 1144, the file removed and CUserException thrown, so that the command
    // stops before it changes anything.
    void WriteState(const std::function<void(CArchive&)>& write);
    // Reads the state back and removes the file. read returns why the state is unusable, or
    // nothing when it was read. False, after message 1145, when the file cannot be opened or
    // read returned a reason; false without a message when the record carries no file.
    bool ReadState(const std::function<std::string(CArchive&)>& read);
};

// One curve as it was, found again by its number.
class UndoCurve : public UndoArchive {
public:
    UndoCurve(CorvaneData* data, uint32_t commandId, uint32_t curveNo);
    // The curve of that number, in whichever layer, gets back its type, closed flag and
    // points; a curve that no longer exists is left alone.
    void Perform() override;

    uint32_t curveNo;
};

// The whole job as it was. With chain set, performing it also performs the record below.
class UndoAll : public UndoArchive {
public:
    UndoAll(CorvaneData* data, uint32_t commandId);
    // The stored job replaces the layers and the work area, each curve with its number and
    // selection; then the chained record, when there is one.
    void Perform() override;

    uint8_t chain = 0;
};
