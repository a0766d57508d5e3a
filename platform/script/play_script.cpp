/*
 * Reads a play script into commands and checks their form before anything runs. Each line loses
 * its comment and outer blanks, is split at the first blank into command and argument, and is then
 * looked up in a table of form checks. Problems are gathered with their line numbers instead of
 * stopping the parse. The duration and expectation parsers serve twice: here as checks, and again
 * in the runner, which relies on their having succeeded.
 */
#include "platform/script/play_script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace tessera {
namespace {

// '\r' is trimmed too, so a script with CRLF line ends reads the same as one with LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A '#' outside a quoted text starts a comment.
std::string_view withoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character, so that \" does not end the quoted text. In echo "a # b" #
        // note, only the second '#' cuts the line.
        if (line[i] == '\\' && quoted) ++i;
        else if (line[i] == '"') quoted = !quoted;
        else if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool oneWord(std::string_view s) { return !s.empty() && s.find_first_of(" \t") == std::string_view::npos; }

bool isNumber(std::string_view s) {
    double v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12px" stops at 'p' and is refused, and an empty text fails
    // outright.
    return error == std::errc() && end == s.data() + s.size();
}

bool twoNumbers(std::string_view s) {
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return false;
    // "10 20 30" is refused here, because the second part, "20 30", is not one number.
    return isNumber(trim(s.substr(0, space))) && isNumber(trim(s.substr(space + 1)));
}

using FormCheck = std::function<std::string(std::string_view)>;

std::string needPath(std::string_view a) { return validPath(a) ? "" : "expected one path, as in room.dor.m1"; }

// A check returns an empty string for a good argument and the message otherwise. A name added here
// also needs its branch in ScriptRunner::execute, which looks up names it does not handle among
// the game's commands.
const std::map<std::string, FormCheck, std::less<>>& builtInForms() {
    static const std::map<std::string, FormCheck, std::less<>> forms = {
        {"tap", needPath},
        {"press", needPath},
        {"release", needPath},
        {"where", needPath},
        {"tapat", [](std::string_view a) { return twoNumbers(a) ? "" : "expected two numbers: tapat X Y"; }},
        {"releaseat", [](std::string_view a) { return twoNumbers(a) ? "" : "expected two numbers: releaseat X Y"; }},
        {"wait", [](std::string_view a) { return parseDuration(a) ? "" : "expected a time: wait 500, wait 2s"; }},
        {"expect",
         [](std::string_view a) { return parseExpectation(a) ? "" : "expected: expect SUBJECT == VALUE (or !=)"; }},
        {"tree", [](std::string_view a) { return a.empty() || validPath(a) ? "" : "expected: tree or tree PATH"; }},
        {"screenshot", [](std::string_view a) { return oneWord(a) ? "" : "expected: screenshot FILE"; }},
        {"echo", [](std::string_view) { return std::string(); }},
    };
    return forms;
}

}  // namespace

bool validPath(std::string_view path) {
    if (!oneWord(path)) return false;
    std::size_t start = 0;
    // `<=` lets the loop look once more after a final dot: for "room." the start equals the size,
    // the segment is empty and the path is refused.
    while (start <= path.size()) {
        const auto dot = path.find('.', start);
        const auto segment = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (segment.empty()) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
    return false;
}

std::optional<std::int64_t> parseDuration(std::string_view argument) {
    argument = trim(argument);
    double scale = 1;
    // "ms" is tested before "s", since "500ms" ends with both.
    if (argument.ends_with("ms")) {
        argument.remove_suffix(2);
    } else if (argument.ends_with("s")) {
        argument.remove_suffix(1);
        scale = 1000;
    }
    double amount = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), amount);
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
    const double ms = amount * scale;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    // "1.5s" gives 1.5 * 1000 = 1500 and passes.
    if (!(ms >= 0 && ms <= static_cast<double>(longestWaitMs))) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(ms));
}

std::optional<Expectation> parseExpectation(std::string_view argument) {
    for (const auto& [op, equal] : {std::pair{"==", true}, std::pair{"!=", false}}) {
        const auto at = argument.find(op);
        if (at == std::string_view::npos) continue;
        const std::string_view subject = trim(argument.substr(0, at));
        auto value = parseValue(trim(argument.substr(at + 2)));
        if (!validPath(subject) || !value) return std::nullopt;
        return Expectation{std::string(subject), equal, std::move(*value)};
    }
    return std::nullopt;
}

ParsedScript parsePlayScript(std::string_view text, const std::set<std::string, std::less<>>& extraCommands) {
    ParsedScript parsed;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A view into `raw`, which the next getline overwrites; the entry below therefore copies
        // its strings.
        const std::string_view line = trim(withoutComment(raw));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        ScriptLine entry{number, std::string(line), std::string(line.substr(0, space)),
                         space == std::string_view::npos ? std::string() : std::string(trim(line.substr(space + 1)))};
        const auto& forms = builtInForms();
        // Built-in names are looked up first, so a game's command of the same name does not
        // replace one.
        const auto form = forms.find(entry.command);
        if (form != forms.end()) {
            const std::string problem = form->second(entry.argument);
            if (!problem.empty()) parsed.errors.push_back({number, entry.command + ": " + problem});
        } else if (!extraCommands.count(entry.command)) {
            parsed.errors.push_back({number, "unknown command \"" + entry.command + "\""});
        }
        // A line with an error is kept as well, so callers must look at `errors` before they run
        // `lines`.
        parsed.lines.push_back(std::move(entry));
    }
    return parsed;
}

}  // namespace tessera
