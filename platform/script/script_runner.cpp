/*
 * Runs a parsed script line by line against the driver and stops at the first line that cannot be
 * carried out or whose expectation fails. Parsing comes first and must be free of errors, because
 * the steps dereference parsed arguments and looked-up commands without checking again. Each step
 * returns nothing to go on, or a Stop with the outcome and message that `run` prints. Expectations
 * read their subject from the root, then from the game's prefixes, then from a clip's properties.
 * The line of a held press is remembered across steps.
 */
#include "platform/script/script_runner.h"

#include "platform/clip.h"
#include "platform/runtime.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <set>

namespace tessera {
namespace {

using PropertyReader = std::function<ScriptValue(const Clip&, const HeadlessDriver&)>;

// Property readers by name, built at the first call. They get a clip that has already been found;
// the driver is passed along for `reachable`, which needs the stage's hit test.
const std::map<std::string, PropertyReader, std::less<>>& clipProperties() {
    static const std::map<std::string, PropertyReader, std::less<>> properties = {
        {"frame", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.currentFrame()); }},
        {"label", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::text(c.currentLabel()); }},
        {"visible", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::boolean(c.visible()); }},
        {"x", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.x()); }},
        {"y", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.y()); }},
        {"alpha", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.alpha()); }},
        {"scaleX", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.scaleX()); }},
        {"scaleY", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.scaleY()); }},
        {"rotation", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::number(c.rotation()); }},
        {"text", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::text(c.text()); }},
        {"exists", [](const Clip&, const HeadlessDriver&) { return ScriptValue::boolean(true); }},
        {"input", [](const Clip& c, const HeadlessDriver&) { return ScriptValue::boolean(c.takesInput()); }},
        {"reachable", [](const Clip& c, const HeadlessDriver& d) { return ScriptValue::boolean(d.reachable(c)); }},
    };
    return properties;
}

// Without a dot the whole subject is the prefix and the rest is empty, so a game's reader can also
// answer for its bare prefix.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view subject) {
    const auto dot = subject.find('.');
    if (dot == std::string_view::npos) return {subject, {}};
    return {subject.substr(0, dot), subject.substr(dot + 1)};
}

// The property is what follows the last dot: "room.dor.frame" gives "room.dor" and "frame".
// Without a dot the path is empty, which readClipProperty refuses.
std::pair<std::string_view, std::string_view> splitLast(std::string_view subject) {
    const auto dot = subject.rfind('.');
    if (dot == std::string_view::npos) return {{}, subject};
    return {subject.substr(0, dot), subject.substr(dot + 1)};
}

double parseNumber(std::string_view text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

Point parsePoint(std::string_view text) {
    const auto space = text.find_first_of(" \t");
    return {parseNumber(text.substr(0, space)), parseNumber(text.substr(space + 1))};
}

}  // namespace

// The stage follows one finger: while a press is held, another press or a tap
// would be dropped without a word, so the script is wrong there.
std::optional<ScriptRunner::Stop> ScriptRunner::heldFinger(const ScriptLine& line) {
    const std::string& c = line.command;
    if (c == "release" || c == "releaseat") {
        heldSince_ = 0;
        return std::nullopt;
    }
    const bool touches = c == "tap" || c == "tapat" || c == "press";
    if (!touches) return std::nullopt;
    if (heldSince_ != 0) {
        return Stop{ScriptOutcome::malformed,
                    c + " while the finger of the press on line " + std::to_string(heldSince_) + " is still down"};
    }
    // A tap lifts its own finger, so only a press is remembered.
    if (c == "press") heldSince_ = line.number;
    return std::nullopt;
}

ScriptOutcome ScriptRunner::run(std::string_view scriptText, const std::string& scriptName) {
    std::set<std::string, std::less<>> extra;
    // The parser needs the game's names to tell its commands from misspelt ones, so they must be
    // added before the run.
    for (const auto& [name, command] : commands_) extra.insert(name);
    const ParsedScript parsed = parsePlayScript(scriptText, extra);
    // One bad line keeps the whole script from starting, so a typo at the end does not leave a
    // game half played. Only the first error is printed.
    if (!parsed.errors.empty()) {
        const ScriptError& first = parsed.errors.front();
        err_ << scriptName << ":" << first.line << ": " << first.message << "\n";
        return ScriptOutcome::malformed;
    }
    for (const ScriptLine& line : parsed.lines) {
        if (const auto stop = execute(line)) {
            err_ << scriptName << ":" << line.number << ": " << stop->message << "\n";
            return stop->outcome;
        }
    }
    return ScriptOutcome::passed;
}

