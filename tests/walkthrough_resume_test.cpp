#include "support/run_binary.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

const std::string walkthroughPath = std::string(TESSERA_SOURCE_DIR) + "/tests/game/walkthrough.play";
constexpr std::string_view resumeMark = "# resume point";

std::vector<std::string> walkthroughLines() {
    std::ifstream in(walkthroughPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines after which a player may leave and come back.
std::vector<std::size_t> resumePoints() {
    const std::vector<std::string> lines = walkthroughLines();
    std::vector<std::size_t> points;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == resumeMark) points.push_back(k);
    }
    return points;
}

// Home from the in-game menu, the application closed and opened again, and
// the saved game continued: all by the player's hand.
constexpr std::string_view leaveAndContinue = R"(tap menubtn
tap menubg.hm_btn
expect label == "playpage"
restart
wait 13s
expect loadbtn.frame == 2
tap loadbtn
)";

class WalkthroughResumes : public ::testing::TestWithParam<std::size_t> {};

// The walkthrough left at one of its resume points and continued plays on to
// the final screen and play again, as it does without a break.
TEST_P(WalkthroughResumes, ContinuedThereItPlaysOnToTheEnd) {
    const std::vector<std::string> lines = walkthroughLines();
    std::ostringstream script;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        script << lines[k] << '\n';
        if (k == GetParam()) script << leaveAndContinue;
    }
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "resumed.play").string();
    std::ofstream(path) << script.str();
    const auto [status, output] = testing_support::runBinary("--headless --script " + path);
    EXPECT_EQ(status, 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, WalkthroughResumes, ::testing::ValuesIn(resumePoints()),
                         [](const auto& info) { return "AfterLine" + std::to_string(info.param + 1); });

TEST(Walkthrough, HasResumePointsSpreadOverIt) {
    const std::vector<std::size_t> points = resumePoints();
    const std::size_t lines = walkthroughLines().size();
    ASSERT_GE(points.size(), 3U);
    EXPECT_LT(points.front(), lines / 4);
    EXPECT_GT(points.back(), lines * 3 / 4);
}

}  // namespace
}  // namespace tessera
