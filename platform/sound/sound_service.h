#pragma once

#include <string_view>

namespace tessera {

// The channel a sound plays on. A default channel is "none": nothing plays.
class SoundChannel {
public:
    constexpr SoundChannel() = default;
    constexpr explicit SoundChannel(int id) : id_(id) {}

    constexpr bool isValid() const { return id_ >= 0; }
    constexpr int id() const { return id_; }

    friend constexpr bool operator==(SoundChannel, SoundChannel) = default;

private:
    int id_ = -1;
};

// The largest 32-bit loop count: the sound plays again and again for good.
inline constexpr int kLoopForever = 2147483647;

// Library sound names the game plays.
inline constexpr std::string_view kButtonSound = "button";
inline constexpr std::string_view kObjectSound = "object";
inline constexpr std::string_view kNumtextSound = "numtext";
inline constexpr std::string_view kMusicSound = "bgSound";

// Playback of library sounds by class name. Sounds are never stopped one by one:
// stopAll silences the music and every effect at once.
class SoundService {
public:
    virtual ~SoundService() = default;

    virtual bool knows(std::string_view name) const = 0;

    // Plays the sound from its start, then `loops` more times (0 = once,
    // kLoopForever = for good). An unknown name gets one line on stderr and
    // plays nothing.
    virtual SoundChannel play(std::string_view name, int loops = 0) = 0;

    virtual void stopAll() = 0;
};

}  // namespace tessera
