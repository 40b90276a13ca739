#pragma once

// What the run shows the operator while it waits on the table: the progress window's Cancel
// button, the Cancel question behind it, and the sound that says nothing reaches the table.
// The link to the table and the engine's waits poll it; the progress window of the run
// provides it.
#include "production/core/SendResult.h"

class Statistic;

class CancelPanel {
public:
    virtual ~CancelPanel() = default;
    // Whether someone can press Cancel (a window on a display). When nobody can, a wait that
    // makes no progress ends on its own after a while.
    virtual bool IsAttended() const = 0;
    // Whether Cancel was pressed since the last look; handles waiting window messages first.
    virtual bool CheckCancelButton() = 0;
    // Asks the operator how to go on (without Cancel Job when hideCancelJob is set); the
    // statistics clocks count idle time while the question is open.
    virtual CancelChoice AskCancel(bool hideCancelJob, Statistic* statistics) = 0;
    // Nothing at all went out in one attempt: plays "NoConnection.wav" of the program folder
    // without waiting for it.
    virtual void NoConnection() = 0;
};
