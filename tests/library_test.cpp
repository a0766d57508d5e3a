/*
 * Pins down how JSON text turns into a library of symbols, and which error comes first when the
 * text is wrong. loadLibraryText adds to the LibraryLoad it is given, so several texts can gather
 * in one load; checkLibraryLinks runs after the last of them, because a symbol may place a child
 * defined later or in another file. loadLibrary does the job for a whole folder, and one test
 * holds it to the result of the step-by-step calls. Broken texts are table rows that share a
 * single test body.
 */
#include "platform/library.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessera {
namespace {

// One broken text and the error it must give first. The suites pass no name generator, so
// GoogleTest numbers the cases, and `what` is the readable label that a failure prints.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* message;  // must appear in the first error
};

// Instantiated twice below, under the prefixes Messages and Styles; both tables run through the
// same test body, so their texts are all loaded under the name rooms.json.
class BrokenLibrary : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLibrary, NamesTheFileTheSymbolAndTheField) {
    LibraryLoad load;
    loadLibraryText(GetParam().json, "rooms.json", load);
    // Runs even when the text has already failed, since some cases, such as a symbol that holds
    // itself, are about links between symbols. Errors it adds after an earlier one do not matter,
    // as only the first is compared.
    checkLibraryLinks(load);
    // Has to stop the test here: front() on an empty error list is undefined behaviour.
    ASSERT_FALSE(load.ok()) << GetParam().what;
    // A substring match, so a row may leave out the file name or the end of the message. Some
    // texts break a second rule too, such as a Door placed inside a Door; they pass because the
    // field's own error comes first.
    EXPECT_NE(load.errors.front().find(GetParam().message), std::string::npos)
        << GetParam().what << "\n  got: " << load.errors.front();
}

