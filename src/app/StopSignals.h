#pragma once

#include <csignal>

namespace app {

// Catches SIGINT and SIGTERM while alive, so that a headless run asked to stop ends after the frame it
// is in, with its store flushed and its summary printed, instead of dying mid-frame. The handler only
// notes the signal; it goes back to the default as it runs, so a second signal ends the program at
// once. One at a time; main thread only.
class StopSignals {
public:
    StopSignals();
    // Puts back the handlers that were there.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal caught, 0 while none.
    int caught() const;
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);
    // The exit code that tells the shell the program was ended by `signal`: 128 + its number.
    static int ExitCode(int signal) { return 128 + signal; }

private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
};

}  // namespace app
