#pragma once

namespace tessera {

// Wind and gravity ease linearly to a new value over a fixed number of frames,
// reaching it on the last one and holding it after.
class DriftTween {
public:
    static constexpr int kFrames = 72;

    DriftTween(double wind, double gravity) : wind_{wind, wind, wind}, gravity_{gravity, gravity, gravity} {}

    double wind() const { return wind_.current; }
    double gravity() const { return gravity_.current; }
    void setWind(double target) { retarget(wind_, target); }
    void setGravity(double target) { retarget(gravity_, target); }
    bool running() const { return countdown_ > 0; }

    void step() {
        if (countdown_ <= 0) return;
        const double t = static_cast<double>(kFrames + 1 - countdown_) / kFrames;
        --countdown_;
        wind_.at(t);
        gravity_.at(t);
    }

private:
    struct Channel {
        double start;
        double target;
        double current;
        void at(double t) { current = start + t * (target - start); }
    };

    // Both channels start again from where they are, so one keeps heading for
    // its own target while the other turns.
    void retarget(Channel& channel, double target) {
        wind_.start = wind_.current;
        gravity_.start = gravity_.current;
        channel.target = target;
        countdown_ = kFrames;
    }

    Channel wind_;
    Channel gravity_;
    int countdown_ = 0;
};

}  // namespace tessera
