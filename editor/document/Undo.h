#pragma once

// Undo: every editing command records, before it changes the job, a record that can put the
// changed part back. The records lie on one stack for the whole run; the Undo command takes the
// top record off, performs it and deletes it. There is no redo and no depth limit. The Edit
// menu's Undo item always names the record on top ("Undo: " and its name), or shows the
// menu's own text while the stack is empty.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/geometry/GMatrix.h"

class CorvaneData;

class Undo {
public:
    // Named after the command: the text of its item in the main window's menu, else its
    // string resource.
    Undo(CorvaneData* data, uint32_t commandId);
    virtual ~Undo() = default;
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

    // Restores the recorded state and updates the document's views.
    virtual void Perform() = 0;

    // The name becomes text without its '&' marks and without anything from the first TAB
    // on: "&Remove Curves\tDelete" gives "Remove Curves".
    void SetName(const std::string& text);
    const std::string& GetName() const { return name; }

    CorvaneData* data;  // not owned
    std::string name;
};

// The drawing view's display, which an undo step keeps: its zoom factor and its work-to-window
// matrix, and the re-application of the zoom afterwards. The shell's view installs itself.
class UndoViewKeeper {
public:
    virtual ~UndoViewKeeper() = default;
    virtual double GetZoomFactor() const = 0;
    virtual GMatrix GetDisplayMatrix() const = 0;
    virtual void SetZoomFactor(double zoom) = 0;
    virtual void SetDisplayMatrix(const GMatrix& matrix) = 0;
    virtual void RecalcScale(double zoom) = 0;
};
void SetUndoViewKeeper(UndoViewKeeper* keeper);

// Takes the record. Learns the scratch disk on first use. With DisableUndo set the record is
// deleted at once; otherwise it goes on top and the menu names it.
void AddUndo(std::unique_ptr<Undo> record);
// Takes the top record off (nothing when there is none), lets the menu name the next one,
// performs the record and deletes it. With keepView the drawing view's zoom and display
// matrix are saved before and put back after, then the zoom is applied again.
void PerformUndo(bool keepView);
// Deletes every record (bottom first, each with its scratch file), removes this editor's
// undo folder and lets the menu show its own text.
void ClearUndo();
// The Edit menu's Undo item (command 57643 in the second pop-up of the main window's menu)
// names the record on top, or shows the text it had at first.
void UpdateUndoMenu();

// The record on top, or none; the number of records.
Undo* TopUndo();
size_t UndoCount();
