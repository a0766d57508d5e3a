#pragma once

#include <string_view>

namespace tessera {

class Advertising;
class Clip;
class Clock;
class Walkthrough;
struct GameConfig;
struct MyVar;
struct Services;

// What the ads side reaches of the game: the services, the build's settings,
// the record, the main timeline's parts and the few play switches and sounds
// its answers change. The shell implements it.
class AdsContext {
public:
    virtual ~AdsContext() = default;

    // False once the main timeline is gone or ended: late answers then change nothing.
    virtual bool showing() const = 0;

    virtual Services& services() = 0;
    // The game's clock, for the pacing of re-requests.
    virtual Clock& clock() = 0;
    virtual const GameConfig& config() const = 0;
    virtual MyVar& record() = 0;
    // A child of the main timeline that the current frame holds, or null.
    virtual Clip* part(std::string_view instanceName) = 0;

    // `gametimeStart`: a game is being played.
    virtual bool playing() const = 0;
    virtual void stopAllSounds() = 0;
    virtual void startMusic() = 0;
    // The ad countdown's timer again, keeping the seconds left.
    virtual void restartCountdown() = 0;

    virtual Advertising& adverts() = 0;
    virtual Walkthrough& walkthrough() = 0;
};

}  // namespace tessera
