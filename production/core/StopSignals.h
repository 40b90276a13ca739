#pragma once

// The end of a run that the system asks for: SIGTERM, SIGINT or SIGHUP. The first one only
// notes the request, so that the run ends as the operator's Cancel Production ends it (the
// closing commands go out, the job file is kept, the port lock freed), whatever window is open;
// a second one ends the program at once.
#include <cstdint>

// Installs the handlers; the program calls it once at its start, after its host. The host's
// event loop then hears a request too, and ends every dialog and message box open or opened
// afterwards as Cancel, since nobody will answer them.
void InstallStopSignals();
// The signal that asked the run to stop; 0 while none did.
int32_t StopSignal();
// Notes a stop as the handler does (tests, which must not signal the test program itself).
void RequestStop(int32_t signal);
// Forgets a request (the next run of a test starts afresh).
void ClearStopRequest();
