/*
 * Renders each sound effect and the music through the synthesizer and measures the resulting
 * samples, instead of comparing them with stored recordings. Small helpers reduce a buffer to a
 * peak, an RMS level, a dominant frequency or a sharpest bend, and the tests hold those numbers
 * against limits. The effects run through one table of cases, so a new row gets the common checks.
 * The music is rendered once and shared by its fixture's tests, which only read it.
 */
#include "platform/sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace tessera {
namespace {

constexpr double kFullScale = 32767.0;

// Loudest sample as a fraction of full scale. A sample of -32768 gives slightly more than 1, since
// the divisor is 32767.
double peakLevel(const PcmBuffer& pcm) {
    int loudest = 0;
    for (const auto s : pcm.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest / kFullScale;
}

// Needs a non-empty buffer: with no samples the division is 0/0 and the result is NaN.
double rmsLevel(const PcmBuffer& pcm) {
    double sum = 0.0;
    for (const auto s : pcm.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(pcm.samples.size())) / kFullScale;
}

// Power at one frequency over a stretch of the buffer (Goertzel).
double powerAt(const PcmBuffer& pcm, double hz, std::size_t from, std::size_t to) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / pcm.sampleRate);
    double previous = 0.0;
    double before = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double current = pcm.samples[i] + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    // Gives the squared magnitude from the last two filter states alone. It grows with the length
    // of the stretch, so compare only powers taken over the same samples.
    return previous * previous + before * before - coefficient * previous * before;
}

// Tries 100 to 5000 Hz in 10 Hz steps, so the answer is a multiple of 10 and the lowest candidate
// wins a tie. The end is clamped to the buffer, which lets a window outlast a short effect.
double dominantFrequency(const PcmBuffer& pcm, double fromSeconds, double toSeconds) {
    const auto from = static_cast<std::size_t>(fromSeconds * pcm.sampleRate);
    const auto to = std::min(pcm.samples.size(), static_cast<std::size_t>(toSeconds * pcm.sampleRate));
    double best = 0.0;
    // Starts below zero so that even silence or an empty range, whose power is 0, yields the first
    // candidate, 100 Hz.
    double bestPower = -1.0;
    for (double hz = 100.0; hz <= 5000.0; hz += 10.0) {
        const double power = powerAt(pcm, hz, from, to);
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

struct EffectCase {
    std::string name;
    PcmBuffer (*synthesize)(int);
    double minSeconds;
    double maxSeconds;
    double lowHz;  // where the loudest frequency of the opening must lie
    double highHz;
};

// Disjoint lengths and pitches keep the three effects apart by ear.
const EffectCase kEffects[] = {
    {"button", synthesizeButton, 0.03, 0.10, 450.0, 900.0},
    {"numtext", synthesizeNumtext, 0.10, 0.25, 2000.0, 2800.0},
    {"object", synthesizeObject, 0.40, 0.90, 800.0, 950.0},
};

class EffectSynthesis : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectSynthesis, HasItsLengthPitchAndHeadroomAtAnyRate) {
    const EffectCase& effect = GetParam();
    for (const int rate : {22050, kSynthSampleRate, 48000}) {
        SCOPED_TRACE(rate);
        const PcmBuffer pcm = effect.synthesize(rate);
        EXPECT_EQ(pcm.sampleRate, rate);
        EXPECT_GE(pcm.seconds(), effect.minSeconds);
        EXPECT_LE(pcm.seconds(), effect.maxSeconds);
        EXPECT_LT(peakLevel(pcm), 0.9) << "no headroom: the effect would clip beside the music";
        EXPECT_GT(peakLevel(pcm), 0.2) << "too quiet to hear";
        const double pitch = dominantFrequency(pcm, 0.0, 0.05);
        EXPECT_GE(pitch, effect.lowHz);
        EXPECT_LE(pitch, effect.highHz);
    }
}

TEST_P(EffectSynthesis, StartsAndEndsAtSilenceSoItDoesNotClick) {
    const PcmBuffer pcm = GetParam().synthesize(kSynthSampleRate);
    // Stops the test here on an empty buffer, because front() and back() below would be undefined.
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_LE(std::abs(pcm.samples.front()), 0.01 * kFullScale);
    EXPECT_LE(std::abs(pcm.samples.back()), 0.01 * kFullScale);
}

TEST_P(EffectSynthesis, IsTheSameEveryTime) {
    EXPECT_EQ(GetParam().synthesize(kSynthSampleRate).samples, GetParam().synthesize(kSynthSampleRate).samples);
}

// The names become the test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Library, EffectSynthesis, testing::ValuesIn(kEffects),
                         [](const auto& info) { return info.param.name; });