std::optional<ScriptRunner::Stop> ScriptRunner::execute(const ScriptLine& line) {
    const std::string& c = line.command;
    // Must come before the dispatch, so that a second press is refused before it reaches the
    // driver.
    if (const auto held = heldFinger(line)) return held;
    if (c == "tap" || c == "press" || c == "release") return touch(line);
    if (c == "releaseat") {
        driver_.releaseAt(parsePoint(line.argument));
        return std::nullopt;
    }
    if (c == "expect") return expect(line);
    if (c == "tapat") {
        driver_.tapAt(parsePoint(line.argument));
        return std::nullopt;
    }
    if (c == "wait") {
        // The parser has accepted this argument with the same function, so the optional holds a
        // value.
        driver_.wait(*parseDuration(line.argument));
        return std::nullopt;
    }
    if (c == "tree") {
        // An empty argument finds the root, so this stops a bare `tree` only when there is no
        // root.
        if (!driver_.find(line.argument)) return Stop{ScriptOutcome::malformed, "no clip at " + line.argument};
        out_ << driver_.tree(line.argument);
        return std::nullopt;
    }
    if (c == "where") return where(line);
    if (c == "echo") {
        out_ << line.argument << "\n";
        return std::nullopt;
    }
    std::string error;
    if (c == "screenshot") {
        if (!screenshot_) return Stop{ScriptOutcome::malformed, "screenshot: this build has no renderer"};
        if (!screenshot_(line.argument, error)) return Stop{ScriptOutcome::malformed, "screenshot: " + error};
        return std::nullopt;
    }
    // The parser let through only built-in names and keys of commands_, and the built-in ones have
    // been handled above, so the lookup finds an entry.
    const auto command = commands_.find(c);
    if (!command->second(line.argument, error)) return Stop{ScriptOutcome::malformed, c + ": " + error};
    return std::nullopt;
}

std::optional<ScriptRunner::Stop> ScriptRunner::touch(const ScriptLine& line) {
    std::string error;
    const bool done = line.command == "tap"     ? driver_.tap(line.argument, error)
                      : line.command == "press" ? driver_.press(line.argument, error)
                                                : driver_.release(line.argument, error);
    if (done) return std::nullopt;
    // A touch that cannot be made counts as malformed, not as a failed expectation, so the two
    // outcomes stay apart.
    return Stop{ScriptOutcome::malformed, line.command + ": " + error};
}

// Prints where a tap on the path would land, for tools that tap the real window.
std::optional<ScriptRunner::Stop> ScriptRunner::where(const ScriptLine& line) {
    const Clip* clip = driver_.find(line.argument);
    if (!clip) return Stop{ScriptOutcome::malformed, "where: no clip at " + line.argument};
    Point at;
    std::string whyNot;
    if (!driver_.touchPointOf(*clip, at, whyNot))
        return Stop{ScriptOutcome::malformed, "where: " + line.argument + " " + whyNot};
    // Rounded to whole units, halves away from zero: a centre at 100.5, 39.6 prints as 101 40.
    out_ << line.argument << " " << std::lround(at.x) << " " << std::lround(at.y) << "\n";
    return std::nullopt;
}

std::optional<ScriptRunner::Stop> ScriptRunner::expect(const ScriptLine& line) {
    const Expectation expectation = *parseExpectation(line.argument);
    std::string error;
    const auto actual = read(expectation.subject, error);
    // A subject that cannot be read stops the script even under "!=", so a misspelt name does not
    // pass as being different.
    if (!actual) return Stop{ScriptOutcome::malformed, line.text + ": " + error};
    // One comparison serves both operators. With "!=", wantEqual is false, so values that differ
    // give false == false and the line passes.
    if (sameValue(*actual, expectation.expected) == expectation.wantEqual) return std::nullopt;
    return Stop{ScriptOutcome::expectationFailed,
                "expectation failed: " + line.text + " (actual: " + formatValue(*actual) + ")"};
}

std::optional<ScriptValue> ScriptRunner::readRootSubject(std::string_view subject) const {
    const Clip* root = driver_.root();
    // With no root shown, `read` goes on to the other kinds of subject, so a game's own subjects
    // still work.
    if (!root) return std::nullopt;
    if (subject == "frame") return ScriptValue::number(root->currentFrame());
    if (subject == "label") return ScriptValue::text(root->currentLabel());
    // For the root this is a word telling whether its children take input; PATH.input is a boolean
    // from takesInput().
    if (subject == "input") return ScriptValue::word(root->mouseChildren() ? "unlocked" : "locked");
    return std::nullopt;
}

std::optional<ScriptValue> ScriptRunner::read(std::string_view subject, std::string& error) const {
    // The order settles clashes: a game's prefix hides a root child of the same name, and its
    // reader's answer is final even when it is an error.
    if (auto value = readRootSubject(subject)) return value;
    const auto [prefix, rest] = splitFirst(subject);
    if (const auto reader = subjects_.find(prefix); reader != subjects_.end()) return reader->second(rest, error);
    return readClipProperty(subject, error);
}

std::optional<ScriptValue> ScriptRunner::readClipProperty(std::string_view subject, std::string& error) const {
    const auto [path, property] = splitLast(subject);
    const auto& properties = clipProperties();
    const auto reader = properties.find(property);
    // Checked before the clip is looked up, so a wrong property is reported as such even when the
    // clip is missing too.
    if (path.empty() || reader == properties.end()) {
        error = "unknown subject " + std::string(subject);
        return std::nullopt;
    }
    const Clip* clip = driver_.find(path);
    if (!clip) {
        // The one property that has an answer without a clip, which lets a script expect that
        // something is gone.
        if (property == "exists") return ScriptValue::boolean(false);
        error = "no clip at " + std::string(path);
        return std::nullopt;
    }
    return reader->second(*clip, driver_);
}

}  // namespace tessera
