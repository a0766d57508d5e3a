#include "platform/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessera {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One overtone of a timbre: frequency ratio, level, and how much faster than
// the note's own decay it fades.
struct Partial {
    double ratio;
    double gain;
    double decayScale;
};
using Timbre = std::span<const Partial>;

constexpr std::array<Partial, 2> kSoftTimbre{{{1.0, 1.0, 1.0}, {2.0, 0.12, 2.0}}};
constexpr std::array<Partial, 4> kBellTimbre{{{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.12, 2.2}, {4.2, 0.05, 3.0}}};
constexpr std::array<Partial, 3> kMetalTimbre{{{1.0, 1.0, 1.0}, {2.76, 0.3, 1.5}, {5.4, 0.1, 2.0}}};
// The slightly detuned twin beats slowly against the fundamental: a warm chorus.
constexpr std::array<Partial, 4> kPadTimbre{{{1.0, 1.0, 0.0}, {1.004, 0.5, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.05, 0.0}}};
constexpr std::array<Partial, 2> kBassTimbre{{{1.0, 1.0, 1.0}, {2.0, 0.25, 1.5}}};

// Times in seconds. The envelope rises from zero over `attack` and falls back
// to zero over the last `release`, so no note starts or ends with a click.
struct Note {
    double start;
    double length;
    double frequency;
    double gain;
    double attack;
    double release;
    double decay = 0.0;  // exponential fade per second
    double glide = 1.0;  // frequency ratio reached at the end
};

// Cut: a one-shot sound ends with its buffer. Wrap: the buffer is one period
// of a loop, and what rings past its end sounds again at its start.
enum class Edge { Cut, Wrap };

double easeIn(double x) {
    const double s = std::sin(0.5 * std::numbers::pi * std::clamp(x, 0.0, 1.0));
    return s * s;
}

double envelope(const Note& note, double t) {
    const double rise = t < note.attack ? easeIn(t / note.attack) : 1.0;
    const double left = note.length - t;
    const double fall = left < note.release ? easeIn(left / note.release) : 1.0;
    return rise * fall;
}

// Overtones near half the sample rate would fold back as harsh alias tones.
bool audible(const Partial& partial, const Note& note, int sampleRate) {
    const double highest = note.frequency * std::max(1.0, note.glide) * partial.ratio;
    return highest < 0.45 * sampleRate;
}

std::size_t sampleIndex(long long position, std::size_t size, Edge edge) {
    if (edge == Edge::Cut) return static_cast<std::size_t>(position);
    const auto n = static_cast<long long>(size);
    return static_cast<std::size_t>(((position % n) + n) % n);
}

// One running partial of a note. Its phasor (re, im) turns by a fixed angle
// per sample, far cheaper than a sine per sample; a glide re-aims the turn.
struct Oscillator {
    double ratio;
    double level;
    double fade;
    double re = 1.0;
    double im = 0.0;
    double turnRe = 1.0;
    double turnIm = 0.0;

    void aim(double step) {
        turnRe = std::cos(ratio * step);
        turnIm = std::sin(ratio * step);
    }
    double advance() {
        const double value = level * im;
        const double nextRe = re * turnRe - im * turnIm;
        im = re * turnIm + im * turnRe;
        re = nextRe;
        level *= fade;
        return value;
    }
};

double angleStep(const Note& note, int sampleRate, double t) {
    const double bend = note.glide == 1.0 ? 1.0 : std::pow(note.glide, t / note.length);
    return kTwoPi * note.frequency * bend / sampleRate;
}

std::vector<Oscillator> oscillators(const Note& note, Timbre timbre, int sampleRate) {
    std::vector<Oscillator> out;
    for (const Partial& partial : timbre) {
        if (!audible(partial, note, sampleRate)) continue;
        Oscillator oscillator{partial.ratio, partial.gain, std::exp(-note.decay * partial.decayScale / sampleRate)};
        oscillator.aim(angleStep(note, sampleRate, 0.0));
        out.push_back(oscillator);
    }
    return out;
}

void addNote(std::vector<float>& mix, int sampleRate, const Note& note, Timbre timbre, Edge edge) {
    const auto count = std::llround(note.length * sampleRate);
    const bool glides = note.glide != 1.0;
    std::vector<Oscillator> partials = oscillators(note, timbre, sampleRate);
    const auto first = std::llround(note.start * sampleRate);
    // A cut note that would start before the buffer loses its opening instead.
    const long long skipped = edge == Edge::Cut ? std::max(0LL, -first) : 0LL;
    std::size_t index = sampleIndex(first + skipped, mix.size(), edge);
    for (long long i = skipped; i < count; ++i, ++index) {
        if (index == mix.size()) {
            if (edge == Edge::Cut) break;
            index = 0;
        }
        const double t = static_cast<double>(i) / sampleRate;
        double value = 0.0;
        for (Oscillator& o : partials) {
            if (glides) o.aim(angleStep(note, sampleRate, t));
            value += o.advance();
        }
        mix[index] += static_cast<float>(note.gain * envelope(note, t) * value);
    }
}

