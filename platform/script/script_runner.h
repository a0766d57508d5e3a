#pragma once

#include "platform/script/headless_driver.h"
#include "platform/script/play_script.h"
#include "platform/script/script_value.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

enum class ScriptOutcome { passed = 0, expectationFailed = 1, malformed = 2 };

// Reads one subject below a prefix, such as MyVar.key_hitted (prefix "MyVar",
// rest "key_hitted"). Returns nullopt with `error` set when there is no such thing.
using SubjectReader = std::function<std::optional<ScriptValue>(std::string_view rest, std::string& error)>;
// A game's own command; false with `error` set stops the script as malformed.
using ScriptCommand = std::function<bool(std::string_view argument, std::string& error)>;
using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;

// Runs play scripts against a headless driver. Built-in subjects: frame, label,
// input, and PATH.P for the clip properties; games add prefixed subjects and
// commands of their own.
class ScriptRunner {
public:
    ScriptRunner(HeadlessDriver& driver, std::ostream& out, std::ostream& err)
        : driver_(driver), out_(out), err_(err) {}

    void addSubject(std::string prefix, SubjectReader reader) { subjects_[std::move(prefix)] = std::move(reader); }
    void addCommand(std::string name, ScriptCommand command) { commands_[std::move(name)] = std::move(command); }
    void setScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

    ScriptOutcome run(std::string_view scriptText, const std::string& scriptName);

    // The value of a subject now, or nullopt with the reason.
    std::optional<ScriptValue> read(std::string_view subject, std::string& error) const;

private:
    struct Stop {
        ScriptOutcome outcome;
        std::string message;
    };
    std::optional<Stop> execute(const ScriptLine& line);
    std::optional<Stop> expect(const ScriptLine& line);
    std::optional<Stop> touch(const ScriptLine& line);
    std::optional<Stop> heldFinger(const ScriptLine& line);
    std::optional<Stop> where(const ScriptLine& line);
    std::optional<ScriptValue> readClipProperty(std::string_view subject, std::string& error) const;
    std::optional<ScriptValue> readRootSubject(std::string_view subject) const;

    HeadlessDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, SubjectReader, std::less<>> subjects_;
    std::map<std::string, ScriptCommand, std::less<>> commands_;
    ScreenshotWriter screenshot_;
    int heldSince_ = 0;  // the line of a press not yet released
};

}  // namespace tessera