TEST(EffectSynthesis, EveryTwoEffectsDifferInLengthOrPitch) {
    for (const EffectCase& a : kEffects) {
        for (const EffectCase& b : kEffects) {
            // Skips an effect paired with itself and the mirrored pair, so three effects give
            // three comparisons.
            if (a.name >= b.name) continue;
            SCOPED_TRACE(a.name + " / " + b.name);
            const PcmBuffer pa = a.synthesize(kSynthSampleRate);
            const PcmBuffer pb = b.synthesize(kSynthSampleRate);
            const double lengthRatio = std::max(pa.seconds(), pb.seconds()) / std::min(pa.seconds(), pb.seconds());
            const double fa = dominantFrequency(pa, 0.0, 0.05);
            const double fb = dominantFrequency(pb, 0.0, 0.05);
            const double pitchRatio = std::max(fa, fb) / std::min(fa, fb);
            // One clear difference is enough. By the table's limits, button and numtext may both
            // last 0.10 s, but their pitches differ by at least 2000 / 900, about 2.2.
            EXPECT_TRUE(lengthRatio > 1.5 || pitchRatio > 1.3) << lengthRatio << " " << pitchRatio;
        }
    }
}

TEST(EffectSynthesis, PickupChimeRisesToItsSecondNote) {
    const PcmBuffer pcm = synthesizeObject(kSynthSampleRate);
    const double first = dominantFrequency(pcm, 0.0, 0.1);
    const double second = dominantFrequency(pcm, 0.25, 0.45);
    EXPECT_GT(second, first * 1.2);
}

// The largest second difference: how sharply the wave bends. A click at the
// loop point shows up as a bend far sharper than anything around it.
double sharpestBend(const std::vector<std::int16_t>& s) {
    double sharpest = 0.0;
    // Writing the bound as i + 1 < size avoids unsigned wrap-around on an empty vector; fewer than
    // three samples give 0. The run 0, 100, 0 bends by 200, while the even ramp 0, 100, 200 bends
    // by 0.
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        sharpest = std::max(sharpest, std::abs(static_cast<double>(s[i - 1]) - 2.0 * s[i] + s[i + 1]));
    return sharpest;
}

class MusicSynthesis : public testing::Test {
protected:
    // Runs once before the suite's first test, so the long render is not repeated for each one.
    static void SetUpTestSuite() { music_ = new PcmBuffer(synthesizeMusic(kSynthSampleRate)); }
    static void TearDownTestSuite() {
        delete music_;
        music_ = nullptr;
    }
    static const PcmBuffer& music() { return *music_; }

private:
    static inline PcmBuffer* music_ = nullptr;
};

TEST_F(MusicSynthesis, LastsAtLeastTwentySecondsAndStaysQuiet) {
    EXPECT_GE(music().seconds(), 20.0);
    EXPECT_LE(peakLevel(music()), 0.35);
    EXPECT_GT(rmsLevel(music()), 0.03) << "the music should still be heard";
}

TEST_F(MusicSynthesis, JoinsItsEndToItsStartWithoutAClick) {
    const auto& s = music().samples;
    // A fiftieth of a second, 960 samples at a rate of 48000. The music must hold at least that
    // many for the iterators below to stay in range.
    const std::size_t window = static_cast<std::size_t>(music().sampleRate / 50);
    std::vector<std::int16_t> around(s.end() - static_cast<std::ptrdiff_t>(window), s.end());
    // Copied before the start of the music is appended, so the tail is measured without the join.
    const std::vector<std::int16_t> tail = around;
    around.insert(around.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(window));
    const std::vector<std::int16_t> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(window));
    const double inside = std::max(sharpestBend(tail), sharpestBend(head));
    // The join may bend half as sharply again as the music on either side of it. The extra 2
    // leaves room for rounding when both sides are nearly flat: an inside bend of 0 still allows
    // 2.
    EXPECT_LE(sharpestBend(around), 1.5 * inside + 2.0);
    EXPECT_LE(std::abs(s.back() - s.front()), 0.02 * kFullScale);
}

TEST_F(MusicSynthesis, IsTheSameEveryTime) { EXPECT_EQ(synthesizeMusic(kSynthSampleRate).samples, music().samples); }

TEST(Synthesis, NoRateGivesNoSamples) {
    // Covers zero and a negative rate, both of which must return an empty buffer.
    for (const auto synthesize : {synthesizeButton, synthesizeObject, synthesizeNumtext, synthesizeMusic}) {
        EXPECT_TRUE(synthesize(0).samples.empty());
        EXPECT_TRUE(synthesize(-44100).samples.empty());
    }
}

TEST(SpreadToChannels, RepeatsEachSampleOncePerChannel) {
    const std::vector<std::int16_t> mono{1, -2, 3};
    EXPECT_EQ(spreadToChannels(mono, 2), (std::vector<std::int16_t>{1, 1, -2, -2, 3, 3}));
    EXPECT_EQ(spreadToChannels(mono, 1), mono);
}

}  // namespace
}  // namespace tessera
