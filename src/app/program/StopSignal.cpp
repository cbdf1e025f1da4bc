#include "app/program/StopSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t raised = 0;

void OnSignal(int) {
    raised = 1;
}

}  // namespace

void StopSignal::Install() {
    raised = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler gives way to the default after the first signal.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignal::Raised() {
    return raised != 0;
}
