/*
 * Keeps a failure count, an outstanding flag and a timer for each kind of ad; failed() raises the
 * count, retry() turns it into a wait, and received() resets all three.
 */
#include "ads/ad_retries.h"

#include <algorithm>

namespace tessera {

AdRetries::~AdRetries() {
    for (Pace& each : paces_) each.wait.stop();
}

void AdRetries::received(AdKind kind) {
    Pace& p = pace(kind);
    p.outstanding = false;
    p.failures = 0;
    p.wait.stop();
}

void AdRetries::failed(AdKind kind) {
    Pace& p = pace(kind);
    p.outstanding = false;
    ++p.failures;
}

std::int64_t AdRetries::waitAfter(int failures) {
    if (failures <= 1) return 0;
    std::int64_t wait = firstWaitMs;
    // Three failures give 10000 ms; eight reach 320000, cut to 300000. Stopping there keeps large
    // counts from overflowing.
    for (int n = 2; n < failures && wait < longestWaitMs; ++n) wait *= 2;
    return std::min(wait, longestWaitMs);
}

void AdRetries::retry(AdKind kind, std::function<void()> request) {
    Pace& p = pace(kind);
    if (p.outstanding || p.wait.running()) return;
    const std::int64_t wait = waitAfter(p.failures);
    if (wait == 0) {
        request();
        return;
    }
    p.wait = clock_.after(wait, std::move(request));
}

}  // namespace tessera
