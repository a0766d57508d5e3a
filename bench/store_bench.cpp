#include "platform/store/sqlite_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessera {
namespace {

// The shape of one save: 176 entries, mostly progress flags.
StoreEntries realisticSave(std::int32_t turn) {
    StoreEntries save;
    for (int flag = 0; flag < 150; ++flag) save.emplace("flag_" + std::to_string(flag) + "_taken", (flag + turn) % 4 == 0);
    const char* const counters[] = {"lastFrame", "TopCount", "cframe", "bgf", "panelFrame", "pframe",
                                    "ClueCount", "IconCount", "IconCount1", "IconCount2", "ans", "gid"};
    for (const char* counter : counters) save.emplace(counter, std::int32_t{turn % 9});
    save.emplace("timerunss", turn * 1.0);
    save.emplace("score", turn * 7.0);
    save.emplace("timeCnt", 300.0 - turn % 300);
    for (const char* text : {"min", "sec", "pFrame", "sound", "flyer", "icon"}) save.emplace(text, std::to_string(turn % 60));
    save.emplace("array", IntList{24, 5, 1, 8, 11, 19});
    save.emplace("clueArr", TextList{""});
    save.emplace("backArray", IntList{});
    save.emplace("puzzlearry", IntList{});
    save.emplace("arr", IntList{});
    return save;
}

// A directory beside which the store and the probe file live; $TMPDIR picks the disk.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class SaveOnDisk {
public:
    explicit SaveOnDisk(const std::filesystem::path& directory) : store_(directory, "tessera") {}

    void saveTurn(std::int32_t turn) {
        for (auto& [key, value] : realisticSave(turn)) store_.write(key, std::move(value));
        if (!store_.flush()) throw std::runtime_error("flush failed");
    }

private:
    SqliteStore store_;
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

void BM_StoreFlush176Entries(benchmark::State& state) {
    const BenchDirectory directory;
    SaveOnDisk save{directory.path()};
    std::int32_t turn = 0;
    for (auto _ : state) save.saveTurn(++turn);
}
BENCHMARK(BM_StoreFlush176Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Fdatasync4KiB(benchmark::State& state) {
    const BenchDirectory directory;
    SyncProbe probe{directory.path()};
    for (auto _ : state) probe.writeBlock();
}
BENCHMARK(BM_Fdatasync4KiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both in turn on the same disk, so the ratio does not depend on the machine.
void BM_StoreFlushToFdatasyncRatio(benchmark::State& state) {
    const BenchDirectory directory;
    SaveOnDisk save{directory.path()};
    SyncProbe probe{directory.path()};
    double flushSeconds = 0.0;
    double syncSeconds = 0.0;
    std::int32_t turn = 0;
    for (auto _ : state) {
        flushSeconds += secondsOf([&] { save.saveTurn(++turn); });
        syncSeconds += secondsOf([&] { probe.writeBlock(); });
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["flush_us"] = flushSeconds / runs * 1e6;
    state.counters["fdatasync_us"] = syncSeconds / runs * 1e6;
    state.counters["ratio"] = flushSeconds / syncSeconds;
}
BENCHMARK(BM_StoreFlushToFdatasyncRatio)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tessera
