/*
 * Supports round-trip tests of a key-value store: sample entries are written in, read back into a
 * map of entries and compared with what was expected. The comparison stops at the first difference
 * and returns it as a gtest result that names the key. Two further functions bypass the store and
 * read or replace a file's raw bytes, so a test can look at or alter what is on disk.
 */
#pragma once

#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace tessera::store_test {

using testing_support::TempDir;

// One entry of every kind, with the values most likely to lose their kind or bits.
inline StoreEntries everyKind() {
    using namespace std::string_literals;
    // The s suffix carries a literal's full length, so the bytes after the \0 in oddText and texts
    // are kept; a plain literal would end at the first nul. integralReal and integer both hold 3
    // and differ only in kind.
    return {
        {"flagTrue", true},
        {"flagFalse", false},
        {"real", 0.1},
        {"negativeZero", -0.0},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"notANumber", std::numeric_limits<double>::quiet_NaN()},
        {"integralReal", 3.0},
        {"integer", std::int32_t{3}},
        {"integerMin", std::numeric_limits<std::int32_t>::min()},
        {"integerMax", std::numeric_limits<std::int32_t>::max()},
        {"text", "06"s},
        {"emptyText", ""s},
        {"oddText", "nul\0inside \xff\xfe not utf-8"s},
        {"items", IntList{24, 5, -1, std::numeric_limits<std::int32_t>::min()}},
        {"emptyItems", IntList{}},
        {"texts", TextList{"", "a\0b"s, "clue"}},
        {"emptyTexts", TextList{}},
        {"key with 'quotes'; DROP TABLE entries; --", true},
    };
}

// Exact equality that tells -0.0 from 0.0 and lets NaN equal NaN.
inline bool sameValue(const StoreValue& left, const StoreValue& right) {
    // Keeps 3.0 and the integer 3 apart, and lets the std::get<double> below rely on `right`
    // holding a double.
    if (left.index() != right.index()) return false;
    if (const auto* real = std::get_if<double>(&left)) {
        const double other = std::get<double>(right);
        // -0.0 == 0.0 is true, but their sign bits differ; two NaNs match whatever their payload
        // bits.
        return (std::isnan(*real) && std::isnan(other)) ||
               std::bit_cast<std::uint64_t>(*real) == std::bit_cast<std::uint64_t>(other);
    }
    return left == right;
}

inline StoreEntries contentsOf(const KeyValueStore& store) {
    StoreEntries entries;
    for (const auto& key : store.keys()) entries.emplace(key, *store.read(key));
    return entries;
}

inline ::testing::AssertionResult sameEntries(const StoreEntries& actual, const StoreEntries& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " entries, expected " << expected.size();
    // With the sizes equal and the keys unique, finding each expected key also rules out an
    // unexpected one.
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end()) return ::testing::AssertionFailure() << "missing key " << key;
        if (!sameValue(found->second, value))
            return ::testing::AssertionFailure() << "key " << key << " changed (kind " << found->second.index()
                                                 << ", expected kind " << value.index() << ")";
    }
    return ::testing::AssertionSuccess();
}

inline void writeAll(KeyValueStore& store, const StoreEntries& entries) {
    for (const auto& [key, value] : entries) store.write(key, value);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tessera::store_test
