#pragma once
// Ctrl-C and SIGTERM end a run the way closing the window does: the loop stops at the end of its
// frame and the game's quit runs, so what the quit saves is kept. A second signal ends the
// process at once, for a quit that hangs.

class StopSignal {
public:
    // For SIGINT and SIGTERM, replacing whatever handled them (SDL's own included); a new run
    // starts with no signal taken.
    static void Install();
    static bool Raised();
};
