/*
 * Checks the sound service with no device, with a device deliberately left closed, and with SDL's
 * dummy driver, which needs no sound hardware. Each test picks the driver through an environment
 * variable before it constructs MixerSound, since the choice has to be in place when the device is
 * opened. What the service prints to stderr is captured and its lines are counted.
 */
#include "platform/sound/mixer_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace tessera {
namespace {

long countLines(const std::string& text) { return std::ranges::count(text, '\n'); }

// Chooses SDL's audio driver for one test and puts the old choice back after.
class MixerSoundTest : public testing::Test {
protected:
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(kDriver)) saved_ = old;
    }
    void TearDown() override {
        // The 1 lets setenv overwrite the test's own value. A variable that was absent before is
        // removed again, not left empty.
        if (saved_) setenv(kDriver, saved_->c_str(), 1);
        else unsetenv(kDriver);
    }
    static void useDriver(const char* name) { setenv(kDriver, name, 1); }

private:
    static constexpr const char* kDriver = "SDL_AUDIODRIVER";
    std::optional<std::string> saved_;
};

TEST_F(MixerSoundTest, WithoutADeviceStaysSilentAfterOneLine) {
    useDriver("tessera-no-such-driver");
    testing::internal::CaptureStderr();
    {
        MixerSound sound;
        EXPECT_TRUE(sound.isSilent());
        EXPECT_FALSE(sound.play("button").isValid());
        EXPECT_FALSE(sound.play("bgSound", kLoopForever).isValid());
        EXPECT_FALSE(sound.play("no-such-sound").isValid());
        sound.stopAll();
        EXPECT_EQ(sound.channelsPlaying(), 0);
        // Names are still known without a device, so knows() does not depend on whether anything
        // can be heard.
        EXPECT_TRUE(sound.knows("object"));
    }
    // Read after the block, so anything the destructor prints counts towards the one line too.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log), 1) << log;
}

TEST_F(MixerSoundTest, StartedMutedOpensNoDeviceAndSaysNothing) {
    useDriver("tessera-no-such-driver");  // would print a line if it were tried
    testing::internal::CaptureStderr();
    {
        MixerSound sound(AudioDevice::None);
        EXPECT_TRUE(sound.isSilent());
        EXPECT_FALSE(sound.play("object").isValid());
        sound.stopAll();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(MixerSoundTest, DummyDevicePlaysEffectsBesideTheMusicUntilStopAll) {
    useDriver("dummy");
    MixerSound sound;
    ASSERT_FALSE(sound.isSilent());
    const SoundChannel music = sound.play("bgSound", kLoopForever);
    const SoundChannel chime = sound.play("object");
    const SoundChannel tick = sound.play("numtext");
    ASSERT_TRUE(music.isValid());
    ASSERT_TRUE(chime.isValid());
    ASSERT_TRUE(tick.isValid());
    EXPECT_NE(music, chime);
    EXPECT_NE(chime, tick);
    // Only the looping music is sure to be playing still; the two effects may have ended by now,
    // so the test asks for at least 1 and not for 3.
    EXPECT_GE(sound.channelsPlaying(), 1) << "the music loops for good";

    sound.stopAll();
    EXPECT_EQ(sound.channelsPlaying(), 0);
    EXPECT_TRUE(sound.play("button").isValid()) << "sounds play again after a stop-all";
}

TEST_F(MixerSoundTest, DummyDeviceReportsAnUnknownNameOnceAndPlaysNothing) {
    useDriver("dummy");
    MixerSound sound;
    ASSERT_FALSE(sound.isSilent());
    // Capture starts after construction, so startup output cannot add to the count.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.play("chime").isValid());
    EXPECT_FALSE(sound.play("chime", kLoopForever).isValid());
    const std::string log = testing::internal::GetCapturedStderr();
    // Two calls with the same unknown name, one of them looping, give one line: the report is made
    // once per name and not per call.
    EXPECT_EQ(countLines(log), 1) << log;
    EXPECT_EQ(sound.channelsPlaying(), 0);
}

TEST_F(MixerSoundTest, DeviceCanBeOpenedAgainAfterAServiceEnds) {
    useDriver("dummy");
    // Each round's service is destroyed at the end of the loop body, so the second round opens the
    // device after the first has let go of it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MixerSound sound;
        ASSERT_FALSE(sound.isSilent());
        EXPECT_TRUE(sound.play("bgSound", kLoopForever).isValid());
    }
}

}  // namespace
}  // namespace tessera
