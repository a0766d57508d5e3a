/*
 * Runs short scripts against a MyVar record and its store, checking that poke writes typed fields,
 * that expect reads them back and that bad lines stop with a message. Each run builds a new driver
 * and runner over the fixture's record and store, so values set before a run are visible to it and
 * its pokes can be inspected afterwards.
 */
#include "state/state_script.h"
#include "platform/script/script_runner.h"
#include "platform/store/memory_store.h"
#include "state/my_var.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessera {
namespace {

// The scripts here deal with state only, so one empty symbol is enough to give the driver a
// running stage.
constexpr const char* kStage = R"({"symbols": {"R": {"size": [800, 480]}}})";

class StateScripts : public ::testing::Test {
protected:
    StateScripts() { game.show("R"); }

    ScriptOutcome run(const std::string& script) {
        HeadlessDriver driver(game.runtime());
        ScriptRunner runner(driver, out, err);
        // Only the record is handed over. The store subjects get to the store through it, because
        // the record was built on that same store.
        addStateSubjects(runner, [this]() -> MyVar& { return myVar; });
        return runner.run(script, "state.play");
    }

    testing::TestRuntime game{kStage};
    // Must stay above myVar: members are built in order of declaration, and the record takes the
    // store in its constructor.
    MemoryStore store;
    MyVar myVar{store};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(StateScripts, PokeSetsFieldsWithTheirKindsAndSubjectsReadThem) {
    const auto outcome =
        run("expect store == empty\n"
            "poke MyVar.key_hitted2 true\n"
            "poke MyVar.lastFrame 6\n"
            "poke MyVar.TopCount 3.5\n"
            "poke MyVar.pframe \"f2\"\n"
            "expect MyVar.key_hitted2 == true\n"
            "expect MyVar.rose_taken1 == false\n"
            "expect MyVar.lastFrame == 6\n"
            "expect MyVar.pframe == f2\n");
    ASSERT_EQ(outcome, ScriptOutcome::passed) << err.str();
    EXPECT_TRUE(myVar.key_hitted2);
    EXPECT_EQ(myVar.lastFrame, 6);
    EXPECT_EQ(myVar.TopCount, 3.5);
    EXPECT_EQ(myVar.pframe, "f2");
    EXPECT_FALSE(store.holdsData()) << "poke sets the record, not the store";
}

// The key gid is not written, so it reads as none. A list holding one empty text stays distinct
// from an empty list, and the quoted "01" stays a text with its leading zero.
TEST_F(StateScripts, StoreSubjectsReadEntriesOfEveryKind) {
    store.write("lastFrame", std::int32_t{4});
    store.write("array", IntList{24, 5});
    store.write("clueArr", TextList{""});
    store.write("min", std::string("01"));
    EXPECT_EQ(run("expect store == data\n"
                  "expect store.gid == none\n"
                  "expect store.lastFrame == 4\n"
                  "expect store.array == [24, 5]\n"
                  "expect store.clueArr == [\"\"]\n"
                  "expect store.min == \"01\"\n"),
              ScriptOutcome::passed)
        << err.str();
}

TEST_F(StateScripts, AWrongValueIsAFailedExpectation) {
    // The field cframe starts at 1, so the line is well formed but untrue, which is a different
    // outcome from a malformed script.
    EXPECT_EQ(run("expect MyVar.cframe == 2\n"), ScriptOutcome::expectationFailed);
    EXPECT_NE(err.str().find("actual: 1"), std::string::npos) << err.str();
}

struct BadLine {
    const char* line;
    const char* message;
};

// Takes run() and the state from the plain fixture and adds one bad line as the parameter.
class StateScriptErrors : public StateScripts, public ::testing::WithParamInterface<BadLine> {};

TEST_P(StateScriptErrors, StopTheScriptAsMalformed) {
    EXPECT_EQ(run(GetParam().line), ScriptOutcome::malformed) << GetParam().line;
    // The message is looked for as a part of the error output, so a case may give just the telling
    // words.
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Values are not converted between kinds: 1 is no Boolean and true is no real. The number
// 3000000000 is whole but above 2147483647, the largest signed 32-bit value. The member so exists
// on the record but is not a field that scripts can name.
INSTANTIATE_TEST_SUITE_P(Lines, StateScriptErrors,
                         ::testing::Values(BadLine{"expect MyVar.rose_taken == true\n", "no field rose_taken in MyVar"},
                                           BadLine{"poke MyVar.key_hitted 1\n", "MyVar.key_hitted is a Boolean, not 1"},
                                           BadLine{"poke MyVar.lastFrame 4.5\n",
                                                   "MyVar.lastFrame is an integer, not 4.5"},
                                           BadLine{"poke MyVar.lastFrame 3000000000\n", "is an integer"},
                                           BadLine{"poke MyVar.TopCount true\n", "MyVar.TopCount is a real, not true"},
                                           BadLine{"poke MyVar.pframe 3\n", "MyVar.pframe is a text, not 3"},
                                           BadLine{"poke MyVar.so true\n", "no field so in MyVar"},
                                           BadLine{"poke MyVar.key_hitted \"open\n", "not a value"},
                                           BadLine{"poke MyVar.key_hitted\n", "expected: poke MyVar.NAME VALUE"},
                                           BadLine{"poke key_hitted true\n", "expected: poke MyVar.NAME VALUE"}));

}  // namespace
}  // namespace tessera
