/*
 * Plays synthesized sounds through SDL_mixer. Opening the device starts a worker that makes the
 * samples in the device's own rate and channel count. The first accepted play collects them, wraps
 * them as chunks and keeps them for later plays. Two flags record how far opening got, so closing
 * undoes just those steps, and a silent instance skips the mixer calls.
 */
#include "platform/sound/mixer_sound.h"

#include "platform/render/sdl_libraries.h"

#include <SDL.h>

#include <limits>
#include <string>

#include "platform/log.h"

namespace tessera {
namespace {

constexpr int kMixChannels = 16;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;

void reportSilence(std::string_view why) {
    logLine("no audio device (" + std::string(why) + "); the game plays without sound");
}

// SDL_mixer reads -1 as endless, so other negative counts become 0 and play once: -5 gives 0,
// while 3 stays 3 and is heard four times.
int mixerLoops(int loops) {
    if (loops == kLoopForever) return -1;
    return loops < 0 ? 0 : loops;
}

}  // namespace

// A chunk is only made once the mixer is open.
void MixerSound::ChunkFree::operator()(Mix_Chunk* chunk) const { mixerLibrary()->freeChunk(chunk); }

MixerSound::MixerSound(AudioDevice device) {
    if (device == AudioDevice::Open) openDevice();
}

MixerSound::~MixerSound() { closeDevice(); }

void MixerSound::openDevice() {
    mixer_ = mixerLibrary();
    if (!mixer_) {
        reportSilence("SDL_mixer cannot be loaded");
        return;
    }
    if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportSilence(sdl().GetError());
        return;
    }
    audioStarted_ = true;
    // No allowed changes: SDL converts to the hardware, the chunks stay in this format.
    if (mixer_->openAudioDevice(kSynthSampleRate, AUDIO_S16SYS, kDeviceChannels, kChunkFrames, nullptr, 0) != 0) {
        reportSilence(sdl().GetError());
        closeDevice();
        return;
    }
    deviceOpen_ = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The rate and channel count are read back because raw chunks are played without conversion,
    // so the synthesis must match what the device really uses.
    if (mixer_->querySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        reportSilence("unexpected sample format");
        closeDevice();
        return;
    }
    mixer_->allocateChannels(kMixChannels);
    startSynthesis(frequency, channels);
}

// The order matters: channels halt before their chunks are freed, and chunks are freed before the
// mixer closes. Cleared flags make a second call harmless.
void MixerSound::closeDevice() {
    if (synthesis_.valid()) synthesis_.wait();
    if (deviceOpen_) {
        mixer_->haltChannel(-1);
        synthesis_ = {};
        sounds_.clear();
        mixer_->closeAudio();
        deviceOpen_ = false;
    }
    if (audioStarted_) {
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

void MixerSound::startSynthesis(int sampleRate, int channels) {
    // The worker gets copies of the two numbers and touches no member; chunks stay null until
    // takeSynthesized makes them on the caller's thread.
    synthesis_ = std::async(std::launch::async, [sampleRate, channels] {
        std::vector<Loaded> made;
        made.reserve(librarySounds().size());
        for (const LibrarySound& sound : librarySounds()) {
            made.push_back({sound.name, spreadToChannels(sound.synthesize(sampleRate).samples, channels), nullptr});
        }
        return made;
    });
}

void MixerSound::takeSynthesized() {
    if (!synthesis_.valid()) return;
    // get() leaves the future invalid, so this loop runs only once.
    for (Loaded& loaded : synthesis_.get()) {
        const auto bytes = loaded.frames.size() * sizeof(std::int16_t);
        if (bytes > std::numeric_limits<Uint32>::max()) continue;
        // The chunk points into frames without copying. Moving the entry later keeps the vector's
        // heap buffer, so the pointer stays good.
        loaded.chunk.reset(
            mixer_->quickLoadRaw(reinterpret_cast<Uint8*>(loaded.frames.data()), static_cast<Uint32>(bytes)));
        if (!loaded.chunk) {
            logLine("sound \"" + std::string(loaded.name) + "\" could not be loaded: " + sdl().GetError());
            continue;
        }
        sounds_.push_back(std::move(loaded));
    }
}

Mix_Chunk* MixerSound::chunkFor(std::string_view name) {
    takeSynthesized();
    for (const Loaded& loaded : sounds_) {
        if (loaded.name == name) return loaded.chunk.get();
    }
    return nullptr;
}

bool MixerSound::knows(std::string_view name) const { return isLibrarySound(name); }

SoundChannel MixerSound::play(std::string_view name, int loops) {
    if (!deviceOpen_ || !names_.accepts(name)) return {};
    Mix_Chunk* const chunk = chunkFor(name);
    if (chunk == nullptr) return {};
    // The first -1 picks a free channel, the last sets no time limit. With all 16 busy the result
    // is -1, returned as no channel.
    const int channel = mixer_->playChannelTimed(-1, chunk, mixerLoops(loops), -1);
    return channel >= 0 ? SoundChannel(channel) : SoundChannel();
}

void MixerSound::stopAll() {
    if (deviceOpen_) mixer_->haltChannel(-1);
}

int MixerSound::channelsPlaying() const { return deviceOpen_ ? mixer_->playing(-1) : 0; }

}  // namespace tessera
