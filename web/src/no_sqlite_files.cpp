// The page keeps no SQLite files; the play-script subject that reads one off
// the disk is only ever given a file store by the desktop's headless runner.
#include "platform/store/sqlite_store.h"

namespace tessera {

std::optional<StoreEntries> SqliteStore::readDisk() const { return std::nullopt; }

}  // namespace tessera
