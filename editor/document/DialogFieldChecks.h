#pragma once

// Range checks that the editing dialogs share, run while a dialog is read (after the field's
// DDX call), with the framework's range message on the field.
#include <cstdint>

class CDataExchange;

// An extent added to origin must stay a coordinate: extent within [INT32_MIN − origin,
// INT32_MAX − origin].
void DDV_ExtentFrom(CDataExchange* dx, int32_t origin, int32_t extent);

// a − b, held to the int32 range.
int32_t ClampedDifference(int32_t a, int32_t b);
