/*
 * Stands in for real playback by recording each play and stop-all, and gives known sounds channel
 * ids counting up from 0.
 */
#include "platform/sound/fake_sound.h"

namespace tessera {

bool FakeSound::knows(std::string_view name) const { return isLibrarySound(name); }

SoundChannel FakeSound::play(std::string_view name, int loops) {
    const SoundChannel channel = names_.accepts(name) ? SoundChannel(nextChannel_++) : SoundChannel();
    // Only looped music counts: with loops 0 it ends by itself, and nothing here would notice
    // that.
    if (channel.isValid() && name == kMusicSound && loops > 0) ++musicLoops_;
    calls_.push_back({Call::Kind::Play, std::string(name), loops, channel});
    return channel;
}

void FakeSound::stopAll() {
    musicLoops_ = 0;
    calls_.push_back({Call::Kind::StopAll, {}, 0, {}});
}

std::vector<std::string> FakeSound::effectsPlayed() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        // An invalid channel marks an unknown name.
        if (call.kind == Call::Kind::Play && call.channel.isValid() && call.name != kMusicSound)
            names.push_back(call.name);
    }
    return names;
}

}  // namespace tessera
