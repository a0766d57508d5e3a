#include "mechanics/play_context.h"
#include "mechanics/inventory_bar.h"
#include "platform/runtime.h"
#include "support/first_room_game.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// The context the game hands its clips answers through the main timeline while
// it shows, and turns inert once it is gone.
class GamePlayContext : public testing::FirstRoomGame {
protected:
    PlayContext& play() { return game.playContext(); }
};

TEST_F(GamePlayContext, AnswersThroughTheMainTimelineWhileItShows) {
    Clip* bar = play().part("pannals.content");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(play().playsIn(*bar));
    EXPECT_EQ(&play().bar(), &main().inventory);
    EXPECT_EQ(&play().heldItems(), &main().play.array);
    EXPECT_EQ(&play().record(), &game.myVar());

    play().lockInput();
    EXPECT_FALSE(main().mouseChildren());
    play().unlockInput();
    EXPECT_TRUE(main().mouseChildren());

    play().showScreen("f1");
    EXPECT_EQ(main().currentLabel(), "f1");
}

TEST_F(GamePlayContext, AClipOffTheMainTimelinesTreeDoesNotPlayInIt) {
    const ClipPtr loose = game.runtime().create("ItemIcon1");
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(play().playsIn(*loose));
}

TEST_F(GamePlayContext, OnceTheMainTimelineHasEndedNothingPlaysAndNothingIsReached) {
    const ClipPtr kept = main().find("pannals.content")->shared_from_this();
    game.runtime().endRoot();
    EXPECT_FALSE(play().playsIn(*kept));
    EXPECT_EQ(play().part("pannals.content"), nullptr);
    play().lockInput();  // a late step of a clip changes nothing
    play().playSound("button");
    play().showScreen("main");
    EXPECT_THROW(play().bar(), std::logic_error);
}

}  // namespace
}  // namespace tessera
