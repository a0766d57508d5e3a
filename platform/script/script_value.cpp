/*
 * Parses, compares and prints the values that play scripts use: booleans, numbers, quoted texts,
 * bare words and lists. Parsing is by recursive descent over one view with a single position; each
 * step leaves the position just past what it read, and a failure anywhere makes the whole value
 * fail. Comparison and printing recurse through lists in the same way.
 */
#include "platform/script/script_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tessera {
namespace {

// The letters of a text or a word, or null for other kinds. It lets sameValue treat open and
// "open" as equal, so a label can be expected without quotes.
const std::string* lettersOf(const ScriptValue& v) {
    if (const auto* text = std::get_if<std::string>(&v.value)) return text;
    if (const auto* word = std::get_if<ScriptValue::Word>(&v.value)) return &word->text;
    return nullptr;
}

// '-' and '.' are included so that -1.5 is read as one token; parseBare then decides whether it is
// a number or a word.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

class ValueParser {
public:
    explicit ValueParser(std::string_view text) : text_(text) {}

    std::optional<ScriptValue> parseWhole() {
        auto v = parseOne();
        skipSpace();
        // Anything left over spoils the value: "3 4" is refused, not read as 3.
        if (!v || pos_ != text_.size()) return std::nullopt;
        return v;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    std::optional<ScriptValue> parseOne() {
        skipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        const char c = text_[pos_];
        if (c == '"') return parseText();
        if (c == '[') return parseList();
        return parseBare();
    }

    std::optional<ScriptValue> parseText() {
        std::string out;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return ScriptValue::text(out);
            if (c == '\\' && pos_ < text_.size()) {
                const char escaped = text_[pos_++];
                out += escaped == 'n' ? '\n' : escaped;
            } else {
                out += c;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::optional<ScriptValue> parseList() {
        ScriptValue::List items;
        ++pos_;
        skipSpace();
        // The empty list needs its own case, since parseOne fails on ']'. For the same reason
        // "[1,]" is refused.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return ScriptValue::list(items);
        }
        while (true) {
            auto item = parseOne();
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
            skipSpace();
            if (pos_ >= text_.size()) return std::nullopt;
            const char c = text_[pos_++];
            if (c == ']') return ScriptValue::list(items);
            if (c != ',') return std::nullopt;
        }
    }

    std::optional<ScriptValue> parseBare() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        // Reached on a character that cannot start a value, such as ',' or ']'.
        if (token.empty()) return std::nullopt;
        if (token == "true") return ScriptValue::boolean(true);
        if (token == "false") return ScriptValue::boolean(false);
        double number = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        // A number must use the whole token. "3rd" stops at 'r', and as it does not start with a
        // letter or '_' either, it is refused below.
        if (error == std::errc() && end == token.data() + token.size()) return ScriptValue::number(number);
        const bool wordLike =
            (token[0] >= 'a' && token[0] <= 'z') || (token[0] >= 'A' && token[0] <= 'Z') || token[0] == '_';
        if (!wordLike) return std::nullopt;
        return ScriptValue::word(std::string(token));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool sameValue(const ScriptValue& a, const ScriptValue& b) {
    const auto* textA = lettersOf(a);
    const auto* textB = lettersOf(b);
    // Comes before the kinds are compared, because a text and a word are different kinds that may
    // still be equal.
    if (textA && textB) return *textA == *textB;
    // There is no conversion between the other kinds: 1 does not equal true.
    if (a.value.index() != b.value.index()) return false;
    if (const auto* n = std::get_if<double>(&a.value)) {
        const double m = std::get<double>(b.value);
        // The margin is 1e-6 up to a magnitude of 1 and grows beyond it: for 2000 it is 0.002. It
        // is scaled by `b`, so the expected value goes second, as in ScriptRunner::expect.
        return std::abs(*n - m) <= 1e-6 * std::max(1.0, std::abs(m));
    }
    if (const auto* list = std::get_if<ScriptValue::List>(&a.value)) {
        const auto& other = std::get<ScriptValue::List>(b.value);
        if (list->size() != other.size()) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!sameValue((*list)[i], other[i])) return false;
        }
        return true;
    }
    return std::get<bool>(a.value) == std::get<bool>(b.value);
}

std::string formatValue(const ScriptValue& v) {
    if (const auto* b = std::get_if<bool>(&v.value)) return *b ? "true" : "false";
    if (const auto* n = std::get_if<double>(&v.value)) {
        char buffer[64];
        // Ten significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3, and a whole 3 has
        // no decimal point.
        std::snprintf(buffer, sizeof buffer, "%.10g", *n);
        return buffer;
    }
    // The quotes set a text apart from a word in messages, although the two compare as equal.
    if (const auto* t = std::get_if<std::string>(&v.value)) return "\"" + *t + "\"";
    if (const auto* w = std::get_if<ScriptValue::Word>(&v.value)) return w->text;
    std::string out = "[";
    const auto& list = std::get<ScriptValue::List>(v.value);
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + formatValue(list[i]);
    return out + "]";
}

std::optional<ScriptValue> parseValue(std::string_view text) { return ValueParser(text).parseWhole(); }

}  // namespace tessera
