/*
 * Pins down the sound double that other tests listen through: which names it accepts, what its
 * record holds and how it follows looping music. play() and stopAll() feed two separate pieces of
 * state, the record read by calls() and effectsPlayed(), and the music state read by
 * musicPlaying() and musicLoopsPlaying(). stopAll() ends the music and adds an entry of its own,
 * while clearRecord() empties the record and leaves the music running.
 */
#include "platform/sound/fake_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

using Kind = FakeSound::Call::Kind;

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
long countLines(const std::string& text) { return std::ranges::count(text, '\n'); }

TEST(SoundLibrary, KnowsExactlyTheGamesFourSounds) {
    const struct {
        const char* name;
        bool known;
    } cases[] = {{"button", true},  {"object", true},   {"numtext", true}, {"bgSound", true},
                 {"Button", false}, {"bgsound", false}, {"", false},       {"button ", false}};
    const FakeSound fake;
    for (const auto& c : cases) {
        // The free function and the fake must agree, and both match exactly: a capital, a trailing
        // space or an empty name is refused.
        EXPECT_EQ(isLibrarySound(c.name), c.known) << c.name;
        EXPECT_EQ(fake.knows(c.name), c.known) << c.name;
    }
}

TEST(FakeSound, RecordsPlaysAndStopsInOrderWithDistinctChannels) {
    FakeSound sound;
    const SoundChannel music = sound.play("bgSound", kLoopForever);
    const SoundChannel click = sound.play("button");
    sound.stopAll();
    const SoundChannel chime = sound.play("object");

    EXPECT_TRUE(music.isValid());
    EXPECT_TRUE(click.isValid());
    EXPECT_NE(music, click);
    // The channel handed out after stopAll() must still differ from the one before it.
    EXPECT_NE(click, chime);
    const std::vector<FakeSound::Call> expected{
        {Kind::Play, "bgSound", kLoopForever, music},
        {Kind::Play, "button", 0, click},
        {Kind::StopAll, "", 0, {}},
        {Kind::Play, "object", 0, chime},
    };
    EXPECT_EQ(sound.calls(), expected);
    // The looping bgSound is in the record but is no effect, so only the other two names come
    // back.
    EXPECT_EQ(sound.effectsPlayed(), (std::vector<std::string>{"button", "object"}));
}

TEST(FakeSound, MusicPlaysFromALoopingStartUntilTheNextStopAll) {
    FakeSound sound;
    sound.play("bgSound");  // once is not the looping music
    EXPECT_FALSE(sound.musicPlaying());
    sound.play("bgSound", kLoopForever);
    sound.play("button");
    EXPECT_TRUE(sound.musicPlaying()) << "effects do not stop the music";
    sound.stopAll();
    EXPECT_FALSE(sound.musicPlaying());
}

TEST(FakeSound, CountsMusicStartedOverItself) {
    FakeSound sound;
    sound.play("bgSound", kLoopForever);
    sound.play("bgSound", kLoopForever);
    // A second start does not replace the first, so the count reaches 2; stopAll() clears both,
    // and the next start counts from 1 again.
    EXPECT_EQ(sound.musicLoopsPlaying(), 2);
    sound.stopAll();
    sound.play("bgSound", kLoopForever);
    EXPECT_EQ(sound.musicLoopsPlaying(), 1);
}

TEST(FakeSound, UnknownNamePlaysNothingAndIsReportedOnce) {
    FakeSound sound;
    testing::internal::CaptureStderr();
    const SoundChannel first = sound.play("buton");
    const SoundChannel second = sound.play("buton");
    sound.play("bgSnd", kLoopForever);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(first.isValid());
    EXPECT_FALSE(second.isValid());
    // Three refused plays give two lines: one for "buton", asked for twice, and one for "bgSnd".
    EXPECT_EQ(countLines(log), 2) << log;
    EXPECT_NE(log.find("buton"), std::string::npos);
    EXPECT_TRUE(sound.effectsPlayed().empty());
    EXPECT_FALSE(sound.musicPlaying());
    EXPECT_EQ(sound.calls().size(), 3u) << "the ask itself is still on record";
}

TEST(FakeSound, ClearingTheRecordKeepsTheMusicPlaying) {
    FakeSound sound;
    sound.play("bgSound", kLoopForever);
    sound.play("numtext");
    sound.clearRecord();
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_TRUE(sound.effectsPlayed().empty());
    EXPECT_TRUE(sound.musicPlaying());
}

}  // namespace
}  // namespace tessera
