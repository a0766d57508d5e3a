/*
 * Tests the play scripts from their smallest parts up to the finished program. Values, durations
 * and whole scripts are parsed first, then scripts run against a small scene built in memory, and
 * last the real binary is started with script files. A run ends as passed, expectationFailed or
 * malformed; the binary reports a failed expectation with exit status 1 and a script or command
 * line it cannot use with 2. Messages carry the script's name and line, and the tests compare that
 * text closely.
 */
#include "platform/script/clip_path.h"
#include "platform/script/play_script.h"
#include "platform/script/script_runner.h"
#include "platform/script/script_value.h"
#include "support/run_binary.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

struct ValueCase {
    const char* text;
    std::optional<std::string> formatted;  // nullopt: must not parse
};

class ScriptValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScriptValues, ParseAndPrintBack) {
    const auto parsed = parseValue(GetParam().text);
    // Parsing must succeed exactly when a printed form is given, so `formatted` can be read
    // without a further check below.
    ASSERT_EQ(parsed.has_value(), GetParam().formatted.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_EQ(formatValue(*parsed), *GetParam().formatted);
    }
}

// Printing is not the exact reverse of parsing: the quotes inside a text come out without their
// backslashes. A bare word such as locked is a value of its own and prints without quotes, while a
// text keeps them.
INSTANTIATE_TEST_SUITE_P(Forms, ScriptValues,
                         ::testing::Values(ValueCase{"true", "true"}, ValueCase{"false", "false"},
                                           ValueCase{"-3.5", "-3.5"}, ValueCase{"42", "42"},
                                           ValueCase{"\"a \\\"b\\\" c\"", "\"a \"b\" c\""},
                                           ValueCase{"[5, 3]", "[5, 3]"}, ValueCase{"[]", "[]"},
                                           ValueCase{"[\"x\", [1], true]", "[\"x\", [1], true]"},
                                           ValueCase{"locked", "locked"}, ValueCase{"\"open", std::nullopt},
                                           ValueCase{"[1, 2", std::nullopt}, ValueCase{"1 2", std::nullopt},
                                           ValueCase{"", std::nullopt}, ValueCase{"3x", std::nullopt}));

// The difference of 0.0000001 is below the tolerance and 0.01 is above it. A word equals a text
// with the same letters, but true does not equal 1, and lists of different lengths differ.
TEST(ScriptValueCompare, NumbersWithinAMillionthAndWordsAgainstTexts) {
    EXPECT_TRUE(sameValue(ScriptValue::number(390.0000001), ScriptValue::number(390)));
    EXPECT_FALSE(sameValue(ScriptValue::number(390.01), ScriptValue::number(390)));
    EXPECT_TRUE(sameValue(ScriptValue::word("main"), ScriptValue::text("main")));
    EXPECT_FALSE(sameValue(ScriptValue::boolean(true), ScriptValue::number(1)));
    EXPECT_TRUE(sameValue(ScriptValue::numbers(std::vector<int>{5, 3}), *parseValue("[5, 3]")));
    EXPECT_FALSE(sameValue(ScriptValue::numbers(std::vector<int>{5}), *parseValue("[5, 3]")));
}

struct MalformedCase {
    const char* script;
    int line;
    // A part of the expected message, not necessarily all of it.
    const char* message;
};

class MalformedScripts : public ::testing::TestWithParam<MalformedCase> {};

