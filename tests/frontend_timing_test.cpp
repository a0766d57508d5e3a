/*
 * Covers three small pieces of front-end arithmetic: scaling between the stage and the output,
 * turning wall-clock readings into game time, and reading an output size from text. The scaling
 * and the parsing are checked case by case from tables, while the clock test is one run of
 * readings in which each result depends on those before it.
 */
#include "platform/render/output_size.h"
#include "platform/render/real_time_base.h"
#include "platform/render/stage_fit.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(StageFit, StretchesEachAxisOnItsOwnAndMapsPointersBack) {
    struct Case {
        double outputWidth, outputHeight;
        Point stage, output;
    };
    const Case cases[] = {
        {800, 480, {100, 200}, {100, 200}},
        {1600, 480, {100, 200}, {200, 200}},
        {400, 960, {100, 200}, {50, 400}},
        {1024, 600, {800, 480}, {1024, 600}},
    };
    for (const Case& c : cases) {
        // Each axis has its own scale. A 400x960 output gives 400/800 = 0.5 across and 960/480 = 2
        // down, so stage (100, 200) lands on (50, 400), and toStage() must undo exactly that.
        const StageFit fit(800, 480, c.outputWidth, c.outputHeight);
        const Point out = fit.toOutput(c.stage);
        EXPECT_DOUBLE_EQ(out.x, c.output.x);
        EXPECT_DOUBLE_EQ(out.y, c.output.y);
        const Point back = fit.toStage(c.output);
        EXPECT_DOUBLE_EQ(back.x, c.stage.x);
        EXPECT_DOUBLE_EQ(back.y, c.stage.y);
    }
}

TEST(StageFit, EmptyOutputMapsEverythingToTheOrigin) {
    // With an output size of zero there is no scale to divide by, so the answer has to be a plain
    // 0 and not infinity or NaN.
    const Point back = StageFit(800, 480, 0, 0).toStage({10, 10});
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
}

TEST(RealTimeBase, FollowsTheWallClockAndCutsOutStalls) {
    RealTimeBase time(5000);
    EXPECT_EQ(time.gameTimeAt(5016), 16);
    EXPECT_EQ(time.gameTimeAt(5266), 266);  // 250 ms is still a frame, if a slow one
    EXPECT_EQ(time.gameTimeAt(9266), 266);  // a four-second stop costs the game nothing
    // The skipped stop still moves the reference reading to 9266, so this step is 9282 - 9266 = 16
    // and game time goes from 266 to 282.
    EXPECT_EQ(time.gameTimeAt(9282), 282);
    EXPECT_EQ(time.gameTimeAt(9000), 282);  // a clock that jumps back never turns the game back
    // After the jump back, counting goes on from 9000, so 16 ms are added at once without waiting
    // for the clock to pass 9282 again.
    EXPECT_EQ(time.gameTimeAt(9016), 298);
}

TEST(OutputSize, ReadsWidthByHeight) {
    struct Case {
        const char* text;
        std::optional<OutputSize> expected;
    };
    const Case cases[] = {
        {"800x480", OutputSize{800, 480}},
        {"1x16384", OutputSize{1, 16384}},
        {"0x480", std::nullopt},
        {"800x", std::nullopt},
        {"x480", std::nullopt},
        {"800*480", std::nullopt},
        {"800x480x2", std::nullopt},
        {"-800x480", std::nullopt},
        {"800x480 ", std::nullopt},
        {"99999999999x480", std::nullopt},
    };
    // The whole text has to match: a sign, a trailing space or a third number refuses it, as do a
    // zero side and a number too large for the type.
    for (const Case& c : cases) EXPECT_EQ(parseOutputSize(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tessera
