/*
 * Times one round through an EventQueue: posting a small closure, then calling deliver on the same
 * thread.
 */
#include "platform/event_queue.h"

#include <benchmark/benchmark.h>

static void BM_EventQueuePostDeliver(benchmark::State& state) {
    tessera::EventQueue queue;
    int seen = 0;
    for (auto _ : state) {
        queue.post([&] { ++seen; });
        queue.deliver();
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_EventQueuePostDeliver);
