#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_library.h"
#include "platform/sound/sound_service.h"

namespace tessera {

// Records what the game asked to hear, for tests and the headless runner.
class FakeSound final : public SoundService {
public:
    struct Call {
        enum class Kind { Play, StopAll };
        Kind kind = Kind::Play;
        std::string name;  // empty for StopAll
        int loops = 0;
        SoundChannel channel;  // none for StopAll and unknown names
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool knows(std::string_view name) const override;
    SoundChannel play(std::string_view name, int loops = 0) override;
    void stopAll() override;

    // Every play (known or not) and stop-all, in order.
    const std::vector<Call>& calls() const { return calls_; }
    // Names of the effects that played (known names other than the music), in order.
    std::vector<std::string> effectsPlayed() const;
    // The music was started looping and nothing has stopped it since.
    bool musicPlaying() const { return musicLoops_ > 0; }
    // More than one means the music was started over itself.
    int musicLoopsPlaying() const { return musicLoops_; }

    // Forgets the record; what is playing stays playing.
    void clearRecord() { calls_.clear(); }

private:
    SoundNameCheck names_;
    std::vector<Call> calls_;
    int nextChannel_ = 0;
    int musicLoops_ = 0;
};

}  // namespace tessera