// Some numbers would look valid if cut to 32 bits: 4294967306 is 2^32 + 10 and wraps to 10, a good
// frame count or label; 4294967298 wraps to 2, a good end for a span; -4294967295 wraps to 1, the
// only frame of its symbol. In the last case L1 to L5 each show ten of the one before, so L4 has
// 10 + 100 + 1000 + 10000 = 11110 nested clips, under the limit, while L5 has 111110 and is the
// symbol named.
INSTANTIATE_TEST_SUITE_P(
    Messages, BrokenLibrary,
    ::testing::Values(
        BrokenCase{"not json", "{\"symbols\": {", "rooms.json: not valid JSON"},
        BrokenCase{"no symbols", "{\"things\": {}}", "rooms.json: field \"symbols\": expected an object of symbols"},
        BrokenCase{"missing size", R"({"symbols": {"Door": {}}})",
                   "rooms.json: symbol \"Door\": field \"size\": missing"},
        BrokenCase{"bad frame count", R"({"symbols": {"Door": {"size": [1, 1], "frames": 0}}})",
                   "symbol \"Door\": field \"frames\": expected a whole number"},
        BrokenCase{"label past the end",
                   R"({"symbols": {"Door": {"size": [1, 1], "frames": 2, "labels": {"open": 3}}}})",
                   "symbol \"Door\": field \"labels.open\": expected a frame from 1 to 2"},
        BrokenCase{"typo in a field", R"({"symbols": {"Door": {"size": [1, 1], "childs": []}}})",
                   "symbol \"Door\": field \"childs\": unknown field"},
        BrokenCase{"span past the end",
                   R"({"symbols": {"Door": {"size": [1, 1], "frames": 2,
                        "children": [{"name": "k", "symbol": "Door", "frames": [1, 5]}]}}})",
                   "field \"children[0].frames\": frames must satisfy 1 <= first <= last <= 2"},
        BrokenCase{"unknown child symbol",
                   R"({"symbols": {"Door": {"size": [1, 1], "children": [{"name": "k", "symbol": "Knob"}]}}})",
                   "symbol \"Door\": field \"children[0].symbol\": no symbol \"Knob\""},
        BrokenCase{"a symbol holding itself",
                   R"({"symbols": {"A": {"size": [1, 1], "children": [{"symbol": "B"}]},
                                   "B": {"size": [1, 1], "children": [{"symbol": "A"}]}}})",
                   "field \"children\": a symbol holds itself: A > B > A"},
        BrokenCase{
            "bad colour",
            R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "rect", "box": [0, 0, 1, 1], "fill": "red"}]}}})",
            "symbol \"Door\": field \"looks[0].fill\": expected a colour"},
        BrokenCase{"unknown shape",
                   R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "star", "box": [0, 0, 1, 1]}]}}})",
                   "field \"looks[0].shape\": expected one of rect"},
        BrokenCase{"picture climbing out",
                   R"({"symbols": {"Door": {"size": [1, 1],
                        "looks": [{"shape": "picture", "box": [0, 0, 1, 1], "picture": "../../etc/passwd"}]}}})",
                   "field \"looks[0].picture\": must be a relative path inside the assets folder"},
        BrokenCase{"absolute picture",
                   R"({"symbols": {"Door": {"size": [1, 1],
                        "looks": [{"shape": "picture", "box": [0, 0, 1, 1], "picture": "/tmp/x.png"}]}}})",
                   "field \"looks[0].picture\": must be a relative path"},
        BrokenCase{"polygon without points",
                   R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "polygon"}]}}})",
                   "field \"looks[0].points\": a polygon needs its points"},
        BrokenCase{"box of the wrong shape",
                   R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "rect", "box": [0, 0, 1]}]}}})",
                   "field \"looks[0].box\": expected a list of 4 numbers"},
        BrokenCase{"motion with a typo",
                   R"({"symbols": {"Door": {"size": [1, 1], "frames": 5,
                        "looks": [{"shape": "rect", "box": [0, 0, 1, 1], "motion": {"dz": 3}}]}}})",
                   "field \"looks[0].motion.dz\": unknown field"},
        BrokenCase{"stop frame out of range", R"({"symbols": {"Door": {"size": [1, 1], "stop": [0]}}})",
                   "field \"stop[0]\": expected a frame from 1 to 1"},
        BrokenCase{"dotted instance name",
                   R"({"symbols": {"Door": {"size": [1, 1], "children": [{"name": "a.b", "symbol": "Door"}]}}})",
                   "field \"children[0].name\": an instance name cannot hold '.'"},
        // Limits: a damaged number must not become a huge allocation or wrap round.
        BrokenCase{"two billion frames", R"({"symbols": {"Door": {"size": [1, 1], "frames": 2000000000}}})",
                   "symbol \"Door\": field \"frames\": expected a whole number of frames from 1 to 10000"},
        BrokenCase{"a frame count past 2^32", R"({"symbols": {"Door": {"size": [1, 1], "frames": 4294967306}}})",
                   "field \"frames\": expected a whole number of frames from 1 to 10000"},
        BrokenCase{"a label past 2^32",
                   R"({"symbols": {"Door": {"size": [1, 1], "frames": 20, "labels": {"a": 4294967306}}}})",
                   "field \"labels.a\": expected a frame from 1 to 20"},
        BrokenCase{"a span that wraps round",
                   R"({"symbols": {"Door": {"size": [1, 1], "frames": 20,
                        "looks": [{"shape": "rect", "box": [0, 0, 1, 1], "frames": [1, 4294967298]}]}}})",
                   "field \"looks[0].frames\": frames must satisfy"},
        BrokenCase{"a stop frame below zero", R"({"symbols": {"Door": {"size": [1, 1], "stop": [-4294967295]}}})",
                   "field \"stop[0]\": expected a frame from 1 to 1"},
        BrokenCase{"a box far off",
                   R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "rect", "box": [0, 0, 1e300, 1]}]}}})",
                   "field \"looks[0].box\": numbers must lie between -100000 and 100000"},
        BrokenCase{"a child far off",
                   R"({"symbols": {"Door": {"size": [1, 1], "children": [{"symbol": "Door", "at": [-1e9, 0]}]}}})",
                   "field \"children[0].at\": numbers must lie between"},
        BrokenCase{
            "a huge scale",
            R"({"symbols": {"K": {"size": [1, 1]}, "Door": {"size": [1, 1], "children": [{"symbol": "K", "scale": 5000}]}}})",
            "symbol \"Door\": field \"children[0].scale\": must lie between -1000 and 1000"},
        BrokenCase{
            "a huge font",
            R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"shape": "text", "box": [0, 0, 1, 1], "text": "a", "fontSize": 5000}]}}})",
            "field \"looks[0].fontSize\": must be above 0 and at most 400"},
        BrokenCase{"a size far off", R"({"symbols": {"Door": {"size": [1e12, 1]}}})",
                   "symbol \"Door\": field \"size\": numbers must lie between"},
        BrokenCase{"ten to the ten clips",
                   R"({"symbols": {"L0": {"size": [1, 1]},
                        "L1": {"size": [1, 1], "children": [{"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}, {"symbol": "L0"}]},
                        "L2": {"size": [1, 1], "children": [{"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}, {"symbol": "L1"}]},
                        "L3": {"size": [1, 1], "children": [{"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}, {"symbol": "L2"}]},
                        "L4": {"size": [1, 1], "children": [{"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}, {"symbol": "L3"}]},
                        "L5": {"size": [1, 1], "children": [{"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}, {"symbol": "L4"}]}}})",
                   "symbol \"L5\": field \"children\": shows more than 100000 clips with its nested children"}));

// The limit is inclusive: a caption of exactly 2000 bytes loads. The refused one is 100000 bytes
// long, and its error names the limit, not the length found.
TEST(LibraryLoad, ACaptionLongerThanTheLimitIsRefusedAndOneAtTheLimitLoads) {
    // The two raw strings supply the caption's quotes: the first ends just after the opening one
    // and the second starts with the closing one. The x's need no JSON escaping, so `length` is
    // the caption's length in bytes.
    const auto library = [](std::size_t length) {
        return R"({"symbols": {"Sign": {"size": [1, 1], "looks": [{"shape": "text", "box": [0, 0, 1, 1], "text": ")" +
               std::string(length, 'x') + R"("}]}}})";
    };
    LibraryLoad atLimit;
    loadLibraryText(library(2000), "sign.json", atLimit);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on the empty list of a good load. The same holds for the other checks here that print
    // the first error.
    EXPECT_TRUE(atLimit.ok()) << atLimit.errors.front();
    LibraryLoad tooLong;
    loadLibraryText(library(100000), "sign.json", tooLong);
    ASSERT_FALSE(tooLong.ok());
    EXPECT_NE(
        tooLong.errors.front().find("sign.json: symbol \"Sign\": field \"looks[0].text\": longer than 2000 bytes"),
        std::string::npos)
        << tooLong.errors.front();
}

// Reads one symbol that uses many of the optional fields at once, and compares the values that
// need converting or that have more than one way of being written.
TEST(LibraryLoad, ReadsAWellFormedSymbolWhole) {
    LibraryLoad load;
    loadLibraryText(R"({"symbols": {
        "Dial": {"size": [40, 40], "frames": 10, "stop": "all", "labels": {"zero": 1},
                 "looks": [{"shape": "ellipse", "box": [0, 0, 40, 40], "fill": "#336699cc", "frames": [1, 10]},
                           {"shape": "text", "box": [0, 0, 40, 40], "text": "0", "align": "centre", "fontSize": 20,
                            "frames": 1, "motion": {"dx": 5, "alpha": 0}}],
                 "children": [{"name": "pin", "symbol": "Pin", "frames": [2, 4], "at": [3, 4], "scale": [2, 3],
                               "visible": false}]},
        "Pin": {"size": [2, 2]}}})",
                    "dial.json", load);
    // Dial places Pin, which the text defines only afterwards, so the link can be judged only once
    // the whole text is in.
    checkLibraryLinks(load);
    // Ends the test on a failed load, before the result of find() is dereferenced.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    const Symbol& dial = *load.library.find("Dial");
    EXPECT_EQ(dial.frameCount, 10);
    // "stop": "all" stands for a list of every frame; the first and the last of the ten are
    // checked.
    EXPECT_TRUE(dial.stopsOn(1));
    EXPECT_TRUE(dial.stopsOn(10));
    EXPECT_EQ(dial.frameOfLabel("zero"), 1);
    ASSERT_EQ(dial.looks.size(), 2u);
    // Eight hex digits are read as red, green, blue and alpha, two each, so the final cc is the
    // alpha.
    EXPECT_EQ(dial.looks[0].fill, (Color{0x33, 0x66, 0x99, 0xcc}));
    EXPECT_EQ(dial.looks[1].align, TextAlign::centre);
    // Motion is optional on a look, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(dial.looks[1].motion);
    // An alpha of 0 that is written out must survive as 0 and not be taken for a field left out.
    EXPECT_EQ(dial.looks[1].motion->alpha, 0.0);
    const ChildPlacement& pin = dial.children.front();
    EXPECT_EQ(pin.frames.first, 2);
    EXPECT_EQ(pin.frames.last, 4);
    // "scale": [2, 3] gives x first and then y, so mixing up the two would show here as 2.
    EXPECT_EQ(pin.scaleY, 3);
    EXPECT_FALSE(pin.visible);
}

// A look naming a style starts from the style's fields; its own fields win.
TEST(LibraryStyles, ALookStartsFromItsStyleAndItsOwnFieldsWin) {
    LibraryLoad load;
    loadLibraryText(
        R"({"styles": {"button": {"shape": "roundRect", "radius": 8, "fill": "#3f7f7a", "stroke": "#ffffff"},
                                   "caption": {"shape": "text", "fontSize": 20, "bold": true, "align": "centre"}},
                        "symbols": {"Play": {"size": [100, 40], "looks": [
                            {"style": "button", "box": [0, 0, 100, 40]},
                            {"style": "button", "box": [0, 0, 100, 40], "fill": "#d98e48", "frames": 1},
                            {"style": "caption", "box": [0, 10, 100, 20], "text": "Play", "bold": false}]}}})",
        "buttons.json", load);
    ASSERT_TRUE(load.ok()) << load.errors.front();
    // Refers into `load`, which has to stay alive while the looks are compared.
    const std::vector<Look>& looks = load.library.find("Play")->looks;
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[0].shape, Shape::roundRect);
    EXPECT_EQ(looks[0].radius, 8);
    // Six hex digits carry no alpha, and the colour comes out opaque, with alpha 0xff.
    EXPECT_EQ(looks[0].fill, (Color{0x3f, 0x7f, 0x7a, 0xff}));
    // The second look names the same style but gives its own fill, #d98e48, which replaces the
    // style's #3f7f7a.
    EXPECT_EQ(looks[1].fill, (Color{0xd9, 0x8e, 0x48, 0xff}));
    // Overriding the fill leaves the rest of the style in place: the stroke still equals that of
    // the first look.
    EXPECT_EQ(looks[1].stroke, looks[0].stroke);
    EXPECT_EQ(looks[2].text, "Play");
    EXPECT_EQ(looks[2].fontSize, 20);
    // The style says bold and the look says false, so an own value of false has to count as given,
    // not as missing.
    EXPECT_FALSE(looks[2].bold);
    EXPECT_EQ(looks[2].align, TextAlign::centre);
}

