/*
 * Checks the SQLite-backed store through real files in temporary directories. Writes stay in
 * memory until flush puts the whole set on disk, so the tests judge a save by opening a second
 * store on the same directory and comparing its entries. A plain SQLite connection and direct byte
 * edits play the part of outside damage, locks and foreign data. The tests for bad files expect
 * the store to start empty and keep the old file aside, while those for failed writes expect the
 * earlier save to stay whole.
 */
#include "platform/store/sqlite_store.h"
#include "platform/store/stored_cell.h"
#include "platform/store/user_data_dir.h"

#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <random>

namespace tessera {
namespace {

using store_test::contentsOf;
using store_test::everyKind;
using store_test::fileBytes;
using store_test::sameEntries;
using store_test::TempDir;
using store_test::writeAll;
using store_test::writeBytes;
using Path = std::filesystem::path;

// A plain SQLite connection, standing for anything else that touches the file.
class RawConnection {
public:
    explicit RawConnection(const Path& file) { sqlite3_open(file.c_str(), &connection_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { sqlite3_close(connection_); }

    void run(const std::string& sql) {
        char* error = nullptr;
        // A failing statement marks the test as failed but does not end it. SQLite allocates the
        // message, so it has to be released with sqlite3_free.
        if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
            sqlite3_free(error);
        }
    }

    // Returns the first column of the first row, or an empty text if there is no row. The text is
    // copied before finalize, which ends the life of SQLite's pointer.
    std::string text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr);
        std::string first;
        if (sqlite3_step(statement) == SQLITE_ROW)
            first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return first;
    }

    // Stores a row whose checksum is right, so only decoding can refuse it.
    void storeRow(const std::string& key, int kind, const std::string& blob) {
        const StoredRow row{kind, StoredCell{StoredCell::Type::blob, 0, 0.0, blob}};
        sqlite3_stmt* statement = nullptr;
        // Replaces any row with the same key, so a case can spoil an entry that the store saved
        // earlier.
        sqlite3_prepare_v2(connection_, "REPLACE INTO entries VALUES (?1, ?2, ?3, ?4)", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, kind);
        // The length is passed explicitly because the blob may contain zero bytes.
        sqlite3_bind_blob(statement, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 4, rowChecksum(key, row));
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(connection_);
        sqlite3_finalize(statement);
    }

private:
    sqlite3* connection_ = nullptr;
};

class SqliteStoreFile : public ::testing::Test {
public:
    // These members are public because the tables of bad files below call them from outside the
    // class.
    Path db() const { return dir_.path() / "tessera.db"; }
    SqliteStore open() const { return SqliteStore{dir_.path(), "tessera"}; }

    void saveEveryKind() const {
        // The store closes when this method ends, and with it the log goes away; later steps can
        // then edit the database file alone or put something else in the log's place.
        auto store = open();
        writeAll(store, everyKind());
        ASSERT_TRUE(store.flush());
    }

