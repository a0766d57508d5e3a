#include "platform/json_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace tessera {

double JsonValue::number() const {
    switch (kind_) {
        case Kind::integer: return static_cast<double>(integer_);
        case Kind::unsignedInteger: return static_cast<double>(unsigned_);
        case Kind::real: return real_;
        default: return 0;
    }
}

std::optional<int> JsonValue::wholeIn(int least, int most) const {
    if (kind_ == Kind::unsignedInteger) {
        if (unsigned_ > static_cast<std::uint64_t>(most)) return std::nullopt;
        return static_cast<int>(unsigned_) >= least ? std::optional<int>(static_cast<int>(unsigned_)) : std::nullopt;
    }
    if (kind_ != Kind::integer || integer_ < least || integer_ > most) return std::nullopt;
    return static_cast<int>(integer_);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const Member& member : members_) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

// Recursive descent over the text; every failure ends the whole read.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    std::optional<JsonValue> document() {
        static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).substr(0, 3) == kByteOrderMark) at_ += 3;
        JsonValue root;
        if (!value(root, 0)) return std::nullopt;
        skipSpace();
        if (at_ != end_) return std::nullopt;
        return root;
    }

private:
    using Kind = JsonValue::Kind;

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    bool take(char c) {
        skipSpace();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        skipSpace();
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': out.kind_ = Kind::string; return string(out.text_);
            case 't':
                out.kind_ = Kind::boolean;
                out.boolean_ = true;
                return word("true");
            case 'f': out.kind_ = Kind::boolean; return word("false");
            case 'n': return word("null");
            default: return number(out);
        }
    }

    // Members gather on a stack shared by every level, so that each object
    // takes one allocation of its final size.
    bool object(JsonValue& out, int depth) {
        if (depth > kDeepestJson) return false;
        ++at_;
        out.kind_ = Kind::object;
        if (take('}')) return true;
        const std::size_t base = members_.size();
        do {
            skipSpace();
            if (at_ == end_ || *at_ != '"') return false;
            std::string key;
            JsonValue member;
            if (!string(key) || !take(':') || !value(member, depth)) return false;
            members_.emplace_back(std::move(key), std::move(member));
        } while (take(','));
        if (!take('}')) return false;
        takeMembers(base, out.members_);
        return true;
    }

    // Sorted by key; of a key written twice the later value stands.
    void takeMembers(std::size_t base, std::vector<JsonValue::Member>& out) {
        order_.resize(members_.size() - base);
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = base + i;
        std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
            const int order = members_[a].first.compare(members_[b].first);
            return order < 0 || (order == 0 && a < b);
        });
        out.reserve(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) {
            JsonValue::Member& member = members_[order_[i]];
            const bool replaced = i + 1 < order_.size() && members_[order_[i + 1]].first == member.first;
            if (!replaced) out.push_back(std::move(member));
        }
        members_.resize(base);
    }

    bool array(JsonValue& out, int depth) {
        if (depth > kDeepestJson) return false;
        ++at_;
        out.kind_ = Kind::array;
        if (take(']')) return true;
        const std::size_t base = items_.size();
        do {
            JsonValue item;
            if (!value(item, depth)) return false;
            items_.push_back(std::move(item));
        } while (take(','));
        if (!take(']')) return false;
        out.items_.assign(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(base)),
                          std::make_move_iterator(items_.end()));
        items_.resize(base);
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; whole numbers beyond 64 bits become reals.
    bool number(JsonValue& out) {
        const char* const start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        if (*at_ == '0') ++at_;
        else skipDigits();
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!skipDigits()) return false;
            whole = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!skipDigits()) return false;
            whole = false;
        }
        if (whole && wholeNumber(start, out)) return true;
        return real(start, out);
    }

    // Too small to hold reads as the nearest, zero included; too large is refused.
    bool real(const char* start, JsonValue& out) const {
        out.kind_ = Kind::real;
        const auto error = std::from_chars(start, at_, out.real_).ec;
        if (error == std::errc::result_out_of_range) out.real_ = std::strtod(std::string(start, at_).c_str(), nullptr);
        else if (error != std::errc{}) return false;
        return std::isfinite(out.real_);
    }

    bool wholeNumber(const char* start, JsonValue& out) const {
        if (*start == '-') {
            out.kind_ = Kind::integer;
            return std::from_chars(start, at_, out.integer_).ec == std::errc{};
        }
        out.kind_ = Kind::unsignedInteger;
        return std::from_chars(start, at_, out.unsigned_).ec == std::errc{};
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool skipDigits() {
        const char* const start = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != start;
    }

    static bool plainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    bool string(std::string& out) {
        ++at_;
        while (at_ != end_) {
            const char* const run = at_;
            while (at_ != end_ && plainByte(static_cast<unsigned char>(*at_))) ++at_;
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (!(c == '\\' ? escape(out) : utf8Sequence(out))) return false;
        }
        return false;
    }

    bool escape(std::string& out) {
        if (++at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"': out.push_back('"'); return true;
            case '\\': out.push_back('\\'); return true;
            case '/': out.push_back('/'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'u': return codePointEscape(out);
            default: return false;
        }
    }

    std::optional<std::uint32_t> hexQuad() {
        if (end_ - at_ < 4) return std::nullopt;
        std::uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            unit <<= 4;
            if (isDigit(c)) unit |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        return unit;
    }

    // \uXXXX, a surrogate pair as two of them.
    bool codePointEscape(std::string& out) {
        const auto unit = hexQuad();
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
        std::uint32_t point = *unit;
        if (point >= 0xD800 && point <= 0xDBFF) {
            if (!word("\\u")) return false;
            const auto low = hexQuad();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(point, out);
        return true;
    }

    static void appendUtf8(std::uint32_t point, std::string& out) {
        const auto byte = [](std::uint32_t b) { return static_cast<char>(b); };
        if (point < 0x80) {
            out.push_back(byte(point));
        } else if (point < 0x800) {
            out.push_back(byte(0xC0 | (point >> 6)));
            out.push_back(byte(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            out.push_back(byte(0xE0 | (point >> 12)));
            out.push_back(byte(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(byte(0x80 | (point & 0x3F)));
        } else {
            out.push_back(byte(0xF0 | (point >> 18)));
            out.push_back(byte(0x80 | ((point >> 12) & 0x3F)));
            out.push_back(byte(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(byte(0x80 | (point & 0x3F)));
        }
    }

    // One well-formed UTF-8 character of two to four bytes: no overlong forms,
    // no surrogates, nothing past U+10FFFF.
    bool utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(*at_);
        int length = 0;
        unsigned char least = 0x80;
        unsigned char most = 0xBF;  // of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else return false;
        if (lead == 0xE0) least = 0xA0;
        if (lead == 0xED) most = 0x9F;
        if (lead == 0xF0) least = 0x90;
        if (lead == 0xF4) most = 0x8F;
        if (end_ - at_ < length) return false;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(at_[i]);
            if (next < (i == 1 ? least : 0x80) || next > (i == 1 ? most : 0xBF)) return false;
        }
        out.append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    const char* at_;
    const char* const end_;
    std::vector<JsonValue::Member> members_;  // of the objects being read, innermost last
    std::vector<JsonValue> items_;            // of the arrays being read, innermost last
    std::vector<std::size_t> order_;
};

std::optional<JsonValue> parseJson(std::string_view text) { return JsonParser(text).document(); }

}  // namespace tessera
