/*
 * Wraps SQLite's C calls so that handles free themselves and error codes become SqliteError. A raw
 * handle goes into its owner before its result is checked, so a throw leaks nothing. The query
 * helpers build on prepareSqlite(), and each copies its result out before its statement is
 * finalized.
 */
#include "platform/store/sqlite_handle.h"

#include "platform/store/gathering_vfs.h"

#include <sqlite3.h>

namespace tessera {

// The v2 call tolerates statements still open: the connection is then freed when the last of them
// is finalized.
void SqliteCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void checkSqlite(sqlite3* connection, int result, const char* what) {
    // DONE and ROW are how a step reports success, so they pass as well.
    if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
    const char* const detail = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
    throw SqliteError(std::string{what} + ": " + detail);
}

SqliteConnection openSqlite(const std::string& file, bool create) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int result = sqlite3_open_v2(file.c_str(), &raw, flags, gatheringVfsName());
    // A failed open usually still yields a handle, which carries the error message and must be
    // closed.
    SqliteConnection connection{raw};
    checkSqlite(connection.get(), result, "open");
    sqlite3_extended_result_codes(connection.get(), 1);
    return connection;
}

SqliteConnection openSqliteUnchanging(const std::string& file) {
    std::string uri = "file:";
    for (const char c : file) {
        // These three have a meaning in a URI: an unescaped ? would end the file name and begin
        // the parameters. It becomes %3f, from its code 0x3f split into two hex digits.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789abcdef";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection connection{raw};
    checkSqlite(connection.get(), result, "open");
    sqlite3_extended_result_codes(connection.get(), 1);
    return connection;
}

SqliteStatement prepareSqlite(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement may be kept and reused many times.
    const int result = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SqliteStatement statement{raw};
    checkSqlite(connection, result, sql);
    return statement;
}

void stepSqlite(sqlite3* connection, sqlite3_stmt* statement, const char* what) {
    const int result = sqlite3_step(statement);
    // Reset before the check can throw, so the statement is ready again after a failure too. Bound
    // values survive a reset.
    sqlite3_reset(statement);
    checkSqlite(connection, result, what);
}

void runSqlite(sqlite3* connection, const char* sql) {
    const SqliteStatement statement = prepareSqlite(connection, sql);
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) result = sqlite3_step(statement.get());
    checkSqlite(connection, result, sql);
}

namespace {

// A query without rows ends in SQLITE_DONE, which checkSqlite() accepts, so that case needs its
// own test.
SqliteStatement stepToFirstRow(sqlite3* connection, const char* sql) {
    SqliteStatement statement = prepareSqlite(connection, sql);
    const int result = sqlite3_step(statement.get());
    checkSqlite(connection, result, sql);
    if (result != SQLITE_ROW) throw SqliteError(std::string{sql} + ": no row");
    return statement;
}

}  // namespace

std::string querySqliteText(sqlite3* connection, const char* sql) {
    const SqliteStatement statement = stepToFirstRow(connection, sql);
    const auto* const text = sqlite3_column_text(statement.get(), 0);
    // SQL NULL comes back as a null pointer, from which a string must not be built.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::int64_t querySqliteInteger(sqlite3* connection, const char* sql) {
    const SqliteStatement statement = stepToFirstRow(connection, sql);
    // SQL NULL reads as 0 here.
    return sqlite3_column_int64(statement.get(), 0);
}

}  // namespace tessera
