#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tessera {

// Which cells of a picture drawn into columns x rows cells are opaque enough to touch.
class OpaqueCells {
public:
    OpaqueCells(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool at(int column, int row) const;
    void set(int column, int row);
    // `count` cells from the `first` counted row by row.
    void setRun(std::size_t first, std::size_t count);
    bool operator==(const OpaqueCells&) const = default;

private:
    int columns_;
    int rows_;
    std::vector<std::uint64_t> bits_;  // row by row
};

// Hit masks drawn when the game was built, so that a touch on a shipped picture
// draws nothing. Each is found by the picture's text, so a picture edited since
// is not found and is drawn at the touch as before.
class BakedHitMasks {
public:
    struct Mask {
        std::uint64_t svgHash;  // hashOf the picture's text
        OpaqueCells cells;
    };

    static std::uint64_t hashOf(std::string_view svgText);

    // The file's index; its masks are decoded when found. A file that is not
    // one, or is damaged, gives nothing and says why.
    static std::optional<BakedHitMasks> read(const std::filesystem::path& file, std::string& error);
    // Written whole or not at all.
    static bool write(const std::filesystem::path& file, const std::vector<Mask>& masks, std::string& error);

    // The mask of exactly this picture text at this size; none when it was not
    // baked, or its cells are damaged (said in `error`).
    std::optional<OpaqueCells> find(std::string_view svgText, int columns, int rows, std::string& error) const;

    static constexpr int kLargestSide = 4096;

private:
    using Key = std::tuple<std::uint64_t, int, int>;  // text hash, columns, rows
    struct Span {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    std::string bytes_;
    std::map<Key, Span> index_;
};

}  // namespace tessera