// Loads the same look twice, once split between a style and the look and once written in full,
// then compares the two field by field. The shape, colours and stroke width come from the style in
// the first text; the box, frames and motion are the look's own in both.
TEST(LibraryStyles, AStyledLookReadsAsTheSameLookWrittenOut) {
    LibraryLoad styled;
    loadLibraryText(
        R"({"styles": {"mark": {"shape": "ellipse", "fill": "#dc2626", "stroke": "#fef2f2", "strokeWidth": 1}},
                        "symbols": {"Mark": {"size": [10, 10], "frames": 2,
                            "looks": [{"style": "mark", "box": [1, 2, 3, 4], "frames": 2, "motion": {"dx": 5}}]}}})",
        "styled.json", styled);
    LibraryLoad plain;
    loadLibraryText(R"({"symbols": {"Mark": {"size": [10, 10], "frames": 2,
                            "looks": [{"shape": "ellipse", "fill": "#dc2626", "stroke": "#fef2f2", "strokeWidth": 1,
                                       "box": [1, 2, 3, 4], "frames": 2, "motion": {"dx": 5}}]}}})",
                    "plain.json", plain);
    // Both loads must succeed before the pointers from find() are used below.
    ASSERT_TRUE(styled.ok() && plain.ok());
    const Look& a = styled.library.find("Mark")->looks.at(0);
    const Look& b = plain.library.find("Mark")->looks.at(0);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(a.stroke, b.stroke);
    EXPECT_EQ(a.strokeWidth, b.strokeWidth);
    EXPECT_EQ(a.box.x, b.box.x);
    EXPECT_EQ(a.box.h, b.box.h);
    EXPECT_EQ(a.frames.first, b.frames.first);
    // Both must have a motion before dx is read; two looks that had both lost it would otherwise
    // be dereferenced empty.
    ASSERT_TRUE(a.motion && b.motion);
    EXPECT_EQ(a.motion->dx, b.motion->dx);
}

