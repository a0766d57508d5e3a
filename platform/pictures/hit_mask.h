#pragma once

#include "platform/geometry.h"
#include "platform/pictures/svg_window.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tessera {

class OpaqueCells;

// Where an SVG picture drawn into its box is opaque, grown by a margin so that
// small things stay easy to touch. Only the cells around a touch are drawn, once
// for each cell asked about, since most of a picture is never touched; a picture
// that cannot be drawn counts as its box. Masks of one picture at one size and
// margin share what they have drawn (every inventory item shows the same tile).
// Masks baked when the game was built stand in for drawing.
class HitMask {
public:
    static constexpr std::uint8_t kOpaqueEnough = 64;  // alpha of a drawn cell that takes touches

    HitMask(std::string file, Rect box, double margin);

    // Masks baked into this file answer touches on the pictures they were made
    // from, drawing nothing; read on the first touch after. A missing file is
    // none; a damaged one is said on stderr, and pictures are drawn as before.
    static void useBaked(std::filesystem::path file);

    // p in the coordinates the box is given in.
    bool covers(Point p) const;
    // How many cells have been drawn so far, by this mask or one it shares with.
    std::size_t cellsDrawn() const;

    // The picture and the cells it is drawn in.
    const std::string& file() const { return file_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    using Cell = std::pair<int, int>;  // column, row
    struct Answers;

    PixelWindow windowAround(Cell cell) const;
    bool bakedAnswer(Cell cell, const OpaqueCells& baked) const;
    std::optional<bool> drawnAnswer(Cell cell, Answers& known) const;
    Answers& answers() const;

    std::string file_;  // a path, split into its parts only when drawn: a library holds a mask per look
    Rect box_;
    double margin_;
    Rect reach_;
    int columns_;
    int rows_;
    double unitX_;
    double unitY_;
    int pad_;  // cells of margin
    mutable std::once_flag answersFound_;  // found on the first touch: a load finds none
    mutable std::shared_ptr<Answers> answers_;
};

}  // namespace tessera
