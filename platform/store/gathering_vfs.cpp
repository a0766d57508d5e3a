/*
 * Wraps SQLite's default file system so that adjoining writes to a write-ahead log collect in
 * memory. openFile() wraps log files only; other files go straight to the base. writeLog() appends
 * to the buffer, and handOver() empties it before any read, truncate, sync, size query, file
 * control or close reaches the base file. A failed write therefore shows up in whichever of these
 * calls, or later write, triggered the handover.
 */
#include "platform/store/gathering_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <string>

namespace tessera {
namespace {

constexpr const char* vfsName = "tessera-gathering";
// Past this, what is gathered goes to the system before more is taken.
constexpr std::size_t mostGathered = 1024 * 1024;
constexpr std::size_t writePiece = 64 * 1024;

sqlite3_vfs* baseVfs = nullptr;

// A log file: the base file system's file lives just after it, in the memory SQLite gives.
struct GatheringFile {
    // Must stay the first member: SQLite holds a pointer to this part, and gathering() casts it
    // back to the whole.
    sqlite3_file file;
    sqlite3_file* base;
    std::string gathered;
    // File offset of the first gathered byte. It goes stale once the buffer is handed over, and
    // writeLog() sets it anew when the next write starts elsewhere.
    sqlite3_int64 gatheredFrom = 0;
};

// Rounds up to a multiple of 16 to keep the base file's structure aligned: a size of 56 would give
// 64.
constexpr std::size_t baseOffset = (sizeof(GatheringFile) + 15) / 16 * 16;

GatheringFile& gathering(sqlite3_file* file) { return *reinterpret_cast<GatheringFile*>(file); }

// In pieces SQLite's own file system takes whole: it writes at most 128 KiB at a time.
int handOver(GatheringFile& log) {
    int result = SQLITE_OK;
    // 150000 gathered bytes go out as 65536, 65536 and 18928, each at its own offset; the first
    // failure ends the loop.
    for (std::size_t done = 0; done < log.gathered.size() && result == SQLITE_OK; done += writePiece) {
        const std::size_t amount = std::min(writePiece, log.gathered.size() - done);
        result = log.base->pMethods->xWrite(log.base, log.gathered.data() + done, static_cast<int>(amount),
                                            log.gatheredFrom + static_cast<sqlite3_int64>(done));
    }
    // Emptied after a failure too: the caller gets the error, and the bytes are not tried again.
    log.gathered.clear();
    return result;
}

// The base file is closed and the buffer destroyed even when the last handover fails; that write
// error then takes precedence over the result of closing.
int closeLog(sqlite3_file* file) {
    GatheringFile& log = gathering(file);
    const int written = handOver(log);
    const int closed = log.base->pMethods->xClose(log.base);
    log.~GatheringFile();
    return written != SQLITE_OK ? written : closed;
}

int readLog(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
    GatheringFile& log = gathering(file);
    if (const int result = handOver(log); result != SQLITE_OK) return result;
    return log.base->pMethods->xRead(log.base, into, amount, offset);
}

int writeLog(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    GatheringFile& log = gathering(file);
    // After 32 bytes at offset 0, a write at 32 follows on, and 24 bytes later so does one at 56.
    // A write anywhere else, such as back at 0, starts a new run.
    const bool follows = offset == log.gatheredFrom + static_cast<sqlite3_int64>(log.gathered.size());
    // The limit is tested before appending, so a single write larger than it is still gathered
    // whole.
    if (!follows || log.gathered.size() + static_cast<std::size_t>(amount) > mostGathered) {
        if (const int result = handOver(log); result != SQLITE_OK) return result;
        log.gatheredFrom = offset;
    }
    log.gathered.append(static_cast<const char*>(from), static_cast<std::size_t>(amount));
    return SQLITE_OK;
}

int truncateLog(sqlite3_file* file, sqlite3_int64 size) {
    GatheringFile& log = gathering(file);
    if (const int result = handOver(log); result != SQLITE_OK) return result;
    return log.base->pMethods->xTruncate(log.base, size);
}

int syncLog(sqlite3_file* file, int flags) {
    GatheringFile& log = gathering(file);
    if (const int result = handOver(log); result != SQLITE_OK) return result;
    return log.base->pMethods->xSync(log.base, flags);
}

// Without the handover the base would report a size that leaves out the gathered bytes.
int logSize(sqlite3_file* file, sqlite3_int64* size) {
    GatheringFile& log = gathering(file);
    if (const int result = handOver(log); result != SQLITE_OK) return result;
    return log.base->pMethods->xFileSize(log.base, size);
}

// Locks do not depend on the file's contents, so the buffer can stay as it is.
int lockLog(sqlite3_file* file, int level) { return gathering(file).base->pMethods->xLock(gathering(file).base, level); }

int unlockLog(sqlite3_file* file, int level) {
    return gathering(file).base->pMethods->xUnlock(gathering(file).base, level);
}

int logReserved(sqlite3_file* file, int* reserved) {
    return gathering(file).base->pMethods->xCheckReservedLock(gathering(file).base, reserved);
}

int controlLog(sqlite3_file* file, int operation, void* argument) {
    GatheringFile& log = gathering(file);
    if (const int result = handOver(log); result != SQLITE_OK) return result;
    return log.base->pMethods->xFileControl(log.base, operation, argument);
}

int logSectorSize(sqlite3_file* file) { return gathering(file).base->pMethods->xSectorSize(gathering(file).base); }

int logCharacteristics(sqlite3_file* file) {
    return gathering(file).base->pMethods->xDeviceCharacteristics(gathering(file).base);
}

const sqlite3_io_methods logMethods = {
    .iVersion = 1,
    .xClose = closeLog,
    .xRead = readLog,
    .xWrite = writeLog,
    .xTruncate = truncateLog,
    .xSync = syncLog,
    .xFileSize = logSize,
    .xLock = lockLog,
    .xUnlock = unlockLog,
    .xCheckReservedLock = logReserved,
    .xFileControl = controlLog,
    .xSectorSize = logSectorSize,
    .xDeviceCharacteristics = logCharacteristics,
    // A log is never mapped or shared: those belong to the database file.
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

// Any other file is the base file system's own, in the same memory.
int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) == 0) return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    // SQLite supplies raw memory, so the object is constructed in place and later destroyed by
    // hand, here on failure or in closeLog().
    auto* const log = new (file) GatheringFile{};
    log->file.pMethods = nullptr;
    log->base = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + baseOffset);
    log->base->pMethods = nullptr;
    const int result = baseVfs->xOpen(baseVfs, name, log->base, flags, outFlags);
    if (result != SQLITE_OK) {
        // A failed open may still have set the base methods, and SQLite's rule is that such a file
        // must be closed.
        if (log->base->pMethods != nullptr) log->base->pMethods->xClose(log->base);
        log->~GatheringFile();
        // Null methods tell SQLite not to call xClose on the object just destroyed.
        file->pMethods = nullptr;
        return result;
    }
    log->file.pMethods = &logMethods;
    return SQLITE_OK;
}

sqlite3_vfs* registerGatheringVfs() {
    baseVfs = sqlite3_vfs_find(nullptr);
    // The base file system's other calls do not look at the file system they are given.
    static sqlite3_vfs vfs = *baseVfs;
    vfs.pNext = nullptr;
    vfs.zName = vfsName;
    // SQLite allocates this many bytes per file, so it must hold the wrapper and the base file
    // behind it.
    vfs.szOsFile = static_cast<int>(baseOffset) + baseVfs->szOsFile;
    vfs.xOpen = openFile;
    // The 0 leaves the default file system in place; only connections that ask for this one by
    // name use it.
    sqlite3_vfs_register(&vfs, 0);
    return &vfs;
}

}  // namespace

const char* gatheringVfsName() {
    // A static local, so registration happens once, on the first call, even with several threads.
    static const sqlite3_vfs* const vfs = registerGatheringVfs();
    return vfs->zName;
}

}  // namespace tessera
