#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessera {

// A value in a play script: true/false, a number, a "text", a list, or a bare
// word that a subject defines (such as `locked`).
struct ScriptValue {
    struct Word {
        std::string text;
        bool operator==(const Word&) const = default;
    };
    using List = std::vector<ScriptValue>;
    std::variant<bool, double, std::string, Word, List> value;

    static ScriptValue boolean(bool b) { return {b}; }
    static ScriptValue number(double n) { return {n}; }
    static ScriptValue text(std::string t) { return {std::move(t)}; }
    static ScriptValue word(std::string w) { return {Word{std::move(w)}}; }
    static ScriptValue list(List items) { return {std::move(items)}; }
    template <class Number>
    static ScriptValue numbers(const std::vector<Number>& items) {
        List list;
        for (const Number n : items) list.push_back(number(static_cast<double>(n)));
        return {std::move(list)};
    }
    static ScriptValue texts(const std::vector<std::string>& items) {
        List list;
        for (const auto& t : items) list.push_back(text(t));
        return {std::move(list)};
    }
};

// Numbers match within a millionth; a word matches a text of the same letters.
bool sameValue(const ScriptValue& a, const ScriptValue& b);
std::string formatValue(const ScriptValue& v);
// The whole text must be one value; nullopt when it is not.
std::optional<ScriptValue> parseValue(std::string_view text);

}  // namespace tessera