// Looks at the first error only, so a case may hold further bad lines after the one it names.
TEST_P(MalformedScripts, AreRejectedWithTheirLineNumber) {
    const ParsedScript parsed = parsePlayScript(GetParam().script);
    ASSERT_FALSE(parsed.errors.empty()) << GetParam().script;
    EXPECT_EQ(parsed.errors.front().line, GetParam().line);
    EXPECT_NE(parsed.errors.front().message.find(GetParam().message), std::string::npos)
        << parsed.errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedScripts,
                         ::testing::Values(MalformedCase{"# c\n\njump room\n", 3, "unknown command \"jump\""},
                                           MalformedCase{"wait soon\n", 1, "wait: expected a time"},
                                           MalformedCase{"wait -5\n", 1, "wait: expected a time"},
                                           MalformedCase{"tap\n", 1, "tap: expected one path"},
                                           MalformedCase{"tap room..m1\n", 1, "tap: expected one path"},
                                           MalformedCase{"tapat 3\n", 1, "tapat: expected two numbers"},
                                           MalformedCase{"echo ok\nexpect frame = 3\n", 2, "expect: expected"},
                                           MalformedCase{"expect frame == \"open\n", 1, "expect: expected"},
                                           MalformedCase{"screenshot\n", 1, "screenshot: expected"}));

// Three lines remain of five, and each keeps its number in the source, so the first is number 3. A
// # starts a comment unless it stands inside quotes.
TEST(PlayScriptParse, CommentsBlankLinesAndDurations) {
    const ParsedScript parsed = parsePlayScript("  # nothing\n\nwait 2s # two seconds\necho a # b\necho \"#\" kept\n");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.lines.size(), 3u);
    EXPECT_EQ(parsed.lines[0].number, 3);
    EXPECT_EQ(parsed.lines[0].argument, "2s");
    EXPECT_EQ(parsed.lines[1].argument, "a");
    EXPECT_EQ(parsed.lines[2].argument, "\"#\" kept");
    // A number without a unit means milliseconds, so "10" gives 10 and "1.5s" gives 1500. One hour
    // is the longest time accepted: "3600s" passes and "3600.001s" does not.
    EXPECT_EQ(parseDuration("1.5s"), 1500);
    EXPECT_EQ(parseDuration("250ms"), 250);
    EXPECT_EQ(parseDuration("10"), 10);
    EXPECT_EQ(parseDuration("3600s"), 3'600'000);
    for (const char* refused : {"3600.001s", "-1", "inf", "nan", "1e300s", "", "s", "2 s", "2h"}) {
        EXPECT_FALSE(parseDuration(refused)) << refused;
    }
}

// Two spots of 100 by 100 stand side by side, m1 from x 0 and m2 from x 200. Each has its child w1
// on frame 2 only, so a path to w1 resolves only after that spot has opened.
constexpr const char* kScene = R"({"symbols": {
    "R": {"size": [800, 480], "frames": 2, "stop": "all",
          "looks": [{"shape": "rect", "box": [0, 0, 800, 480], "fill": "#000000"}],
          "children": [{"name": "room", "symbol": "Room"}]},
    "Room": {"size": [800, 480], "children": [
        {"name": "m1", "symbol": "Spot", "at": [0, 0]},
        {"name": "m2", "symbol": "Spot", "at": [200, 0]}]},
    "Spot": {"size": [100, 100], "frames": 2, "stop": "all",
             "looks": [{"shape": "rect", "box": [0, 0, 100, 100], "fill": "#ff0000"}],
             "children": [{"name": "w1", "symbol": "Target", "frames": 2}]},
    "Target": {"size": [20, 20], "looks": [{"shape": "rect", "box": [0, 0, 20, 20], "fill": "#00ff00"}]}
}})";

// A hotspot that opens on a tap, as the rooms' hotspots do.
class OpeningSpot : public Clip {
public:
    explicit OpeningSpot(const ClipInit& init) : Clip(init) {
        // The tap listener is added by the script of frame 1, so the spot has to show that frame
        // before it can react.
        addFrameScript(1, [this] { addListener(TouchType::tap, this, &OpeningSpot::open); });
    }
    void open() { gotoAndStop(2); }
};

class Runner : public ::testing::Test {
protected:
    // The class is bound before the scene is shown, so that the spots are created as OpeningSpot
    // and answer taps.
    Runner() : game(kScene) {
        game.registry.bind<OpeningSpot>("Spot");
        game.show("R");
    }

