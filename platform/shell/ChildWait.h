#pragma once

// Waiting for a program this one started, as a person expects of a desktop program: its
// windows go on painting while the other program runs, and what is typed or clicked in them
// meanwhile is dropped, not run once the wait is over.
#include <cstdint>

class ChildProcess;
class CWnd;

// Waits until the started child has ended and returns its exit code (ChildProcess::wait).
// Where a person sees the windows the event loop runs meanwhile, with the window given (the
// main window when none) disabled as under a modal dialog and enabled again afterwards;
// elsewhere the call simply blocks.
int32_t WaitForChildWithWindowsPainted(ChildProcess& child, CWnd* closedToInput = nullptr);
