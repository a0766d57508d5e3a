#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

inline constexpr int kSynthSampleRate = 44100;

// Mono 16-bit samples at a given rate.
struct PcmBuffer {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const;
};

// Each sound is computed from code alone, the same samples for the same rate;
// a rate of zero or less gives an empty buffer.
PcmBuffer synthesizeButton(int sampleRate);   // short soft blip
PcmBuffer synthesizeObject(int sampleRate);   // rising two-note chime
PcmBuffer synthesizeNumtext(int sampleRate);  // short high bell tick
// Calm pad chords with a slow arpeggio. The buffer is one period of a loop:
// notes that ring past the end continue at its start, so it joins seamlessly.
PcmBuffer synthesizeMusic(int sampleRate);

// Interleaves mono samples for a device with `channels` channels.
std::vector<std::int16_t> spreadToChannels(std::span<const std::int16_t> mono, int channels);

}  // namespace tessera