    // Each call makes a new driver and runner, and line numbers start again at 1. The game, both
    // streams and `taps` carry over between calls, which is why tests clear `err` before they
    // compare its whole text again.
    ScriptOutcome run(const std::string& script) {
        HeadlessDriver driver(game.runtime());
        ScriptRunner runner(driver, out, err);
        // Receives what follows "count." in the expectation, so "count.taps" arrives as "taps".
        // Returning nullopt with a text in `error` ends the script as malformed.
        runner.addSubject("count", [this](std::string_view rest, std::string& error) -> std::optional<ScriptValue> {
            if (rest != "taps") {
                error = "no count " + std::string(rest);
                return std::nullopt;
            }
            return ScriptValue::number(taps);
        });
        runner.addCommand("bump", [this](std::string_view, std::string&) {
            ++taps;
            return true;
        });
        return runner.run(script, "test.play");
    }

    testing::TestRuntime game;
    std::ostringstream out;
    std::ostringstream err;
    int taps = 0;
};

// The star skips m1, which is the first child but still closed and without w1, and settles on m2
// once that has been tapped. Before the tap nothing matches, and asking for `exists` then gives
// false instead of an error.
TEST_F(Runner, TapsGoThroughHitTestingAndStarMatchesTheFirstChildThatResolves) {
    EXPECT_EQ(run("expect room.*.w1.exists == false\n"
                  "tap room.m2\n"
                  "expect room.m2.frame == 2\n"
                  "expect room.*.w1.x == 0\n"
                  "expect room.m1.frame == 1\n"),
              ScriptOutcome::passed)
        << err.str();
    EXPECT_EQ(&game.at("room.*.w1"), game.at("room.m2").child("w1"));
}

// "never" is missing from the output because the script stops at the first failed expectation. The
// message quotes the line and adds the value that was found.
TEST_F(Runner, FailedExpectationStopsWithItsLineAndTheActualValue) {
    EXPECT_EQ(run("echo one\n# two\nexpect room.m1.frame == 2\necho never\n"), ScriptOutcome::expectationFailed);
    EXPECT_EQ(out.str(), "one\n");
    EXPECT_EQ(err.str(), "test.play:3: expectation failed: expect room.m1.frame == 2 (actual: 1)\n");
}

