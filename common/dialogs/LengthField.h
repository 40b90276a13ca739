#pragma once

// Length fields of dialogs: a length in micrometres, shown and typed in the user's unit
// (millimetres or inches, see Units.h), with an optional "mm" or "in" that overrides it.
#include <cstdint>

class CWnd;
class CDataExchange;

// Reads the length typed into the window. False for a text that is not a length; out is
// then left as it was.
bool ParseLength(CWnd* window, int32_t& out);

// Shows the length with its unit; the value −1 leaves the window as it is.
void SetLengthText(CWnd* window, int32_t um);

// Exchanges a length field: loading shows the length with all of it selected; saving reads it,
// and a text that is not a length shows "Invalid Coordinate format" and keeps the dialog open
// with the field active.
void DDX_Length(CDataExchange* dx, int32_t controlId, int32_t& um);
