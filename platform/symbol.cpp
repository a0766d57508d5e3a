/*
 * Looks up a symbol's labels and text field, and builds the matrix for a placed child.
 */
#include "platform/symbol.h"

namespace tessera {

std::optional<int> Symbol::frameOfLabel(std::string_view label) const {
    const auto found = labels.find(label);
    if (found == labels.end()) return std::nullopt;
    return found->second;
}

const Look* Symbol::textField() const {
    for (const Look& look : looks) {
        if (look.shape == Shape::text) return &look;
    }
    return nullptr;
}

std::string Symbol::labelAt(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [label, at] : labels) {
        // With a on frame 1 and b on 5, frame 4 gives a; of labels sharing a frame, the strict >
        // keeps the first in map order.
        if (at <= frame && at > bestFrame) {
            best = label;
            bestFrame = at;
        }
    }
    return best;
}

Matrix placementMatrix(const ChildPlacement& placement, const Symbol& child) {
    // A width of 50 on a child 100 wide scales it by 0.5 and leaves scaleX unused.
    return Matrix::translation(placement.x, placement.y) * Matrix::rotationDegrees(placement.rotation) *
           Matrix::scaling(placedScale(placement.width, child.width, placement.scaleX),
                           placedScale(placement.height, child.height, placement.scaleY));
}

}  // namespace tessera