// Where a style's error is reported depends on its kind. An unknown field is named at the style,
// as in "styles.button.fiil", even when no symbol uses it, while a bad value is named at the look
// that takes it, as in "looks[0].fill". A style cannot build on another one: "style" inside a
// style is an unknown field.
INSTANTIATE_TEST_SUITE_P(
    Styles, BrokenLibrary,
    ::testing::Values(
        BrokenCase{"unknown style",
                   R"({"styles": {"button": {"shape": "rect"}},
                       "symbols": {"Door": {"size": [1, 1], "looks": [{"style": "buton", "box": [0, 0, 1, 1]}]}}})",
                   "rooms.json: symbol \"Door\": field \"looks[0].style\": no style \"buton\" in this file"},
        BrokenCase{"a style with no styles", R"({"symbols": {"Door": {"size": [1, 1], "looks": [{"style": "x"}]}}})",
                   "field \"looks[0].style\": no style \"x\""},
        BrokenCase{"unknown field in a style",
                   R"({"styles": {"button": {"shape": "rect", "fiil": "#ffffff"}}, "symbols": {}})",
                   "rooms.json: field \"styles.button.fiil\": unknown field"},
        BrokenCase{"a style naming a style",
                   R"({"styles": {"a": {"shape": "rect"}, "b": {"style": "a"}}, "symbols": {}})",
                   "field \"styles.b.style\": unknown field"},
        BrokenCase{"bad value from a style",
                   R"({"styles": {"button": {"shape": "rect", "fill": "red"}},
                       "symbols": {"Door": {"size": [1, 1], "looks": [{"style": "button", "box": [0, 0, 1, 1]}]}}})",
                   "symbol \"Door\": field \"looks[0].fill\": expected a colour"},
        BrokenCase{"styles not an object", R"({"styles": [], "symbols": {}})", "field \"styles\": expected an object"},
        // A look naming a style that is no object reads as if unstyled, once the style is reported.
        BrokenCase{"a look naming a style that is a number",
                   R"({"styles": {"s": 5}, "symbols": {"Door": {"size": [1, 1],
                        "looks": [{"style": "s", "shape": "rect", "box": [0, 0, 1, 1]}]}}})",
                   "rooms.json: field \"styles.s\": expected an object"},
        BrokenCase{"a look naming a style that is a list",
                   R"({"styles": {"s": [1]}, "symbols": {"Door": {"size": [1, 1], "looks": [{"style": "s"}]}}})",
                   "rooms.json: field \"styles.s\": expected an object"}));

