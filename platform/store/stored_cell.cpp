/*
 * Turns values into table cells and back, and computes the checksum kept with each row. Encoding
 * chooses a storage class by the value's alternative and records that alternative's index as the
 * kind. Decoding uses the kind to choose a decoder, which checks the cell's class and, where
 * needed, its range or layout, and gives an empty result for a mismatch. The order of the
 * alternatives is therefore part of the file format: moving one would give stored rows another
 * meaning.
 */
#include "platform/store/stored_cell.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace tessera {
namespace {

// Joins several lambdas into one object, so that std::visit picks among them by the type of the
// value.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

using Cell = StoredCell;

// Fields outside the cell's class keep their defaults, as they do in readCell. rowChecksum hashes
// them too, so a stray value here would make a good row look damaged.
Cell integerCell(std::int64_t value) { return Cell{Cell::Type::integer, value, 0.0, {}}; }
Cell realCell(double value) {
    // Turned into null before the checksum is taken, so that the checksum matches the null read
    // back.
    if (std::isnan(value)) return Cell{};
    return Cell{Cell::Type::real, 0, value, {}};
}
Cell bytesCell(Cell::Type type, std::string bytes) { return Cell{type, 0, 0.0, std::move(bytes)}; }

// The low byte goes first whatever the machine's own order: 258 becomes 02 01 00 00.
void appendWord(std::string& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((word >> shift) & 0xFFu));
}

std::uint32_t wordAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t word = 0;
    // Starts at the highest byte, so 02 01 00 00 gives 258 again. The caller makes sure that four
    // bytes follow offset. The cast keeps bytes above 127 from being sign-extended.
    for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return word;
}

std::string packIntegers(const IntList& items) {
    std::string out;
    out.reserve(items.size() * 4);
    for (const auto item : items) appendWord(out, static_cast<std::uint32_t>(item));
    return out;
}

// The length before each text lets it hold any bytes, zeros included: "ab" and an empty text
// become 02 00 00 00 61 62 00 00 00 00.
std::string packTexts(const TextList& items) {
    std::string out;
    for (const auto& item : items) {
        appendWord(out, static_cast<std::uint32_t>(item.size()));
        out += item;
    }
    return out;
}

std::optional<IntList> unpackIntegers(std::string_view bytes) {
    // Ten bytes cannot be whole words and are refused; no bytes at all give an empty list.
    if (bytes.size() % 4 != 0) return std::nullopt;
    IntList items;
    items.reserve(bytes.size() / 4);
    for (std::size_t offset = 0; offset < bytes.size(); offset += 4)
        items.push_back(static_cast<std::int32_t>(wordAt(bytes, offset)));
    return items;
}

std::optional<TextList> unpackTexts(std::string_view bytes) {
    TextList items;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < 4) return std::nullopt;
        const std::size_t length = wordAt(bytes, offset);
        offset += 4;
        // Subtracting avoids the overflow that offset + length could have, and offset does not
        // pass the end. With 10 bytes and offset 4, a length of 7 is more than the 6 left and is
        // refused.
        if (bytes.size() - offset < length) return std::nullopt;
        items.emplace_back(bytes.substr(offset, length));
        offset += length;
    }
    return items;
}

using Decoder = std::optional<StoreValue> (*)(const Cell&);

std::optional<StoreValue> decodeBoolean(const Cell& cell) {
    if (cell.type != Cell::Type::integer || (cell.integer != 0 && cell.integer != 1)) return std::nullopt;
    return StoreValue{cell.integer == 1};
}

std::optional<StoreValue> decodeReal(const Cell& cell) {
    // The stored null keeps no sign or payload, so any NaN comes back as the standard quiet one.
    if (cell.type == Cell::Type::null) return StoreValue{std::numeric_limits<double>::quiet_NaN()};
    if (cell.type != Cell::Type::real) return std::nullopt;
    return StoreValue{cell.real};
}

