#pragma once

// Waiting for the table's answer: the receive queue is emptied, a query goes out (the
// position query unless another is given), and the bytes that come back are taken up to a
// carriage return or a line feed. Any such line is an answer. The wait has no time limit while
// someone can press Cancel in the progress window; then the Cancel question decides. When
// nobody can, it ends after the link's stall limit without an answer growing; a dead line ends
// it at once.
#include <cstdint>
#include <string>

class GSerialPort;
class ProgressCancelPanel;
class Statistic;

// An answer line keeps at most this many bytes; a table that sends more without a line end
// does not make it grow further.
inline constexpr size_t kMaxAnswerLength = 256;

// Returns 1 when answered (at once when the link writes to a file or is fake, or the query is
// empty), 2 or 3 when the operator chose Cancel Job or Cancel Production (with SHIFT held down
// the wait then counts as answered), the send's result when the query could not be sent
// (unless SHIFT is held down), 0 when the line is dead or the wait ran out of time. text: none
// for the position query; else the query, replaced by the answer line (without its end) when
// answered. progress may be none.
int32_t WaitForPlotter(GSerialPort& link, ProgressCancelPanel* progress, bool hideCancelJob,
                       Statistic* statistics, std::string* text);
