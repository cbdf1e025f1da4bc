#pragma once
// Runs a check in a child process, for what could hang or must run as another user: a fault
// that blocks (a FIFO opened for reading) shows as a failed test instead of a test that never
// ends. Call it before the test starts threads of its own.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace engine::testing {

// The child's exit status (the check's result), or -1 when it did not end within the time
// (it is killed then) or died of a signal.
inline int Forked(const std::function<int()>& check,
                  std::chrono::seconds within = std::chrono::seconds(60)) {
    const pid_t child = ::fork();
    if (child == 0) _exit(check());
    if (child < 0) return -1;
    const auto until = std::chrono::steady_clock::now() + within;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine::testing