// Two calls share one load, so the second text meets the Door of the first. The error belongs to
// the later file and names the earlier one, and there must be exactly one.
TEST(LibraryLoad, ASymbolDefinedInTwoFilesIsAnError) {
    LibraryLoad load;
    loadLibraryText(R"({"symbols": {"Door": {"size": [1, 1]}}})", "a.json", load);
    loadLibraryText(R"({"symbols": {"Door": {"size": [2, 2]}}})", "b.json", load);
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors.front(), "b.json: symbol \"Door\": defined again (first in a.json)");
}

TEST(LibraryLoad, FolderIsReadFileByFileAndMissingFolderIsReported) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tessera-lib-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "library");
    // A is in one file and its child B in the other, so the load succeeds only if links are
    // checked across files. Each temporary ofstream closes at the end of its statement, which puts
    // the text on disk before the folder is read.
    std::ofstream(dir / "library" / "a.json")
        << R"({"symbols": {"A": {"size": [1, 1], "children": [{"symbol": "B"}]}}})";
    std::ofstream(dir / "library" / "b.json") << R"({"symbols": {"B": {"size": [1, 1]}}})";
    // Its text is not JSON, so reading this file as a library would add an error and fail the ok()
    // check below.
    std::ofstream(dir / "library" / "notes.txt") << "not a library file";
    const LibraryLoad load = loadLibrary(dir);
    EXPECT_TRUE(load.ok());
    EXPECT_EQ(load.library.size(), 2u);
    // Picture paths are resolved from the folder given to loadLibrary, not from the "library"
    // folder inside it.
    EXPECT_EQ(load.library.picturePath("p/x.png"), dir / "p/x.png");
    // Cleans up and also sets up the next check, which needs the folder to be gone.
    std::filesystem::remove_all(dir);
    const LibraryLoad missing = loadLibrary(dir);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors.front().find("no library folder"), std::string::npos);
}

