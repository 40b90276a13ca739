#pragma once

// What came of sending commands to the table, and what the operator chose in the Cancel
// question; the numbers are shared, so a choice passes through as the send's result.
#include <cstdint>

enum class SendResult : int32_t {
    Failed = 0,            // the line is dead, a write failed, or nobody could end a stall
    Sent = 1,              // everything went out
    CancelJob = 2,         // the operator ended the current piece or wait
    CancelProduction = 3,  // the operator ended the whole run
};

enum class CancelChoice : int32_t {
    Continue = 1,
    CancelJob = 2,
    CancelProduction = 3,
};
