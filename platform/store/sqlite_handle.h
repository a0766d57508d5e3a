#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tessera {

// Thrown inside the SQLite layer and turned into a StoreResult or a fresh
// store at its edge; it never leaves the store.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SqliteCloser {
    void operator()(sqlite3* connection) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// A connection belongs to the thread that opened it, so it takes no lock of
// its own on each of the hundreds of calls a save makes.
SqliteConnection openSqlite(const std::string& file, bool create);
// Reads the file as it stands, taking no locks and writing nothing beside it,
// for a folder that takes no writes; a log left beside it is not read.
SqliteConnection openSqliteUnchanging(const std::string& file);
SqliteStatement prepareSqlite(sqlite3* connection, const char* sql);
// Runs a statement without parameters, ignoring any rows it gives.
void runSqlite(sqlite3* connection, const char* sql);
// Steps a prepared statement once and makes it ready for the next use.
void stepSqlite(sqlite3* connection, sqlite3_stmt* statement, const char* what);
// Run a statement that gives at least one row and return its first column.
std::string querySqliteText(sqlite3* connection, const char* sql);
std::int64_t querySqliteInteger(sqlite3* connection, const char* sql);
// Throws SqliteError with the connection's message unless the result is a success code.
void checkSqlite(sqlite3* connection, int result, const char* what);

}  // namespace tessera
