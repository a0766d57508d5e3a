/*
 * Turns SIGINT and SIGTERM into a flag to poll: the handler does nothing but one sig_atomic_t
 * store, which a signal handler may do.
 */
#include "app/desktop/stop_signals.h"

#include <csignal>

namespace tessera {
namespace {

volatile std::sig_atomic_t caught = 0;

void noteStopSignal(int) { caught = 1; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalCaught() { return caught != 0; }

}  // namespace tessera
