/*
 * Saves the store's entries as a JSON list of rows and rebuilds them at construction. On the way
 * out each value is encoded to a kind and a typed cell, then written with a checksum; on the way
 * in every step is checked and undone in reverse. Loading is all or nothing: a single bad row
 * rejects the set, and the store then starts empty after the page is asked to keep the old rows
 * aside.
 */
#include "web_store.h"

#include "bridge.h"
#include "platform/log.h"
#include "platform/store/stored_cell.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace tessera {
namespace {

using nlohmann::json;

// Indexed by StoredCell::Type in rowJson and cast back from the index in cellTypeNamed, so the
// order must follow the enum's values. The names are part of the saved rows: renaming one makes
// existing rows unreadable.
constexpr std::array<std::string_view, 5> cellTypeNames{"null", "integer", "real", "text", "blob"};

// JSON strings must be valid UTF-8, which blob bytes need not be, so they travel as two hex digits
// each. Byte 79 gives 4 and 15, hence "4f". Without the unsigned cast, bytes from 128 up could be
// negative and index outside the digits.
std::string hexOf(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return hex;
}

// The inverse of hexOf, accepting only the lowercase digits it writes: "4f" gives 4 * 16 + 15 =
// 79. An odd length or any other character fails, while an empty string is a valid empty blob.
std::optional<std::string> bytesOf(const std::string& hex) {
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = nibble(hex[i]);
        const int low = nibble(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

json cellValue(const StoredCell& cell) {
    switch (cell.type) {
        case StoredCell::Type::integer: return cell.integer;
        case StoredCell::Type::real: return cell.real;
        case StoredCell::Type::text: return cell.bytes;
        case StoredCell::Type::blob: return hexOf(cell.bytes);
        case StoredCell::Type::null: break;
    }
    return nullptr;
}

json rowJson(const std::string& key, const StoredRow& row) {
    return {{"key", key},
            {"kind", row.kind},
            {"type", cellTypeNames[static_cast<std::size_t>(row.cell.type)]},
            {"value", cellValue(row.cell)},
            {"sum", std::to_string(rowChecksum(key, row))}};
}

std::optional<StoredCell::Type> cellTypeNamed(const std::string& name) {
    for (std::size_t i = 0; i < cellTypeNames.size(); ++i) {
        if (cellTypeNames[i] == name) return static_cast<StoredCell::Type>(i);
    }
    return std::nullopt;
}

// The JSON value has to suit the named type, or there is no cell. A real also accepts a whole
// number such as 3, since JSON writers may drop the ".0"; an integer does not accept 3.5.
std::optional<StoredCell> cellFrom(StoredCell::Type type, const json& value) {
    StoredCell cell;
    cell.type = type;
    switch (type) {
        case StoredCell::Type::integer:
            if (!value.is_number_integer()) return std::nullopt;
            cell.integer = value.get<std::int64_t>();
            return cell;
        case StoredCell::Type::real:
            if (!value.is_number()) return std::nullopt;
            cell.real = value.get<double>();
            return cell;
        case StoredCell::Type::text:
            if (!value.is_string()) return std::nullopt;
            cell.bytes = value.get<std::string>();
            return cell;
        case StoredCell::Type::blob: {
            if (!value.is_string()) return std::nullopt;
            auto bytes = bytesOf(value.get<std::string>());
            if (!bytes) return std::nullopt;
            cell.bytes = std::move(*bytes);
            return cell;
        }
        case StoredCell::Type::null: break;
    }
    if (!value.is_null()) return std::nullopt;
    return cell;
}

// One row back to its entry; none when any part of it is missing, unknown or
// does not match its checksum.
std::optional<std::pair<std::string, StoreValue>> entryFrom(const json& row) {
    // Each contains comes before its lookup, because reading a missing key from a const JSON
    // object is undefined.
    if (!row.is_object() || !row.contains("key") || !row["key"].is_string() || !row.contains("kind") ||
        !row["kind"].is_number_integer() || !row.contains("type") || !row["type"].is_string() ||
        !row.contains("value") || !row.contains("sum") || !row["sum"].is_string()) {
        return std::nullopt;
    }
    const auto type = cellTypeNamed(row["type"].get<std::string>());
    if (!type) return std::nullopt;
    auto cell = cellFrom(*type, row["value"]);
    if (!cell) return std::nullopt;
    const std::string key = row["key"].get<std::string>();
    const StoredRow stored{row["kind"].get<int>(), std::move(*cell)};
    // The sum is computed again from the key, kind and rebuilt cell, and compared as decimal text,
    // so a change to any of them rejects the row before decodeValue sees it.
    if (std::to_string(rowChecksum(key, stored)) != row["sum"].get<std::string>()) return std::nullopt;
    auto value = decodeValue(stored.kind, stored.cell);
    if (!value) return std::nullopt;
    return std::pair{key, std::move(*value)};
}

}  // namespace

// An empty store gives "[]" rather than empty text, which the constructor takes to mean that
// nothing was saved.
std::string rowsToJson(const StoreEntries& entries) {
    json rows = json::array();
    for (const auto& [key, value] : entries) rows.push_back(rowJson(key, encodeValue(value)));
    return rows.dump();
}

std::optional<StoreEntries> rowsFromJson(const std::string& text, std::string& error) {
    // Text that does not parse yields a discarded value instead of an exception, and that fails
    // the list check too.
    const json rows = json::parse(text, nullptr, false);
    if (!rows.is_array()) {
        error = "the saved rows are not a list";
        return std::nullopt;
    }
    StoreEntries entries;
    for (const json& row : rows) {
        auto entry = entryFrom(row);
        if (!entry) {
            // The failed row may lack a usable key, so the message falls back to "?".
            const std::string key = row.is_object() && row.contains("key") && row["key"].is_string()
                                        ? row["key"].get<std::string>()
                                        : std::string("?");
            error = "the row \"" + key + "\" is damaged or of an unknown kind";
            return std::nullopt;
        }
        // When a key occurs twice, the later row wins.
        entries.insert_or_assign(std::move(entry->first), std::move(entry->second));
    }
    return entries;
}

WebStore::WebStore() {
    const std::string rows = takeText(tessera_js_store_load());
    if (rows.empty()) return;
    std::string error;
    auto entries = rowsFromJson(rows, error);
    if (!entries) {
        const std::string reason = "cannot read the saved data (" + error + ")";
        // This runs during construction, ahead of any writeToDisk on this store, and returning
        // without adopt leaves the store empty.
        tessera_js_store_keep_aside(reason.c_str());
        logLine(reason + "; kept it aside and started empty");
        return;
    }
    adopt(std::move(*entries));
}

StoreResult WebStore::writeToDisk(const StoreEntries& entries) {
    // The full set of entries is sent on each save, and 0 from the page means failure. The JSON
    // text lives only until this call returns.
    if (tessera_js_store_save(rowsToJson(entries).c_str()) == 0) {
        return StoreResult::failure("the browser's storage refused the save");
    }
    return StoreResult::success();
}

StoreResult WebStore::eraseDisk() {
    if (tessera_js_store_clear() == 0) return StoreResult::failure("the browser's storage could not be emptied");
    return StoreResult::success();
}

}  // namespace tessera
