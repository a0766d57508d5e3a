#pragma once

#include <cstdint>
#include <optional>

struct sqlite3;

namespace tessera {

// Keeps zeroed blocks in the write-ahead log ahead of where the next commit
// writes, so that a commit overwrites blocks the file already has: a sync that
// must also record a longer file costs about twice one that need not. Zeros
// after the last frame are what the log holds anyway: SQLite stops reading at
// the first frame whose salt does not match the log's header.
//
// Takes over SQLite's automatic checkpoint to learn how many frames the log
// holds after each commit, and checkpoints at SQLite's usual size.
class WalHeadroom {
public:
    WalHeadroom(sqlite3* connection, std::int64_t pageSize);
    WalHeadroom(const WalHeadroom&) = delete;
    WalHeadroom& operator=(const WalHeadroom&) = delete;
    ~WalHeadroom();

    // Call inside a write transaction, before anything is written: no other
    // connection can add to the log then. logKnown is false when another
    // connection may have committed since this one last did. Zeros only ever
    // go past the file's end, so a wrong count costs time, never a save.
    void make(bool logKnown);

private:
    static int afterCommit(void* self, sqlite3* connection, const char* database, int frames);
    std::int64_t frameOffset(std::int64_t frame) const;

    sqlite3* connection_;
    std::int64_t pageSize_;
    // Frames in the log after this connection's last commit; unknown at first.
    std::optional<std::int64_t> frames_;
};

}  // namespace tessera