    std::vector<Path> keptFiles() const {
        std::vector<Path> kept;
        for (const auto& item : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = item.path().filename().string();
            // A file set aside may have its log and index beside it; leaving those out counts each
            // database once.
            if (name.starts_with("tessera.db.bad-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                kept.push_back(item.path());
        }
        return kept;
    }

    TempDir dir_;
};

TEST_F(SqliteStoreFile, EveryKindComesBackFromDiskWithItsKindAndBits) {
    saveEveryKind();
    EXPECT_TRUE(sameEntries(contentsOf(open()), everyKind()));
}

TEST_F(SqliteStoreFile, WritesReachTheDiskOnlyWithAFlush) {
    {
        auto store = open();
        store.write("lastFrame", std::int32_t{5});
    }
    // Closing the store does not save. The database file exists all the same, because opening
    // creates it.
    EXPECT_FALSE(open().holdsData());
    EXPECT_TRUE(std::filesystem::exists(db()));
}

TEST_F(SqliteStoreFile, HoldsDataAcrossAReopenUntilCleared) {
    saveEveryKind();
    {
        auto reopened = open();
        EXPECT_TRUE(reopened.holdsData());
        // Clearing reaches the disk without a flush, as the next open shows.
        ASSERT_TRUE(reopened.clear());
    }
    EXPECT_FALSE(open().holdsData());
}

TEST_F(SqliteStoreFile, AFlushWritesTheWholeSetAndDropsRowsItNoLongerHolds) {
    // This store is opened while the file is still empty and never sees the rows that the second
    // store saves. Its flush must remove them, since it writes its own set and does not merge.
    auto first = open();
    saveEveryKind();
    first.write("lastFrame", std::int32_t{9});
    ASSERT_TRUE(first.flush());
    EXPECT_TRUE(sameEntries(contentsOf(open()), StoreEntries{{"lastFrame", std::int32_t{9}}}));
}

// Pairs that loose equality would take as unchanged, so a flush that writes
// only what changed could skip them.
TEST_F(SqliteStoreFile, EachFlushWritesEveryChangeSinceTheLastOne) {
    using namespace std::string_literals;
    // Each pair differs in kind, in bits or in structure, though a loose comparison could miss it:
    // 0.0 equals -0.0 as a number, the text with a trailing zero byte has length 2, and both text
    // lists join to the same letters.
    const std::pair<StoreValue, StoreValue> changes[] = {
        {0.0, -0.0},
        {std::int32_t{1}, 1.0},
        {std::int32_t{1}, true},
        {IntList{}, TextList{}},
        {"a"s, "a\0"s},
        {TextList{"ab"}, TextList{"a", "b"}},
    };
    StoreEntries before;
    StoreEntries after;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        before.emplace("change" + std::to_string(i), changes[i].first);
        after.emplace("change" + std::to_string(i), changes[i].second);
    }
    auto store = open();
    writeAll(store, before);
    ASSERT_TRUE(store.flush());
    writeAll(store, after);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(sameEntries(contentsOf(open()), after));
}

// Saves change a few rows in place or, when most changed, write the table
// anew, many rows to a statement; each count here splits another way.
TEST_F(SqliteStoreFile, SavesChangingAnyShareOfManyEntriesKeepEveryOne) {
    constexpr int entryCount = 200;
    const auto key = [](int entry) { return "entry" + std::to_string(entry); };
    StoreEntries expected;
    for (int entry = 0; entry < entryCount; ++entry) expected.emplace(key(entry), std::int32_t{entry});
    auto store = open();
    writeAll(store, expected);
    ASSERT_TRUE(store.flush());
    int turn = 0;
    // The last count, 0, checks that a flush with nothing new also succeeds and loses nothing.
    for (const int changes : {1, 16, 31, 149, 150, 200, 0}) {
        ++turn;
        for (int entry = 0; entry < changes; ++entry) {
            // 37 and 200 share no factor, so the keys of one turn are all different and exactly
            // the intended number of entries changes. Turn 2 starts with entries 2, 39 and 76.
            const int spread = (entry * 37 + turn) % entryCount;
            // The value carries the turn number and its kind alternates, so every write really
            // changes the entry.
            StoreValue value = turn % 2 == 0 ? StoreValue{IntList{turn, entry}} : StoreValue{std::to_string(turn)};
            expected.insert_or_assign(key(spread), value);
            store.write(key(spread), std::move(value));
        }
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(sameEntries(contentsOf(open()), expected)) << changes << " changed";
    }
}

TEST_F(SqliteStoreFile, KeepsTheDatabaseInWriteAheadMode) {
    saveEveryKind();
    // SQLite records write-ahead mode in the database file itself, so a separate connection can
    // read it back.
    EXPECT_EQ(RawConnection{db()}.text("PRAGMA journal_mode"), "wal");
}

// ---- the log kept longer than its frames

TEST_F(SqliteStoreFile, SmallSavesOverwriteTheLogInsteadOfLengtheningIt) {
    const Path wal = dir_.path() / "tessera.db-wal";
    auto store = open();
    writeAll(store, everyKind());
    ASSERT_TRUE(store.flush());
    // The log has to be measured while the store is open, because closing the store removes it.
    // Its size after the first save is the one that later small saves must keep.
    const auto size = std::filesystem::file_size(wal);
    for (std::int32_t turn = 0; turn < 10; ++turn) {
        store.write("integer", turn);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(std::filesystem::file_size(wal), size) << "save " << turn;
    }
}

// Saves that fill the log past the size where it is checkpointed: the log
// starts again from its beginning over older frames and zeros.
TEST_F(SqliteStoreFile, SavesPastACheckpointKeepTheLastAndTheLogItsSize) {
    const Path wal = dir_.path() / "tessera.db-wal";
    auto store = open();
    StoreEntries expected;
    for (int turn = 0; turn < 40; ++turn) {
        // All 300 texts change their letter in every turn, about 60,000 bytes a save. Forty saves
        // carry about 2.4 million bytes, more than the limit checked at the end, so a log that
        // only grew would fail.
        for (int entry = 0; entry < 300; ++entry)
            expected.insert_or_assign("entry" + std::to_string(entry), std::string(200, static_cast<char>('a' + turn % 26)));
        writeAll(store, expected);
        ASSERT_TRUE(store.flush()) << "save " << turn;
        // A second store reads the file after every save, so a save lost at the moment the log
        // starts again is noticed in that turn.
        ASSERT_TRUE(sameEntries(contentsOf(open()), expected)) << "save " << turn;
    }
    EXPECT_LT(std::filesystem::file_size(wal), 1536u * 1024u);
}

// A copy taken while the store is open is what a power cut leaves: the frames
// of every save, then the zeros laid ahead of them.
TEST_F(SqliteStoreFile, ALogEndingInZerosAheadOfItsFramesOpensWithTheLastSave) {
    const TempDir copy;
    StoreEntries last = everyKind();
    {
        auto store = open();
        for (std::int32_t turn = 0; turn < 3; ++turn) {
            last.insert_or_assign("integer", turn);
            writeAll(store, last);
            ASSERT_TRUE(store.flush());
        }
        // The index file is left out of the copy, since SQLite rebuilds it from the log.
        for (const char* name : {"tessera.db", "tessera.db-wal"})
            std::filesystem::copy_file(dir_.path() / name, copy.path() / name);
    }
    const std::string log = fileBytes(copy.path() / "tessera.db-wal");
    // Without this check a shorter log would make the subtraction in the next line wrap round.
    ASSERT_GT(log.size(), 4096u);
    EXPECT_EQ(log.substr(log.size() - 4096), std::string(4096, '\0')) << "no zeros past the frames";

    ::testing::internal::CaptureStderr();
    const SqliteStore reopened{copy.path(), "tessera"};
    // Zeros at the end of the log count as normal, so nothing may be reported.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(sameEntries(contentsOf(reopened), last));
}

// ---- files that cannot be read as a store

struct BadFileCase {
    // The spoil step runs before the store under test is opened and leaves behind the file that it
    // will find.
    const char* name;
    std::function<void(SqliteStoreFile&, const Path& db)> spoil;
};

// Overwrites up to 512 bytes from the middle of the file, stopping at its end. The fixed seed
// makes the damage the same in every run.
void damageMiddle(const Path& db) {
    std::string bytes = fileBytes(db);
    std::mt19937 random{7};
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 512 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(random());
    writeBytes(db, bytes);
}

// Changes one letter of a stored text. The file remains a well-formed database, so SQLite itself
// has nothing to object to and the row's checksum has to reveal the change.
void flipByteInsideText(const Path& db) {
    std::string bytes = fileBytes(db);
    const auto at = bytes.find("not utf-8");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'N';
    writeBytes(db, bytes);
}

class SqliteStoreBadFile : public SqliteStoreFile, public ::testing::WithParamInterface<BadFileCase> {};

const BadFileCase badFiles[] = {
    {"RandomBytesInTheMiddle",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         damageMiddle(db);
     }},
    {"ByteChangedInsideAText",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         flipByteInsideText(db);
     }},
    {"Empty", [](auto&, const Path& db) { writeBytes(db, ""); }},
    {"Text", [](auto&, const Path& db) { writeBytes(db, "lastFrame=6\nscore=70\n"); }},
    {"ForeignSchema",
     [](auto&, const Path& db) {
         // The table has the store's name but lacks two of its four columns.
         RawConnection{db}.run(
             "CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT); INSERT INTO entries VALUES ('a', 'b')");
     }},
    {"NewerVersion",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         // The rows stay valid; the version number alone must make the store refuse the file.
         RawConnection{db}.run("PRAGMA user_version = 2");
     }},
    {"ValueEditedOutside",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         // The checksum column is left as it was, so it no longer fits the new value.
         RawConnection{db}.run("UPDATE entries SET value = 1 WHERE key = 'flagFalse'");
     }},
    {"BooleanHoldingABlob",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         // From here on the checksums are right, and the store has to notice that the value does
         // not fit its kind.
         RawConnection{db}.storeRow("flagTrue", 0, "\x01");
     }},
    {"IntegerListOfThreeBytes",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         RawConnection{db}.storeRow("items", 4, "abc");
     }},
    {"TextListWithALengthPastItsEnd",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         // The first four bytes announce a text of nine bytes, but only two follow. The size is
         // given because the literal contains zeros.
         RawConnection{db}.storeRow("texts", 5, std::string{"\x09\0\0\0ab", 6});
     }},
    {"UnknownKind",
     [](auto& test, const Path& db) {
         test.saveEveryKind();
         RawConnection{db}.storeRow("extra", 6, "");
     }},
};

