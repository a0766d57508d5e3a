#pragma once

namespace tessera {

// The name of a SQLite file system, the default one but for the write-ahead
// log: the frames a commit writes are gathered and handed to the system in
// one write when SQLite syncs the log, or before anything reads or measures
// it. SQLite writes each frame's header and page apart, two system calls a
// page, which cost a save that changes every entry more than its rows.
// Nothing is synced differently, so a save that reports success is still on
// disk and a kill still leaves the previous or the new save.
const char* gatheringVfsName();

}  // namespace tessera
