#pragma once

#include "platform/script/script_value.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// One command of a play script, as written.
struct ScriptLine {
    int number = 0;        // from 1
    std::string text;      // the line without its comment
    std::string command;   // first word
    std::string argument;  // everything after it, trimmed
};

struct Expectation {
    std::string subject;
    bool wantEqual = true;
    ScriptValue expected;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
};

// Splits a script into command lines and checks the built-in commands' form;
// `extraCommands` are names that a game adds, checked when they run.
ParsedScript parsePlayScript(std::string_view text, const std::set<std::string, std::less<>>& extraCommands = {});

std::optional<Expectation> parseExpectation(std::string_view argument);
// Virtual time runs every frame on the way: an hour is more than any scene needs.
constexpr std::int64_t longestWaitMs = 3'600'000;
// "500", "500ms", "2s", "1.5s"; nullopt for anything else, a negative time or
// one longer than longestWaitMs.
std::optional<std::int64_t> parseDuration(std::string_view argument);
bool validPath(std::string_view path);

}  // namespace tessera
