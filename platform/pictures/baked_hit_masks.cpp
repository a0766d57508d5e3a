/*
 * Stores hit masks in a compact file and looks them up again by drawing and size. write() turns
 * each mask into run lengths behind an index; read() checks the header and index and keeps the
 * whole file in memory; find() decodes a single mask when asked. Damaged runs therefore come to
 * light in find(), not in read(). A mask's key is the hash of its SVG text together with its
 * columns and rows.
 */
#include "platform/pictures/baked_hit_masks.h"

#include "platform/file_text.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tessera {
namespace {

// The file: the magic, a count, an entry per mask, then each mask's cells as
// runs, clear and opaque by turns from a clear one, row by row. Every number is
// little-endian; a run is a base-128 number, low bits first.
constexpr std::string_view kMagic{"TSHM\x01\0\0\0", 8};
// Eight bytes of magic and four of count, so the index starts at byte 12.
constexpr std::size_t kHeaderSize = kMagic.size() + 4;
constexpr std::size_t kEntrySize = 8 + 2 + 2 + 4 + 4;  // hash, columns, rows, offset, size
// Sides are stored in two bytes, so a mask has fewer than 2^32 cells; five groups of seven bits
// hold 35 bits.
constexpr int kLongestRun = 5;                         // bytes of one run's number

void putNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Does no bounds check: the caller must know that size bytes are there from at onwards.
std::uint64_t numberAt(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

void putRun(std::string& out, std::uint64_t run) {
    // The high bit marks that more bytes follow: 300 becomes 0xAC 0x02. The loop body runs at
    // least once, so a run of zero still takes one byte.
    do {
        const auto low = static_cast<unsigned char>(run & 0x7f);
        run >>= 7;
        out += static_cast<char>(run ? low | 0x80 : low);
    } while (run);
}

std::string runsOf(const OpaqueCells& cells) {
    std::string out;
    // Decoding also begins with clear, so a mask whose first cell is opaque starts with a run of
    // zero: opaque, opaque, clear gives 0, 2, 1.
    bool opaque = false;
    std::uint64_t run = 0;
    for (int row = 0; row < cells.rows(); ++row) {
        for (int column = 0; column < cells.columns(); ++column) {
            if (cells.at(column, row) != opaque) {
                putRun(out, run);
                opaque = !opaque;
                run = 0;
            }
            ++run;
        }
    }
    // The last run has no change of colour after it to write it out.
    putRun(out, run);
    return out;
}

// Runs that cover the cells exactly, and nothing after them.
std::optional<OpaqueCells> cellsFromRuns(std::string_view runs, int columns, int rows) {
    OpaqueCells cells(columns, rows);
    const std::uint64_t total = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
    std::uint64_t done = 0;
    bool opaque = false;
    std::size_t at = 0;
    while (at < runs.size()) {
        std::uint64_t run = 0;
        for (int shift = 0;; shift += 7) {
            // Refuses a number cut off by the end of the data or longer than five bytes.
            if (at == runs.size() || shift == 7 * kLongestRun) return std::nullopt;
            const auto byte = static_cast<unsigned char>(runs[at++]);
            run |= std::uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80)) break;
        }
        // done never exceeds total, so the subtraction cannot wrap, and setRun() below stays
        // within the cells.
        if (run > total - done) return std::nullopt;
        if (opaque) cells.setRun(done, run);
        done += run;
        opaque = !opaque;
    }
    if (done != total) return std::nullopt;
    return cells;
}

bool sideFits(int side) { return side >= 1 && side <= BakedHitMasks::kLargestSide; }

}  // namespace

// Rounds up to whole 64-bit words: 65 cells take two.
OpaqueCells::OpaqueCells(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      bits_((static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) + 63) / 64, 0) {}

bool OpaqueCells::at(int column, int row) const {
    // Cells outside the grid read as clear, so callers may ask about positions beyond the edge.
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
    return (bits_[cell / 64] >> (cell % 64)) & 1;
}

void OpaqueCells::set(int column, int row) {
    // Unlike at(), this does not check the position; it must lie within the grid.
    const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
    bits_[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

// Fills word by word rather than cell by cell. Ten cells from cell 60 set the top four bits of
// word 0, then the low six of word 1. The range must lie within the grid.
void OpaqueCells::setRun(std::size_t first, std::size_t count) {
    std::size_t cell = first;
    const std::size_t end = first + count;
    while (cell < end) {
        const std::size_t bit = cell % 64;
        const std::size_t here = std::min<std::size_t>(64 - bit, end - cell);
        // Shifting a 64-bit value by 64 is undefined, so a full word is handled on its own.
        const std::uint64_t ones = here == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << here) - 1) << bit;
        bits_[cell / 64] |= ones;
        cell += here;
    }
}