// Scales the mix so its loudest sample sits at `peak` of full scale.
PcmBuffer toPcm(const std::vector<float>& mix, int sampleRate, double peak) {
    float loudest = 0.0f;
    for (const float v : mix) loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0.0f ? peak * 32767.0 / loudest : 0.0;
    PcmBuffer pcm{sampleRate, {}};
    pcm.samples.reserve(mix.size());
    for (const float v : mix) pcm.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
    return pcm;
}

struct EffectRecipe {
    std::span<const Note> notes;
    Timbre timbre;
    double peak;
};

PcmBuffer renderEffect(const EffectRecipe& recipe, int sampleRate) {
    if (sampleRate <= 0) return {};
    double end = 0.0;
    for (const Note& note : recipe.notes) end = std::max(end, note.start + note.length);
    std::vector<float> mix(static_cast<std::size_t>(std::llround(end * sampleRate)), 0.0f);
    for (const Note& note : recipe.notes) addNote(mix, sampleRate, note, recipe.timbre, Edge::Cut);
    return toPcm(mix, sampleRate, recipe.peak);
}

constexpr std::array<Note, 1> kButtonNotes{{{0.0, 0.07, 760.0, 1.0, 0.002, 0.02, 30.0, 0.7}}};
constexpr std::array<Note, 2> kObjectNotes{{
    {0.0, 0.42, 880.0, 1.0, 0.004, 0.12, 5.0},    // A5
    {0.12, 0.54, 1318.51, 1.0, 0.004, 0.2, 4.5},  // E6
}};
constexpr std::array<Note, 1> kNumtextNotes{{{0.0, 0.16, 2349.32, 1.0, 0.001, 0.04, 22.0}}};  // D7

// --- music ---------------------------------------------------------------

struct Chord {
    int bass;  // MIDI note numbers
    std::array<int, 4> pad;
    std::array<int, 4> arpeggio;
};

// Cmaj7, Am7, Fmaj7, G6: each held for one bar of the loop.
constexpr std::array<Chord, 4> kProgression{{
    {48, {60, 64, 67, 71}, {72, 76, 79, 83}},
    {45, {57, 60, 64, 67}, {69, 72, 76, 79}},
    {41, {53, 57, 60, 64}, {65, 69, 72, 76}},
    {43, {55, 59, 62, 64}, {67, 71, 74, 76}},
}};
constexpr std::array<int, 8> kArpeggioPattern{0, 1, 2, 3, 1, 2, 3, 2};
constexpr double kBarSeconds = 6.0;
constexpr double kMusicPeak = 0.28;

double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Pads start early and end late so neighbouring chords cross-fade.
Note padNote(double barStart, int pitch) {
    return {barStart - 1.0, kBarSeconds + 2.0, midiFrequency(pitch), 0.22, 2.0, 2.0};
}

Note bassNote(double barStart, int pitch) {
    return {barStart, kBarSeconds + 0.5, midiFrequency(pitch), 0.45, 0.08, 1.2, 0.25};
}

Note arpeggioNote(double barStart, int step, int pitch) {
    const double stepSeconds = kBarSeconds / kArpeggioPattern.size();
    return {barStart + step * stepSeconds, 2.2, midiFrequency(pitch), 0.18, 0.006, 0.5, 1.8};
}

void addBar(std::vector<float>& mix, int sampleRate, const Chord& chord, double barStart) {
    for (const int pitch : chord.pad) addNote(mix, sampleRate, padNote(barStart, pitch), kPadTimbre, Edge::Wrap);
    addNote(mix, sampleRate, bassNote(barStart, chord.bass), kBassTimbre, Edge::Wrap);
    for (std::size_t step = 0; step < kArpeggioPattern.size(); ++step) {
        const int pitch = chord.arpeggio[static_cast<std::size_t>(kArpeggioPattern[step])];
        addNote(mix, sampleRate, arpeggioNote(barStart, static_cast<int>(step), pitch), kBellTimbre, Edge::Wrap);
    }
}

}  // namespace

double PcmBuffer::seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }

PcmBuffer synthesizeButton(int sampleRate) { return renderEffect({kButtonNotes, kSoftTimbre, 0.45}, sampleRate); }

PcmBuffer synthesizeObject(int sampleRate) { return renderEffect({kObjectNotes, kBellTimbre, 0.5}, sampleRate); }

PcmBuffer synthesizeNumtext(int sampleRate) { return renderEffect({kNumtextNotes, kMetalTimbre, 0.4}, sampleRate); }

PcmBuffer synthesizeMusic(int sampleRate) {
    if (sampleRate <= 0) return {};
    const double loopSeconds = kBarSeconds * kProgression.size();
    std::vector<float> mix(static_cast<std::size_t>(std::llround(loopSeconds * sampleRate)), 0.0f);
    for (std::size_t bar = 0; bar < kProgression.size(); ++bar)
        addBar(mix, sampleRate, kProgression[bar], static_cast<double>(bar) * kBarSeconds);
    return toPcm(mix, sampleRate, kMusicPeak);
}

std::vector<std::int16_t> spreadToChannels(std::span<const std::int16_t> mono, int channels) {
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    std::vector<std::int16_t> out;
    out.reserve(mono.size() * width);
    for (const std::int16_t sample : mono) out.insert(out.end(), width, sample);
    return out;
}

}  // namespace tessera