TEST_F(Runner, ATouchWhileAPressIsHeldStopsTheScriptNamingBothLines) {
    for (const char* second : {"tap room.m2", "tapat 250 50", "press room.m2"}) {
        err.str("");
        EXPECT_EQ(run(std::string("press room.m1\necho held\n") + second + "\n"), ScriptOutcome::malformed) << second;
        EXPECT_NE(err.str().find("test.play:3: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("while the finger of the press on line 1 is still down"), std::string::npos)
            << err.str();
    }
    err.str("");
    // The point 700, 400 lies outside m1, so the release makes no tap and m1 stays on frame 1. It
    // does end the press, and the tap on m2 goes through.
    EXPECT_EQ(run("press room.m1\nreleaseat 700 400\ntap room.m2\nexpect room.m2.frame == 2\n"
                  "expect room.m1.frame == 1\n"),
              ScriptOutcome::passed)
        << "a finger lifted off the control opens nothing: " << err.str();
}

TEST_F(Runner, InequalityExpectations) {
    EXPECT_EQ(run("expect room.m1.frame != 2\nexpect label != \"x\"\n"), ScriptOutcome::passed) << err.str();
    EXPECT_EQ(run("expect room.m1.frame != 1\n"), ScriptOutcome::expectationFailed);
}

// A script that asks for something impossible is malformed, which differs from an expectation that
// turned out false. The causes have separate messages, so a missing clip can be told from one that
// is hidden or off the stage.
TEST_F(Runner, PathThatIsNotThereOrNotShownIsAMalformedScript) {
    EXPECT_EQ(run("tap room.m9\n"), ScriptOutcome::malformed);
    EXPECT_EQ(err.str(), "test.play:1: tap: no clip at room.m9\n");
    err.str("");
    game.at("room.m1").setVisible(false);
    EXPECT_EQ(run("echo x\ntap room.m1\n"), ScriptOutcome::malformed);
    EXPECT_EQ(err.str(), "test.play:2: tap: room.m1 is hidden\n");
    err.str("");
    // The spot is 100 high, so at y -700 it ends at -600, well above the stage.
    game.at("room.m2").setY(-700);
    EXPECT_EQ(run("tap room.m2\n"), ScriptOutcome::malformed);
    EXPECT_EQ(err.str(), "test.play:1: tap: room.m2 lies off the stage\n");
    err.str("");
    // Only `exists` accepts a path that leads nowhere; reading another property of a missing clip
    // is an error.
    EXPECT_EQ(run("expect room.m9.x == 1\n"), ScriptOutcome::malformed);
    EXPECT_NE(err.str().find("no clip at room.m9"), std::string::npos);
}

TEST_F(Runner, InputLockAndReachability) {
    // Shutting off the children of the room makes m1 unreachable but does not count as the input
    // lock. That is reported only when the root itself stops passing input to its children, as
    // done below.
    game.at("room").setMouseChildren(false);
    EXPECT_EQ(run("expect input == unlocked\nexpect room.m1.input == false\nexpect room.m1.reachable == false\n"),
              ScriptOutcome::passed)
        << err.str();
    game.runtime().stage().root()->setMouseChildren(false);
    EXPECT_EQ(run("expect input == locked\n"), ScriptOutcome::passed) << err.str();
}

// Both calls share `taps`, and the second one asks for a name the subject does not know, so its
// error text has to reach `err`.
TEST_F(Runner, GameSubjectsAndCommandsPlugIn) {
    EXPECT_EQ(run("expect count.taps == 0\nbump\nbump\nexpect count.taps == 2\n"), ScriptOutcome::passed) << err.str();
    EXPECT_EQ(run("expect count.nothing == 0\n"), ScriptOutcome::malformed);
    EXPECT_NE(err.str().find("no count nothing"), std::string::npos);
}

TEST_F(Runner, WaitAdvancesVirtualTime) {
    EXPECT_EQ(run("wait 1.5s\nwait 250\n"), ScriptOutcome::passed);
    // The waits add up on the runtime's own clock: 1500 and 250 milliseconds make 1750.
    EXPECT_EQ(game.runtime().now(), 1750);
}

// Each level is indented by two spaces and shows its full path. A hidden clip is still listed and
// marked, and w1 is absent because both spots are on frame 1.
TEST_F(Runner, TreePrintsPathsSymbolsFramesAndInput) {
    game.at("room.m2").setVisible(false);
    game.at("room.m1").setMouseEnabled(false);
    EXPECT_EQ(run("tree room\n"), ScriptOutcome::passed);
    EXPECT_EQ(out.str(),
              "room  Room  frame 1  input on\n"
              "  room.m1  Spot  frame 1  input off\n"
              "  room.m2  Spot  frame 1  hidden  input on\n");
}

TEST_F(Runner, ScreenshotWithoutARendererIsReported) {
    EXPECT_EQ(run("screenshot out.png\n"), ScriptOutcome::malformed);
    EXPECT_NE(err.str().find("no renderer"), std::string::npos);
}

using testing_support::runBinary;

class BinaryScripts : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("tessera-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the program is started.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string sample(const std::string& script) {
        return "--headless --assets " + std::string(TESSERA_TEST_DATA) + " --root SampleRoot --script " + script;
    }
    std::filesystem::path dir;
};

TEST_F(BinaryScripts, FailingExpectationExitsOneNamingItsLine) {
    const auto script = write("fails.play", "expect frame == 1\nwait 100\n\nexpect room.m1.frame == 2\n");
    const auto [status, output] = runBinary(sample(script));
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("fails.play:4: expectation failed: expect room.m1.frame == 2 (actual: 1)"), std::string::npos)
        << output;
}

