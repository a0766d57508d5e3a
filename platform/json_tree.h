#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera {

// A JSON text read whole into a tree, read-only once made. Numbers keep the
// kind they were written in; an object's members are sorted by key, and of a
// key given twice the later value stands.
class JsonValue {
public:
    enum class Kind { null, boolean, integer, unsignedInteger, real, string, array, object };
    using Member = std::pair<std::string, JsonValue>;

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::object; }
    bool isArray() const { return kind_ == Kind::array; }
    bool isString() const { return kind_ == Kind::string; }
    bool isBoolean() const { return kind_ == Kind::boolean; }
    bool isNumber() const { return kind_ == Kind::integer || kind_ == Kind::unsignedInteger || kind_ == Kind::real; }
    // Written without a fraction or exponent, and within 64 bits.
    bool isWholeNumber() const { return kind_ == Kind::integer || kind_ == Kind::unsignedInteger; }

    bool boolean() const { return boolean_; }
    double number() const;
    // A whole number in [least, most].
    std::optional<int> wholeIn(int least, int most) const;
    const std::string& text() const { return text_; }

    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<Member>& members() const { return members_; }
    // The member of that key, null when there is none or this is no object.
    const JsonValue* find(std::string_view key) const;

private:
    friend class JsonParser;

    Kind kind_ = Kind::null;
    union {  // as kind_ says
        bool boolean_ = false;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double real_;
    };
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

// Containers nested deeper than this are refused rather than read.
constexpr int kDeepestJson = 256;

// Null when the text is not one well-formed JSON value (UTF-8, a byte-order
// mark allowed before it, only white space after it).
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace tessera
