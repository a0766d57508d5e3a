#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

struct JsonMember;

// One value of a JSON document, read-only. Numbers keep the kind they were
// written in; an object's members are sorted by key, and of a key given twice
// the later value stands. Texts, lists and members belong to the document.
class JsonValue {
public:
    enum class Kind { null, boolean, integer, unsignedInteger, real, string, array, object };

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
    std::string_view text() const { return text_; }

    std::span<const JsonValue> items() const;
    std::span<const JsonMember> members() const;
    // The member of that key, null when there is none or this is no object.
    const JsonValue* find(std::string_view key) const;

private:
    friend class JsonParser;

    Kind kind_ = Kind::null;
    std::uint32_t first_ = 0;  // of its items or members in the document's, while it is read
    std::uint32_t count_ = 0;
    union {  // as kind_ says
        bool boolean_ = false;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double real_;
    };
    std::string_view text_;
    union {  // an array's items or an object's members
        const JsonValue* items_ = nullptr;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// A JSON text read whole: its values, and their texts, in one block each.
class JsonDocument {
public:
    const JsonValue& root() const { return root_; }

private:
    friend class JsonParser;

    std::string source_;
    std::deque<std::string> unescaped_;  // texts with escapes, as they read
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
    JsonValue root_;
};

// Containers nested deeper than this are refused rather than read.
constexpr int kDeepestJson = 256;

// Null when the text is not one well-formed JSON value (UTF-8, a byte-order
// mark allowed before it, only white space after it).
std::unique_ptr<const JsonDocument> parseJson(std::string_view text);

}  // namespace tessera
