#pragma once

#include <string>

namespace tessera {

// One kind of full-screen ad: idle, loading, ready or showing. The rules of
// when a load or a show is allowed live here so every service keeps them alike.
class FullScreenSlot {
public:
    enum class State { idle, loading, ready, showing };

    State state() const { return state_; }
    bool ready() const { return state_ == State::ready; }
    bool showing() const { return state_ == State::showing; }
    bool loading() const { return state_ == State::loading; }
    const std::string& unit() const { return unit_; }
    bool showWhenLoaded() const { return showWhenLoaded_; }

    // False while loading or showing; a ready ad never shown is dropped.
    bool beginLoad(const std::string& unit, bool showWhenLoaded) {
        if (state_ == State::loading || state_ == State::showing) return false;
        state_ = State::loading;
        unit_ = unit;
        showWhenLoaded_ = showWhenLoaded;
        return true;
    }
    // True when the ad was loading and is now ready.
    bool finishLoad() { return moveFrom(State::loading, State::ready); }
    bool failLoad() { return moveFrom(State::loading, State::idle); }
    bool beginShow() { return moveFrom(State::ready, State::showing); }
    bool close() { return moveFrom(State::showing, State::idle); }

private:
    bool moveFrom(State from, State to) {
        if (state_ != from) return false;
        state_ = to;
        return true;
    }

    State state_ = State::idle;
    std::string unit_;
    bool showWhenLoaded_ = false;
};

}  // namespace tessera
