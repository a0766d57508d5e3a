#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/sound/sound_library.h"
#include "platform/sound/sound_service.h"

struct Mix_Chunk;

namespace tessera {

struct MixerFunctions;

// Open: play through the default audio device. None: start muted at the
// device (no device is opened at all), for a player who asked for silence.
enum class AudioDevice { Open, None };

// Plays the library sounds through SDL_mixer. The sounds are synthesized on a
// worker thread started with the service, off the game's start; the first play
// waits for them. Without a usable device it stays silent: one line on
// stderr, and every call does nothing. Owns the SDL audio subsystem, not the
// window; one instance per process, since the mixer device is process-wide.
class MixerSound final : public SoundService {
public:
    explicit MixerSound(AudioDevice device = AudioDevice::Open);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    bool knows(std::string_view name) const override;
    SoundChannel play(std::string_view name, int loops = 0) override;
    void stopAll() override;

    bool isSilent() const { return !deviceOpen_; }
    int channelsPlaying() const;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Loaded {
        std::string_view name;
        std::vector<std::int16_t> frames;  // interleaved for the device
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };

    void openDevice();
    void closeDevice();
    void startSynthesis(int sampleRate, int channels);
    void takeSynthesized();
    Mix_Chunk* chunkFor(std::string_view name);

    SoundNameCheck names_;
    std::future<std::vector<Loaded>> synthesis_;  // until the first play takes it
    std::vector<Loaded> sounds_;
    const MixerFunctions* mixer_ = nullptr;  // SDL_mixer, once opened
    bool audioStarted_ = false;
    bool deviceOpen_ = false;
};

}  // namespace tessera
