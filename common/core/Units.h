#pragma once

// The user's length unit (millimetres or inches) and conversions between it and micrometres.
#include <cstdint>
#include <string>

// Process-wide unit flag: false millimetres, true inches. Read by every conversion at call time.
extern bool UseInches;

double ToUserUnits(int32_t um);
int32_t FromUserUnits(double value);  // truncates toward zero
double FromUserUnitsExact(double value);

// "%7.3f" millimetres or "%8.4f" inches, with " mm" / " in" when withUnit is set. It takes
// 64 bits so that the distance between two coordinates is shown as it is.
std::string FormatLength(int64_t um, bool withUnit);

// Parses a length typed by the user (at most the first 18 characters are read).
// Returns false for an invalid text; an empty or all-blank text gives 0 and true.
bool ParseLengthText(const std::string& text, int32_t& out);

// The rounded lower work-area limit after an import extended the work area below zero.
int32_t RoundWorkAreaLimit(int32_t um);
