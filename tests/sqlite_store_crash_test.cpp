/*
 * Checks that saved data survives when the writing process is killed without warning. A forked
 * child opens the store, writes and flushes, and sends one byte through a pipe once its first save
 * is done. The parent waits for that byte, kills the child, and then opens the same directory to
 * compare what is left. One test kills an idle child after a single flush; the other kills at a
 * random moment in an endless run of flushes and must find one complete save.
 */
#include "platform/store/sqlite_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace tessera {
namespace {

using store_test::contentsOf;
using store_test::sameEntries;
using store_test::TempDir;
using store_test::writeAll;

// A child process that runs `work` against the store and reports on a pipe
// when the parent may kill it; the parent kills it with SIGKILL.
class StoreChild {
public:
    // The child never returns from this constructor: it ends through _exit, which skips
    // destructors, so its copy of the temporary directory object cannot delete the files the
    // parent still needs.
    explicit StoreChild(const std::function<void(int readyPipe)>& work) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // Dies with the test run even if the run itself is killed.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, no death signal would ever come; a
            // changed parent id reveals that.
            if (getppid() != parent) _exit(3);
            close(ends[0]);
            work(ends[1]);
            _exit(0);
        }
        // With its own write end closed, the parent reads end of file if the child exits without
        // reporting, instead of waiting forever.
        close(ends[1]);
        ready_ = ends[0];
    }
    StoreChild(const StoreChild&) = delete;
    StoreChild& operator=(const StoreChild&) = delete;
    ~StoreChild() { close(ready_); }

    bool waitUntilReady() const {
        char byte = 0;
        return read(ready_, &byte, 1) == 1 && byte == 'y';
    }

    void kill() const {
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that its file locks are released before the
        // store is opened again.
        waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
};

void signalReady(int readyPipe, bool ok) {
    const char byte = ok ? 'y' : 'n';
    if (write(readyPipe, &byte, 1) != 1) _exit(2);
}

TEST(SqliteStoreCrash, AKillRightAfterAFlushReturnsKeepsTheData) {
    const TempDir dir;
    StoreChild child{[&](int readyPipe) {
        SqliteStore store{dir.path(), "tessera"};
        writeAll(store, store_test::everyKind());
        signalReady(readyPipe, store.flush().ok());
        // Keeps the store open until the kill, so that closing it cannot help to save the data.
        pause();
    }};
    ASSERT_TRUE(child.waitUntilReady());
    child.kill();
    EXPECT_TRUE(sameEntries(contentsOf(SqliteStore{dir.path(), "tessera"}), store_test::everyKind()));
}

// Two whole saves that differ in every entry; `generation` tells which one.
StoreEntries saveNumber(std::int32_t generation) {
    const bool odd = generation % 2 == 1;
    StoreEntries entries{{"generation", generation}};
    // Every flag changes between neighbouring generations: flag0 is true in generation 1 and false
    // in 2. A mixture of two neighbouring saves therefore matches neither.
    for (int i = 0; i < 150; ++i) entries.emplace("flag" + std::to_string(i), odd == (i % 3 == 0));
    entries.emplace("timerunss", static_cast<double>(generation) * 1.5);
    entries.emplace("min", std::to_string(generation / 60));
    entries.emplace("array", odd ? IntList{24, 5, 1} : IntList{});
    entries.emplace("clueArr", odd ? TextList{""} : TextList{"a", "b"});
    return entries;
}

TEST(SqliteStoreCrash, AKillDuringRepeatedFlushesLeavesOneWholeSave) {
    const TempDir dir;
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, with which the same delays can be produced again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random{seed};
    std::uniform_int_distribution<int> delayUs{0, 20000};

    for (int round = 0; round < 12; ++round) {
        StoreChild child{[&](int readyPipe) {
            SqliteStore store{dir.path(), "tessera"};
            for (std::int32_t generation = 0;; ++generation) {
                writeAll(store, saveNumber(generation));
                const bool ok = store.flush().ok();
                // Just the first flush is reported, so at least one whole save exists before the
                // kill can come.
                if (generation == 0) signalReady(readyPipe, ok);
            }
        }};
        ASSERT_TRUE(child.waitUntilReady());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        child.kill();

        const SqliteStore reopened{dir.path(), "tessera"};
        const auto generation = reopened.read("generation");
        ASSERT_TRUE(generation.has_value()) << "round " << round;
        // The stored generation tells which save to expect, and all other entries must belong to
        // it.
        EXPECT_TRUE(sameEntries(contentsOf(reopened), saveNumber(std::get<std::int32_t>(*generation))))
            << "round " << round;
    }
}

}  // namespace
}  // namespace tessera
