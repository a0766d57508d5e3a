#include "platform/store/wal_headroom.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace tessera {
namespace {

constexpr std::int64_t walHeaderBytes = 32;
constexpr std::int64_t frameHeaderBytes = 24;
// SQLite's own automatic checkpoint size, in frames.
constexpr int checkpointFrames = 1000;
// Room for a save that rewrites every entry of a full game, with margin.
constexpr std::int64_t headroomFrames = 64;

constexpr std::array<char, 64 * 1024> zeros{};

sqlite3_file* logFile(sqlite3* connection) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_JOURNAL_POINTER, &file) != SQLITE_OK) return nullptr;
    return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

// A failed write leaves zeros or nothing past the last frame: the log stays
// whole and the commit after it says whether the disk takes writes.
void appendZeros(sqlite3_file* file, std::int64_t from, std::int64_t to) {
    while (from < to) {
        const auto amount = static_cast<int>(std::min<std::int64_t>(to - from, zeros.size()));
        if (file->pMethods->xWrite(file, zeros.data(), amount, from) != SQLITE_OK) return;
        from += amount;
    }
}

}  // namespace

WalHeadroom::WalHeadroom(sqlite3* connection, std::int64_t pageSize) : connection_(connection), pageSize_(pageSize) {
    sqlite3_wal_hook(connection_, &WalHeadroom::afterCommit, this);
}

WalHeadroom::~WalHeadroom() { sqlite3_wal_hook(connection_, nullptr, nullptr); }

std::int64_t WalHeadroom::frameOffset(std::int64_t frame) const {
    return walHeaderBytes + frame * (frameHeaderBytes + pageSize_);
}

void WalHeadroom::make(bool logKnown) {
    sqlite3_file* const file = logFile(connection_);
    sqlite3_int64 size = 0;
    if (file == nullptr || file->pMethods->xFileSize(file, &size) != SQLITE_OK) return;
    // Without a count of its frames, the log may run to its last byte.
    const std::int64_t writesFrom = logKnown && frames_ ? frameOffset(*frames_) : size;
    const std::int64_t headroom = headroomFrames * (frameHeaderBytes + pageSize_);
    const std::int64_t needed = std::max(writesFrom, walHeaderBytes) + headroom;
    // Doubling keeps growths few over a long session, up to what the log
    // holds when a checkpoint starts it again.
    const std::int64_t grown = std::min<std::int64_t>(2 * size, frameOffset(checkpointFrames + 2 * headroomFrames));
    if (size < needed) appendZeros(file, size, std::max(needed + headroom, grown));
}

// Runs after each commit of this connection, once the commit is on disk; a
// checkpoint that fails leaves the commit as it is, so it is not reported.
int WalHeadroom::afterCommit(void* self, sqlite3* connection, const char* database, int frames) {
    auto& headroom = *static_cast<WalHeadroom*>(self);
    headroom.frames_ = frames;
    if (frames >= checkpointFrames) {
        int logFrames = 0;
        int copiedFrames = 0;
        const int result =
            sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        // Once every frame is copied, the next commit starts the log again from its beginning.
        if (result == SQLITE_OK && copiedFrames == logFrames) headroom.frames_ = 0;
    }
    return SQLITE_OK;
}

}  // namespace tessera