TEST_P(SqliteStoreBadFile, OpensEmptyKeepsTheFileAsideAndSaysSoOnce) {
    GetParam().spoil(*this, db());
    // An ASSERT inside a helper leaves only that helper, so the test has to stop here by itself.
    if (HasFatalFailure()) return;
    // Read before the store opens, as the reference for the file that is kept aside.
    const std::string spoiled = fileBytes(db());

    ::testing::internal::CaptureStderr();
    auto store = open();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store.holdsData());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    const auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The single line must name the kept file, so that a player can find it.
    EXPECT_NE(said.find(kept.front().filename().string()), std::string::npos) << said;
    // Compared as a plain condition, so that a failure does not print both binary files.
    EXPECT_TRUE(fileBytes(kept.front()) == spoiled) << "the kept file was changed";

    // After setting the bad file aside the store works normally, and the next open must have
    // nothing to report.
    store.write("lastFrame", std::int32_t{4});
    ASSERT_TRUE(store.flush());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(open().holdsData());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST_F(SqliteStoreFile, ASecondBadFileIsKeptBesideTheFirst) {
    for (const char* text : {"first", "second"}) {
        writeBytes(db(), text);
        ::testing::internal::CaptureStderr();
        // The temporary store sets the bad file aside while opening and closes again at once. The
        // second file must get a name of its own, or it would replace the first.
        open();
        ::testing::internal::GetCapturedStderr();
    }
    auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents{fileBytes(kept[0]), fileBytes(kept[1])};
    // Directory listings come in no fixed order, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SqliteStoreFile, ALeftOverLogWithoutItsStoreIsKeptAsideNotReplayed) {
    const Path wal = dir_.path() / "tessera.db-wal";
    const Path copy = dir_.path() / "copy-wal";
    {
        auto store = open();
        writeAll(store, everyKind());
        ASSERT_TRUE(store.flush());
        // Copied while the store is open, because closing would remove the log.
        std::filesystem::copy_file(wal, copy);
    }
    std::filesystem::remove(db());
    // Now a log full of saved rows lies beside a database that does not exist. Opening must not
    // bring those rows back.
    std::filesystem::rename(copy, wal);
    const std::string log = fileBytes(wal);

    ::testing::internal::CaptureStderr();
    auto store = open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.holdsData());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The empty braces stand for the end iterator, which the check below also uses to see that a
    // file was found.
    const auto keptLog = std::find_if(std::filesystem::directory_iterator(dir_.path()), {}, [](const auto& item) {
        return item.path().filename().string().starts_with("tessera.db.bad-");
    });
    ASSERT_NE(keptLog, std::filesystem::directory_iterator{});
    EXPECT_TRUE(fileBytes(keptLog->path()) == log) << "the kept log was changed";
    store.write("lastFrame", std::int32_t{4});
    EXPECT_TRUE(store.flush());
}