TEST(LibraryLoad, ShippedLibraryLoadsCleanly) {
    const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    // Reports each error as its own failure and goes on, so one run shows everything wrong with
    // the assets.
    for (const auto& e : load.errors) ADD_FAILURE() << e;
    // A library with no symbols could also load without errors, so the count is checked as well.
    EXPECT_GT(load.library.size(), 0u);
}

// Files are read side by side; the library and its errors come out as a read
// of one file after the other, in name order, gives them.
TEST(LibraryLoad, AFolderReadsAsItsFilesOneAfterTheOther) {
    // Door is in three files and Lamp in two, so the errors depend on which file counts as first.
    // Broken symbols sit among good ones, and d.json is no JSON at all, so errors from inside a
    // file have to keep their place among those about repeated symbols.
    const std::pair<const char*, const char*> files[] = {
        {"a.json", R"({"symbols": {"Door": {"size": [1, 1]}, "Key": {"size": [1, "x"]}, "Lamp": {"size": [1, 1]}}})"},
        {"b.json", R"({"symbols": {"Bad": {"frames": 0}, "Door": {"size": [2, 2]}, "Zed": {"fill": 3}}})"},
        {"c.json", R"({"symbols": {"Door": {"size": [3, 3]}, "Lamp": {"size": [3, 3]}, "Mat": {"size": [1, 1]}}})"},
        {"d.json", "not json"},
    };
    const testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() / "library");
    LibraryLoad oneByOne;
    // loadLibrary is given this folder as its argument; the load built by hand has to be told.
    oneByOne.library.setAssetsRoot(assets.path());
    // The array is already in name order, the order in which the folder's result must come out.
    for (const auto& [name, text] : files) {
        std::ofstream(assets.path() / "library" / name) << text;
        // Passes the full path, not just the name, because error texts carry the name given here
        // and are compared as whole strings below.
        loadLibraryText(text, (assets.path() / "library" / name).string(), oneByOne);
    }
    // Called once, after the last file, so that no link is judged against a half-filled library.
    checkLibraryLinks(oneByOne);
    const LibraryLoad sideBySide = loadLibrary(assets.path());
    // Compares the lists as a whole, so the order of the errors counts as well as their text.
    EXPECT_EQ(sideBySide.errors, oneByOne.errors);
    // Equal sizes, with each name of one library found in the other below, mean that both hold the
    // same set of names.
    ASSERT_EQ(sideBySide.library.size(), oneByOne.library.size());
    for (const auto& [name, symbol] : oneByOne.library.symbols()) {
        const Symbol* read = sideBySide.library.find(name);
        ASSERT_NE(read, nullptr) << name;
        // For a name defined more than once, such as Door, this shows that both ways of loading
        // kept the definition from the same file.
        EXPECT_EQ(read->file, symbol.file) << name;
    }
}

}  // namespace
}  // namespace tessera
