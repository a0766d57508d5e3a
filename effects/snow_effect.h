#pragma once

#include "effects/background_list.h"
#include "effects/drift_tween.h"
#include "effects/flake_layer.h"
#include "effects/snow_background.h"
#include "platform/bitmap.h"
#include "platform/clip.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class PictureLoader;

// What a snow effect takes from the game around it.
struct SnowServices {
    PictureLoader* pictures = nullptr;  // none: no background pictures
    std::uint32_t seed = 1;             // where the flakes start and how fast each drifts
};

// Falling snow in 32 layers of depth, optionally over a cycling background
// picture. A self-contained component: it is placed and configured by the
// authored setup of its screen and takes no input.
//
// Its symbol needs 2 frames: the clip plays, so its scripts on both frames run
// the frame update on every frame tick, in step with the rest of the timeline
// (a timer could not keep to the frame times exactly).
//
// Each flake is a bitmap drawn once per depth and sample at initialisation; the
// frame update only moves numbers and drawOwn lists one bitmap per flake.
class SnowEffect : public Clip {
public:
    explicit SnowEffect(const ClipInit& init, SnowServices services = {});

    // Settings. numOfFlakes is the total until initialisation, which turns it
    // into the count per layer: 1 + numOfFlakes / 32.
    int numOfFlakes() const { return numOfFlakes_; }
    void setNumOfFlakes(int count) { numOfFlakes_ = count; }
    double blurCoeff() const { return blurCoeff_; }
    void setBlurCoeff(double coeff) { blurCoeff_ = coeff; }
    double transitionDuration() const { return transitionDuration_; }
    void setTransitionDuration(double seconds) { transitionDuration_ = seconds; }
    // Library symbols whose frame-1 looks are the flake shapes.
    const std::vector<std::string>& flakeSamples() const { return flakeSamples_; }
    void setFlakeSamples(std::vector<std::string> names) { flakeSamples_ = std::move(names); }

    // Writing starts a 72-frame tween to the new value.
    double wind() const { return drift_.wind(); }
    void setWind(double wind) { drift_.setWind(wind); }
    double gravity() const { return drift_.gravity(); }
    void setGravity(double gravity) { drift_.setGravity(gravity); }

    // Reading gives the current size; writing asks for a size the next frame applies.
    double width() const { return size_.width; }
    double height() const { return size_.height; }
    void setWidth(double width) { requested_.width = width; }
    void setHeight(double height) { requested_.height = height; }

    // The authored setup sets true before its settings and false after them;
    // false initialises the component (once).
    void setComponentInspectorSetting(bool applying);

    // Starts or replaces the background list (XML text, see parseBackgroundList)
    // and shows its next entry. Text that is not XML leaves the list as it was.
    void load(std::string_view xmlList);
    void load(std::vector<BackgroundEntry> entries);
    // Shows the next entry of the current list.
    void load();

    bool initialised() const { return initialised_; }
    // The frame update; the frame scripts call it on every tick.
    void stepFrame();

    const std::vector<FlakeLayer>& layers() const { return layers_; }
    // Made on the first frame that draws the snow: a run that draws nothing never needs them.
    const std::vector<BitmapPtr>& flakeBitmaps() const;
    const SnowBackground& background() const { return background_; }

    void drawOwn(const Matrix& toStage, double alpha, std::vector<DrawItem>& out) const override;

protected:
    void onConstructed() override;

private:
    struct Ratios {
        float x = 1;
        float y = 1;
    };

    void initialise();
    std::vector<const Symbol*> resolveSamples() const;
    FlakeLayer makeLayer(int depth, std::size_t count, std::size_t samples);
    double uniform();  // [0, 1)
    Ratios applyRequestedSize();
    void moveFlakes(const Ratios& ratios);
    void showNext();
    void drawFlakes(const Matrix& toStage, double alpha, std::vector<DrawItem>& out) const;

    int numOfFlakes_ = 1000;
    double blurCoeff_ = 0.4;
    double transitionDuration_ = 2;
    std::vector<std::string> flakeSamples_;
    DriftTween drift_{0, 0.4};
    AreaSize size_;
    AreaSize requested_;

    bool initialised_ = false;
    int parity_ = 0;
    std::mt19937 random_;
    Symbol defaultFlake_;
    std::vector<const Symbol*> samples_;  // as they were at initialise, with its blur
    double samplesBlur_ = 0;
    mutable std::vector<BitmapPtr> flakeBitmaps_;
    std::vector<FlakeLayer> layers_;
    SnowBackground background_;
};

}  // namespace tessera