TEST_F(SqliteStoreFile, ALogOrIndexThatIsNotAFileTurnsSavingOffAndKeepsTheSavedGameInPlace) {
    for (const char* companion : {"tessera.db-wal", "tessera.db-shm"}) {
        saveEveryKind();
        // A directory under the log's or index's name prevents SQLite from using the database,
        // although the saved file itself is sound.
        std::filesystem::create_directory(dir_.path() / companion);
        ::testing::internal::CaptureStderr();
        {
            auto store = open();
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(companion), std::string::npos) << said;
            EXPECT_NE(said.find("saving is off"), std::string::npos) << said;
            store.write("integer", std::int32_t{99});
            // Saving fails openly instead of pretending, and the new value 99 must not appear when
            // the store is opened later.
            EXPECT_FALSE(store.flush());
        }
        EXPECT_TRUE(keptFiles().empty()) << companion;
        std::filesystem::remove(dir_.path() / companion);
        // The database was never moved, so once the directory is gone the whole save can be read
        // again.
        EXPECT_TRUE(sameEntries(contentsOf(open()), everyKind())) << companion;
    }
}

// ---- failed writes to disk

struct WriteFailureCase {
    const char* name;
    // Makes the next flush fail; the returned call lifts the obstacle.
    std::function<std::function<void()>(const Path& db)> obstruct;
};

