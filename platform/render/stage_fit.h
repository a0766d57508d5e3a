#pragma once

#include "platform/geometry.h"

namespace tessera {

// The stage stretched to fill an output in both directions (exact fit: no
// bars, the aspect follows the output).
class StageFit {
public:
    StageFit(double stageWidth, double stageHeight, double outputWidth, double outputHeight)
        : scaleX_(stageWidth > 0 ? outputWidth / stageWidth : 1),
          scaleY_(stageHeight > 0 ? outputHeight / stageHeight : 1) {}

    // Stage coordinates to output pixels.
    Matrix toOutput() const { return Matrix::scaling(scaleX_, scaleY_); }
    Point toOutput(Point stage) const { return {stage.x * scaleX_, stage.y * scaleY_}; }
    // Output pixels (a pointer in the window) back to the stage.
    Point toStage(Point output) const {
        return {scaleX_ > 0 ? output.x / scaleX_ : 0, scaleY_ > 0 ? output.y / scaleY_ : 0};
    }

private:
    double scaleX_;
    double scaleY_;
};

}  // namespace tessera