std::uint64_t BakedHitMasks::hashOf(std::string_view svgText) {
    std::uint64_t hash = 0xcbf29ce484222325;  // 64-bit FNV-1a
    for (const char c : svgText) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

bool BakedHitMasks::write(const std::filesystem::path& file, const std::vector<Mask>& masks, std::string& error) {
    std::string index;
    std::string data;
    for (const Mask& mask : masks) {
        if (!sideFits(mask.cells.columns()) || !sideFits(mask.cells.rows())) {
            error = "a mask of " + std::to_string(mask.cells.columns()) + "x" + std::to_string(mask.cells.rows()) +
                    " cells is larger than " + std::to_string(kLargestSide) + " on a side";
            return false;
        }
        const std::string runs = runsOf(mask.cells);
        putNumber(index, mask.svgHash, 8);
        putNumber(index, static_cast<std::uint64_t>(mask.cells.columns()), 2);
        putNumber(index, static_cast<std::uint64_t>(mask.cells.rows()), 2);
        // Taken before the runs are appended, so it is where this mask begins, counted from the
        // start of the data block.
        putNumber(index, data.size(), 4);
        putNumber(index, runs.size(), 4);
        data += runs;
    }
    std::string header(kMagic);
    putNumber(header, masks.size(), 4);

    // Writes to a neighbouring file and renames it at the end, so a failed write leaves an
    // existing file as it was.
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << header << index << data;
        // Flushing brings out errors from buffered output while there is still time to stop before
        // the rename.
        if (!out.flush()) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) error = "cannot rename " + partial.string() + " to " + file.string() + ": " + renamed.message();
    return !renamed;
}

std::optional<BakedHitMasks> BakedHitMasks::read(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> bytes = readFileText(file);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (bytes->size() < kHeaderSize || std::string_view(*bytes).substr(0, kMagic.size()) != kMagic) {
        error = "not a file of baked hit masks";
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(numberAt(*bytes, kMagic.size(), 4));
    // Dividing the remaining size avoids multiplying a count that has not been checked. The header
    // check above keeps the subtraction from wrapping.
    if (count > (bytes->size() - kHeaderSize) / kEntrySize) {
        error = "damaged: its index runs past its end";
        return std::nullopt;
    }
    BakedHitMasks baked;
    const std::size_t dataStart = kHeaderSize + count * kEntrySize;
    const std::size_t dataSize = bytes->size() - dataStart;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        const auto columns = static_cast<int>(numberAt(*bytes, at + 8, 2));
        const auto rows = static_cast<int>(numberAt(*bytes, at + 10, 2));
        const Span span{static_cast<std::size_t>(numberAt(*bytes, at + 12, 4)),
                        static_cast<std::size_t>(numberAt(*bytes, at + 16, 4))};
        // The offset is tested first, so that dataSize - span.offset cannot wrap.
        if (!sideFits(columns) || !sideFits(rows) || span.offset > dataSize || span.size > dataSize - span.offset) {
            error = "damaged: mask " + std::to_string(i + 1) + " of " + std::to_string(count) + " lies outside it";
            return std::nullopt;
        }
        // Offsets become positions in the whole file here. If two entries share a key, the later
        // one replaces the earlier.
        baked.index_[{numberAt(*bytes, at, 8), columns, rows}] = {dataStart + span.offset, span.size};
    }
    baked.bytes_ = std::move(*bytes);
    return baked;
}

std::optional<OpaqueCells> BakedHitMasks::find(std::string_view svgText, int columns, int rows,
                                               std::string& error) const {
    const auto found = index_.find({hashOf(svgText), columns, rows});
    // Leaves error untouched, which lets the caller tell a mask that was never baked from a
    // damaged one. The same drawing baked at another size is not found either.
    if (found == index_.end()) return std::nullopt;
    const std::string_view runs = std::string_view(bytes_).substr(found->second.offset, found->second.size);
    std::optional<OpaqueCells> cells = cellsFromRuns(runs, columns, rows);
    if (!cells) error = "damaged: the cells of a mask of " + std::to_string(columns) + "x" + std::to_string(rows);
    return cells;
}

}  // namespace tessera