std::optional<StoreValue> decodeInteger(const Cell& cell) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Checked before narrowing, so 2147483648 is refused and does not wrap to a negative number.
    if (cell.type != Cell::Type::integer || cell.integer < Limits::min() || cell.integer > Limits::max())
        return std::nullopt;
    return StoreValue{static_cast<std::int32_t>(cell.integer)};
}

std::optional<StoreValue> decodeText(const Cell& cell) {
    if (cell.type != Cell::Type::text) return std::nullopt;
    return StoreValue{cell.bytes};
}

// Taking unpack as a template argument gives each list decoder the plain function type that the
// table holds.
template <class List, std::optional<List> (*unpack)(std::string_view)>
std::optional<StoreValue> decodeList(const Cell& cell) {
    if (cell.type != Cell::Type::blob) return std::nullopt;
    auto items = unpack(cell.bytes);
    if (!items) return std::nullopt;
    return StoreValue{std::move(*items)};
}

// Indexed by kind code, in the order of StoreValue's alternatives.
constexpr std::array<Decoder, 6> decoders{
    decodeBoolean,
    decodeReal,
    decodeInteger,
    decodeText,
    decodeList<IntList, unpackIntegers>,
    decodeList<TextList, unpackTexts>,
};
// Catches an alternative added without a decoder, but not two decoders in the wrong order.
static_assert(decoders.size() == std::variant_size_v<StoreValue>);

class Fnv1a {
public:
    void add(std::string_view bytes) {
        for (const char byte : bytes) addByte(static_cast<unsigned char>(byte));
    }
    // Feeds eight bytes, low byte first, so the hash does not depend on the machine's byte order.
    void add(std::uint64_t word) {
        for (int shift = 0; shift < 64; shift += 8) addByte(static_cast<unsigned char>(word >> shift));
    }
    std::uint64_t value() const { return hash_; }

private:
    // The product wraps modulo 2^64, as this hash expects of unsigned arithmetic.
    void addByte(unsigned char byte) { hash_ = (hash_ ^ byte) * 0x100000001b3ull; }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

StoredRow encodeValue(const StoreValue& value) {
    auto cell = std::visit(Overloaded{
                               [](bool flag) { return integerCell(flag ? 1 : 0); },
                               [](double real) { return realCell(real); },
                               [](std::int32_t integer) { return integerCell(integer); },
                               [](const std::string& text) { return bytesCell(Cell::Type::text, text); },
                               [](const IntList& items) { return bytesCell(Cell::Type::blob, packIntegers(items)); },
                               [](const TextList& items) { return bytesCell(Cell::Type::blob, packTexts(items)); },
                           },
                           value);
    // An std::int32_t of 7, for example, gives kind 2 and an integer cell holding 7.
    return StoredRow{static_cast<int>(value.index()), std::move(cell)};
}

std::optional<StoreValue> decodeValue(int kind, const StoredCell& cell) {
    // The kind is read from the file, so it is bounded before it indexes the table.
    if (kind < 0 || static_cast<std::size_t>(kind) >= decoders.size()) return std::nullopt;
    return decoders[static_cast<std::size_t>(kind)](cell);
}

std::int64_t rowChecksum(std::string_view key, const StoredRow& row) {
    Fnv1a hash;
    // The key's length comes first and the fields after the key have fixed widths, so different
    // rows cannot feed the same bytes. Hashing the key also ties a value to its own row.
    hash.add(static_cast<std::uint64_t>(key.size()));
    hash.add(key);
    hash.add(static_cast<std::uint64_t>(row.kind));
    hash.add(static_cast<std::uint64_t>(row.cell.type));
    hash.add(static_cast<std::uint64_t>(row.cell.integer));
    hash.add(std::bit_cast<std::uint64_t>(row.cell.real));
    hash.add(row.cell.bytes);
    // SQLite's integers are signed, so the 64 bits are kept as they are under a signed type.
    return static_cast<std::int64_t>(hash.value());
}

}  // namespace tessera
