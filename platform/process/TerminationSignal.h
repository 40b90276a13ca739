#pragma once

// The request to end that the system sends a program (SIGTERM: a logout, a shutdown, kill),
// turned into something the event loop can wait for: a descriptor that becomes readable when
// the request has come. The program then ends in order (what must not be lost is kept, its
// scratch files go). A second request ends the program at once, as without the watch.
#include <system_error>

class TerminationSignal {
public:
    // Catches SIGTERM from now on. False with error when the pipe cannot be made; installing
    // twice keeps the first.
    static bool Install(std::error_code& error);
    // Readable once a request has come; -1 before Install.
    static int Descriptor();
    // Whether a request has come (it stays so).
    static bool Requested();
    // Lets SIGTERM end the program at once again and closes the descriptor (tests).
    static void Uninstall();
};
