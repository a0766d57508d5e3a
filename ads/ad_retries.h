#pragma once

#include "platform/ads/ad_kind.h"
#include "platform/clock.h"

#include <array>
#include <cstdint>
#include <functional>

namespace tessera {

// Paces the requests that failures call for, one kind of ad apart from the
// others: at most one request of a kind is out at a time, the first retry
// after a failure goes at once and each later one waits twice as long as the
// last (5 s up to 5 min) until an ad of the kind arrives. A retry asked for
// while one is waiting or a request is out is dropped: the one under way will do.
class AdRetries {
public:
    static constexpr std::int64_t firstWaitMs = 5000;
    static constexpr std::int64_t longestWaitMs = 300000;

    explicit AdRetries(Clock& clock) : clock_(clock) {}
    ~AdRetries();
    AdRetries(const AdRetries&) = delete;
    AdRetries& operator=(const AdRetries&) = delete;

    // The service took a request of the kind; it will answer.
    void sent(AdKind kind) { pace(kind).outstanding = true; }
    // The request of the kind will not be answered (a banner destroyed).
    void withdrawn(AdKind kind) { pace(kind).outstanding = false; }
    void received(AdKind kind);
    void failed(AdKind kind);

    // Runs `request` now, once its wait is over, or not at all (see above).
    void retry(AdKind kind, std::function<void()> request);

    // How long the retry after `failures` failures in a row waits.
    static std::int64_t waitAfter(int failures);
    bool waiting(AdKind kind) const { return paces_[indexOf(kind)].wait.running(); }

private:
    struct Pace {
        bool outstanding = false;
        int failures = 0;
        TimerHandle wait;
    };
    Pace& pace(AdKind kind) { return paces_[indexOf(kind)]; }

    Clock& clock_;
    std::array<Pace, adKindCount> paces_{};
};

}  // namespace tessera