// Both end with 2, where a failed expectation gives 1, so a caller can tell a script that cannot
// be used from a game that behaved differently.
TEST_F(BinaryScripts, MalformedLineAndMissingFileExitTwo) {
    const auto script = write("bad.play", "echo fine\nfly away\n");
    const auto [status, output] = runBinary(sample(script));
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("bad.play:2: unknown command \"fly\""), std::string::npos) << output;
    const auto [missingStatus, missingOutput] = runBinary(sample((dir / "none.play").string()));
    EXPECT_EQ(missingStatus, 2);
    EXPECT_NE(missingOutput.find("cannot read the play script"), std::string::npos);
}

TEST_F(BinaryScripts, BrokenLibraryIsReportedAndNothingRuns) {
    // The folder must exist first, because opening an output file does not create the folders
    // above it.
    std::filesystem::create_directories(dir / "library");
    write("library/bad.json", R"({"symbols": {"Ads": {"size": [1]}}})");
    const auto script = write("ok.play", "echo never\n");
    const auto [status, output] = runBinary("--headless --assets " + dir.string() + " --script " + script);
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("bad.json: symbol \"Ads\": field \"size\": expected a list of 2 numbers"), std::string::npos)
        << output;
    // The script itself is good, so the missing echo shows that the broken library stopped the
    // program before any line ran.
    EXPECT_EQ(output.find("never"), std::string::npos);
}

// Command lines that cannot do what they ask: exit 2 naming what is wrong, and
// nothing runs.
struct RefusedCommandLine {
    const char* what;
    std::string arguments;
    const char* said;
};

TEST_F(BinaryScripts, CommandLinesThatCannotRunExitTwoNamingTheCause) {
    const std::string data = " --assets " + std::string(TESSERA_TEST_DATA);
    const auto script = write("ok.play", "echo it-ran\n");
    // The two long times are one second over the hour that durations allow. In the last case the
    // echo stands before the bad wait and still must not appear, so the whole script is checked
    // before its first line runs.
    const RefusedCommandLine cases[] = {
        {"an unknown root", "--headless --root NoSuch" + data + " --script " + script, "no symbol \"NoSuch\""},
        {"a folder as the script", "--headless" + data + " --root SampleRoot --script " + dir.string(),
         "cannot read the play script"},
        {"more than an hour before the screenshot",
         "--screenshot " + (dir / "x.png").string() + data + " --root SampleRoot --after 3601s", "--after"},
        {"a wait past an hour", sample(write("long.play", "echo it-ran\nwait 3601s\n")), "long.play:2"},
    };
    for (const RefusedCommandLine& refused : cases) {
        const auto [status, output] = runBinary(refused.arguments);
        EXPECT_EQ(status, 2) << refused.what << ": " << output;
        EXPECT_NE(output.find(refused.said), std::string::npos) << refused.what << ": " << output;
        EXPECT_EQ(output.find("it-ran"), std::string::npos) << refused.what << ": " << output;
    }
    // The refused --after must also leave no picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST(ClipPathNames, PathBetweenUsesInstanceNamesAndIndexesForUnnamedClips) {
    testing::TestRuntime game(kScene);
    Clip& root = game.show("R");
    // This clip gets no instance name, so its path needs an index. It is added after m1 and m2,
    // and counting from 0 makes it [2].
    ClipPtr loose = game.runtime().create("Target");
    root.child("room")->addChild(loose);
    EXPECT_EQ(pathBetween(root, *root.find("room.m2")), "room.m2");
    EXPECT_EQ(pathBetween(root, *loose), "room.[2]");
    // An empty path means the starting clip itself, and a star at the end takes the first child.
    EXPECT_EQ(resolvePath(root, ""), &root);
    EXPECT_EQ(resolvePath(root, "room.*"), root.find("room.m1"));
}

}  // namespace
}  // namespace tessera