const WriteFailureCase writeFailures[] = {
    {"AnotherConnectionHoldsTheWriteLock",
     [](const Path& db) -> std::function<void()> {
         // The returned call shares ownership of the connection, which keeps its transaction open
         // until the lock is lifted. A shared pointer is needed because std::function must be
         // copyable and the connection is not.
         auto raw = std::make_shared<RawConnection>(db);
         // Takes the write lock at once, without having to write anything.
         raw->run("BEGIN IMMEDIATE");
         return [raw] { raw->run("ROLLBACK"); };
     }},
    {"ARowIsRefusedHalfWay",
     [](const Path& db) -> std::function<void()> {
         // The trigger is stored in the database and outlives this connection. It refuses one key
         // alone, so other rows of the same flush may already be written when the error comes and
         // have to be rolled back.
         RawConnection{db}.run(
             "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'refused' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
         return [db] { RawConnection{db}.run("DROP TRIGGER refuse"); };
     }},
};

class SqliteStoreWriteFailure : public SqliteStoreFile, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(SqliteStoreWriteFailure, IsReportedAndLeavesTheEarlierSaveWhole) {
    auto store = open();
    writeAll(store, everyKind());
    ASSERT_TRUE(store.flush());

    // Two ordinary changes surround the refused entry, so a save that was only partly undone would
    // show in the comparison.
    store.write("integer", std::int32_t{4});
    store.write("refused", true);
    store.write("text", std::string{"07"});
    const auto lift = GetParam().obstruct(db());
    const StoreResult failed = store.flush();
    // Lifted before the checks, so that the stores opened below meet no lock or trigger.
    lift();

    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.message().empty());
    EXPECT_TRUE(sameEntries(contentsOf(open()), everyKind()));

    // The failed flush must not forget its changes: the same store writes them now without being
    // told again.
    ASSERT_TRUE(store.flush()) << "the store writes again once the obstacle is gone";
    EXPECT_EQ(open().read("refused"), StoreValue{true});
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteStoreWriteFailure, ::testing::ValuesIn(writeFailures),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(SqliteStoreDirectory, ADataDirectoryThatCannotBeMadeTurnsSavingOffWithOneLine) {
    const TempDir dir;
    // A plain file stands where a parent directory is needed, so the data directory cannot be
    // created.
    writeBytes(dir.path() / "occupied", "a file where the directory should be");
    ::testing::internal::CaptureStderr();
    SqliteStore store{dir.path() / "occupied" / "tessera", "tessera"};
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // The store still accepts writes; flush and clear report the failure, and the flush message
    // contains the path.
    store.write("lastFrame", std::int32_t{4});
    const StoreResult failed = store.flush();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message().find("occupied"), std::string::npos) << failed.message();
    EXPECT_FALSE(store.clear());
}

TEST(SqliteStoreDirectory, RefusesANameThatIsNotAPlainFileName) {
    const TempDir dir;
    // The store adds the .db ending by itself, so a name that already has it is refused along with
    // empty names and paths. Unlike trouble on the disk, a bad name throws.
    for (const char* name : {"", "..", "../tessera", "saves/tessera", "tessera.db"})
        EXPECT_THROW(SqliteStore(dir.path(), name), std::invalid_argument) << name;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable. The old text is copied before the change, as the pointer
    // from getenv may not survive it. The name is kept as a pointer and must outlive this object.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // An empty optional means that the variable was not set before, which differs from being
        // set to an empty text, so it is removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SqliteStoreDirectory, LivesInTheXdgDataHomeAndCreatesItsDirectory) {
    const TempDir dir;
    // The data directory does not exist yet, so the store has to create both levels below the
    // temporary one.
    const ScopedEnvironment dataHome{"XDG_DATA_HOME", (dir.path() / "data").c_str()};
    SqliteStore store{"tessera"};
    EXPECT_EQ(store.file(), dir.path() / "data" / "tessera" / "tessera.db");
    store.write("lastFrame", std::int32_t{4});
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(store.file()));
}

TEST(SqliteStoreDirectory, FallsBackToTheHomeDirectoryWithoutAnAbsoluteXdgDataHome) {
    const ScopedEnvironment home{"HOME", "/home/player"};
    // Unset, empty and relative values must all lead to the default below the home directory. The
    // cast gives the list one element type, which a bare nullptr would prevent.
    for (const char* dataHome : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        const ScopedEnvironment unset{"XDG_DATA_HOME", dataHome};
        EXPECT_EQ(userDataDirectory(), Path{"/home/player/.local/share/tessera"});
    }
}

}  // namespace
}  // namespace tessera
