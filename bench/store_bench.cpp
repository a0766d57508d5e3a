#include "platform/store/sqlite_store.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessera {
namespace {

const char* const counterKeys[] = {"lastFrame", "TopCount",  "cframe",     "bgf",        "panelFrame", "pframe",
                                   "ClueCount", "IconCount", "IconCount1", "IconCount2", "ans",        "gid"};
const char* const textKeys[] = {"min", "sec", "pFrame", "sound", "flyer", "icon"};
const char* const listKeys[] = {"backArray", "puzzlearry", "arr"};

std::string flagKey(int flag) { return "flag_" + std::to_string(flag) + "_taken"; }

// The shape of every save: 176 entries, mostly progress flags.
StoreEntries saveShape(bool flagsSet, std::int32_t counter, double seconds, const std::string& text) {
    StoreEntries save;
    for (int flag = 0; flag < 150; ++flag) save.emplace(flagKey(flag), flagsSet);
    for (const char* key : counterKeys) save.emplace(key, counter);
    save.emplace("timerunss", seconds);
    save.emplace("score", seconds * 7.0);
    save.emplace("timeCnt", 300.0 - seconds);
    for (const char* key : textKeys) save.emplace(key, text);
    save.emplace("array", IntList{24, 5, 1, 8, 11, 19});
    save.emplace("clueArr", TextList{""});
    for (const char* key : listKeys) save.emplace(key, IntList{});
    return save;
}

// Between two saves in play: one more flag set, the clock, score, countdown
// and room moved on; the rest as it was.
StoreEntries saveInPlay(std::int32_t turn) {
    StoreEntries save = saveShape(false, 0, turn % 300, std::to_string(turn % 60));
    for (int flag = 0; flag < turn % 150; ++flag) save.insert_or_assign(flagKey(flag), true);
    save.insert_or_assign("lastFrame", std::int32_t{4 + turn % 6});
    return save;
}

// The worst case: every entry differs from the last save.
StoreEntries saveAllChanged(std::int32_t turn) {
    return saveShape(turn % 2 == 1, turn, turn % 300, std::to_string(turn));
}

using SaveMaker = StoreEntries (*)(std::int32_t turn);

// Saves are made before timing starts, so only the store's work is measured.
class SaveOnDisk {
public:
    SaveOnDisk(const std::filesystem::path& directory, SaveMaker makeSave) : store_(directory, "tessera") {
        for (std::int32_t turn = 0; turn < 300; ++turn) saves_.push_back(makeSave(turn));
    }

    // Every entry is written, as a save does; flush then writes them to disk.
    void saveNext() {
        for (const auto& [key, value] : saves_[next_]) store_.write(key, value);
        next_ = (next_ + 1) % saves_.size();
        if (!store_.flush()) throw std::runtime_error("flush failed");
    }

private:
    SqliteStore store_;
    std::vector<StoreEntries> saves_;
    std::size_t next_ = 0;
};

// One 4 KiB block overwritten in place and made durable: the floor for any durable write.
class SyncProbe {
public:
    explicit SyncProbe(const std::filesystem::path& directory)
        : fd_(::open((directory / "sync-probe").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)), block_(4096, 'x') {
        if (fd_ < 0) throw std::runtime_error("cannot create the probe file");
    }
    SyncProbe(const SyncProbe&) = delete;
    SyncProbe& operator=(const SyncProbe&) = delete;
    ~SyncProbe() { ::close(fd_); }

    void writeBlock() {
        if (pwrite(fd_, block_.data(), block_.size(), 0) != static_cast<ssize_t>(block_.size()) || fdatasync(fd_) != 0)
            throw std::runtime_error("probe write failed");
    }

private:
    int fd_;
    std::vector<char> block_;
};

template <class Action>
double secondsOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StoreFlush176Entries(benchmark::State& state, SaveMaker makeSave) {
    const testing_support::TempDir directory;
    SaveOnDisk save{directory.path(), makeSave};
    for (auto _ : state) save.saveNext();
}
BENCHMARK_CAPTURE(BM_StoreFlush176Entries, inPlay, saveInPlay)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StoreFlush176Entries, allChanged, saveAllChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Fdatasync4KiB(benchmark::State& state) {
    const testing_support::TempDir directory;
    SyncProbe probe{directory.path()};
    for (auto _ : state) probe.writeBlock();
}
BENCHMARK(BM_Fdatasync4KiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both in turn on the same disk, so the ratio does not depend on the machine.
void BM_StoreFlushToFdatasyncRatio(benchmark::State& state, SaveMaker makeSave) {
    const testing_support::TempDir directory;
    SaveOnDisk save{directory.path(), makeSave};
    SyncProbe probe{directory.path()};
    double flushSeconds = 0.0;
    double syncSeconds = 0.0;
    for (auto _ : state) {
        flushSeconds += secondsOf([&] { save.saveNext(); });
        syncSeconds += secondsOf([&] { probe.writeBlock(); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["flush_us"] = flushSeconds / runs * 1e6;
    state.counters["fdatasync_us"] = syncSeconds / runs * 1e6;
    state.counters["ratio"] = flushSeconds / syncSeconds;
}
BENCHMARK_CAPTURE(BM_StoreFlushToFdatasyncRatio, inPlay, saveInPlay)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StoreFlushToFdatasyncRatio, allChanged, saveAllChanged)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace tessera
