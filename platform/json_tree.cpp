/*
 * Reads a JSON text into a tree of values in one pass and answers lookups on the finished tree.
 * The text is first copied into a new document; the parser then descends through value, object and
 * array, each leaving the cursor just past what it took. Children wait on two stacks shared by all
 * levels and move to the document's flat vectors when their container closes, noted as an index
 * and a count. Pointers are set once those vectors have stopped growing. Texts are views into the
 * document, so a value is good only while its document lives.
 */
#include "platform/json_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tessera {

// Any other kind gives 0, so ask isNumber() first where a written 0 must be told from no number.
// Whole numbers beyond 2^53 may round.
double JsonValue::number() const {
    switch (kind_) {
        case Kind::integer: return static_cast<double>(integer_);
        case Kind::unsignedInteger: return static_cast<double>(unsigned_);
        case Kind::real: return real_;
        default: return 0;
    }
}

// The parser stores whole numbers without a minus sign as unsignedInteger and those with one as
// integer, hence two branches. With wholeIn(1, 10), 7 passes through the first and -7 fails in the
// second. A 3.0 was read as a real and gives nothing. The upper bound must not be negative,
// because the first branch compares it as unsigned.
std::optional<int> JsonValue::wholeIn(int least, int most) const {
    if (kind_ == Kind::unsignedInteger) {
        if (unsigned_ > static_cast<std::uint64_t>(most)) return std::nullopt;
        return static_cast<int>(unsigned_) >= least ? std::optional<int>(static_cast<int>(unsigned_)) : std::nullopt;
    }
    if (kind_ != Kind::integer || integer_ < least || integer_ > most) return std::nullopt;
    return static_cast<int>(integer_);
}

// Empty for any other kind, so callers may loop without asking for the kind first.
std::span<const JsonValue> JsonValue::items() const {
    if (kind_ != Kind::array) return {};
    return {items_, count_};
}

std::span<const JsonMember> JsonValue::members() const {
    if (kind_ != Kind::object) return {};
    return {members_, count_};
}

// takeMembers has left each key once, so the first match is the one. The pointer leads into the
// document.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& member : members()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

// Recursive descent over the text; every failure ends the whole read. A
// container's items (or members) gather on a stack shared by every level and
// join the document's in one block when it closes, so that they lie side by
// side; they are pointed at once the whole text is read.
class JsonParser {
public:
    // The cursor runs over the document's own copy, so the caller's text may go once parsing is
    // done. The document sits on the heap: handing over its pointer later does not move the bytes
    // that the texts refer to.
    explicit JsonParser(std::string_view text) : document_(std::make_unique<JsonDocument>()) {
        document_->source_ = text;
        at_ = document_->source_.data();
        end_ = at_ + document_->source_.size();
    }

    std::unique_ptr<const JsonDocument> read() {
        static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).substr(0, 3) == kByteOrderMark) at_ += 3;
        if (!value(document_->root_, 0)) return nullptr;
        skipSpace();
        if (at_ != end_) return nullptr;
        // The vectors have their final size now; any earlier growth could have moved their
        // elements. Containers below the root sit in one of the two, so two flat loops reach them
        // without another descent.
        pointAtChildren(document_->root_);
        for (JsonValue& item : document_->items_) pointAtChildren(item);
        for (JsonMember& member : document_->members_) pointAtChildren(member.value);
        return std::move(document_);
    }

private:
    using Kind = JsonValue::Kind;

    void pointAtChildren(JsonValue& value) const {
        if (value.kind_ == Kind::array) value.items_ = document_->items_.data() + value.first_;
        if (value.kind_ == Kind::object) value.members_ = document_->members_.data() + value.first_;
    }

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    }

    // White space is passed even when the answer is false; the character found instead stays
    // unread for the caller to judge.
    bool take(char c) {
        skipSpace();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // Skips no space, as the second half of a surrogate pair must follow the first directly. What
    // comes after is left to the caller: of truex, the x fails the next check.
    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // The value passed in must be fresh: the cases for false and null count on its defaults. The
    // depth is the number of containers around it, 0 for the root.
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

    bool object(JsonValue& out, int depth) {
        // Limits the recursion, and with it the use of the call stack: 256 nested containers are
        // read, the 257th is refused.
        if (depth > kDeepestJson) return false;
        ++at_;
        out.kind_ = Kind::object;
        if (take('}')) return true;
        const std::size_t base = memberStack_.size();
        do {
            skipSpace();
            if (at_ == end_ || *at_ != '"') return false;
            JsonMember member;
            // The member stays a local until its value is read: a nested object pushes onto the
            // same stack, which may move its elements, and then cuts it back to where it was.
            if (!string(member.key) || !take(':') || !value(member.value, depth)) return false;
            memberStack_.push_back(member);
        } while (take(','));
        if (!take('}')) return false;
        takeMembers(base, out);
        return true;
    }

    // Sorted by key; of a key written twice the later value stands.
    void takeMembers(std::size_t base, JsonValue& out) {
        const auto written = memberStack_.begin() + static_cast<std::ptrdiff_t>(base);
        const auto byKey = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
        // Most objects have a handful of members: put in place one by one, without a buffer.
        if (memberStack_.end() - written > 32) {
            // Must be stable: equal keys have to keep their written order for the loop below to
            // keep the later one.
            std::stable_sort(written, memberStack_.end(), byKey);
        } else {
            for (auto member = written; member != memberStack_.end(); ++member) {
                // Everything before this member is sorted already. upper_bound finds the place
                // after equal keys, so this sort is stable too.
                std::rotate(std::upper_bound(written, member, *member, byKey), member, member + 1);
            }
        }
        std::vector<JsonMember>& members = document_->members_;
        out.first_ = static_cast<std::uint32_t>(members.size());
        for (auto member = written; member != memberStack_.end(); ++member) {
            // Equal keys now stand together. Keys b, a, b sort to a, b, b, and the first b is
            // dropped because its neighbour has the same key.
            const bool replaced = member + 1 != memberStack_.end() && (member + 1)->key == member->key;
            if (!replaced) members.push_back(*member);
        }
        out.count_ = static_cast<std::uint32_t>(members.size() - out.first_);
        memberStack_.resize(base);
    }

    bool array(JsonValue& out, int depth) {
        if (depth > kDeepestJson) return false;
        ++at_;
        out.kind_ = Kind::array;
        if (take(']')) return true;
        const std::size_t base = itemStack_.size();
        do {
            JsonValue item;
            if (!value(item, depth)) return false;
            itemStack_.push_back(item);
        } while (take(','));
        if (!take(']')) return false;
        std::vector<JsonValue>& items = document_->items_;
        // Inner arrays have closed by now. For [1,[2,3]] the inner one puts 2 and 3 at indexes 0
        // and 1; the outer then adds 1 and the inner array at 2 and 3, so its first_ is 2 and its
        // count_ 2.
        out.first_ = static_cast<std::uint32_t>(items.size());
        out.count_ = static_cast<std::uint32_t>(itemStack_.size() - base);
        items.insert(items.end(), itemStack_.begin() + static_cast<std::ptrdiff_t>(base), itemStack_.end());
        itemStack_.resize(base);
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; whole numbers beyond 64 bits become reals.
    bool number(JsonValue& out) {
        const char* const start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        // Nothing more is skipped after a leading 0, so 012 reads as 0 and the 1 left over fails
        // in the caller.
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
        // The syntax is checked already, so wholeNumber can fail only on range; real then reads
        // the same characters again and sets the kind anew.
        if (whole && wholeNumber(start, out)) return true;
        return real(start, out);
    }

    // Too small to hold reads as the nearest, zero included; too large is refused.
    bool real(const char* start, JsonValue& out) const {
        out.kind_ = Kind::real;
        const auto error = std::from_chars(start, at_, out.real_).ec;
        // from_chars reports too large and too small with the same error; strtod tells them apart.
        // 1e999 becomes infinity and is refused below, 1e-999 becomes 0 and is kept.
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

    // False when there is no digit at all, which is what refuses 1. and 1e as numbers.
    bool skipDigits() {
        const char* const start = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != start;
    }

    // Control characters below 0x20 are left out, so a raw line break inside a text is refused.
    static bool plainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    // As written where it holds no escape, so it is only checked; otherwise read
    // into a text of the document's own.
    bool string(std::string_view& out) {
        const char* const start = ++at_;
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (plainByte(c)) {
                ++at_;
            } else if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(at_++ - start));
                return true;
            } else if (c == '\\') {
                // A deque keeps its strings in place as it grows at the end, so views into earlier
                // ones hold, even of short texts stored inside the string object. The new text
                // starts with what stood before the backslash.
                std::string& text = document_->unescaped_.emplace_back(start, at_);
                if (!unescapedRest(text)) return false;
                // Taken last, since appending may have moved the characters.
                out = text;
                return true;
            } else if (const int length = utf8Length(); length > 0) {
                at_ += length;
            } else {
                return false;
            }
        }
        return false;
    }

    bool unescapedRest(std::string& out) {
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (plainByte(c)) {
                out.push_back(*at_++);
            } else if (c == '"') {
                ++at_;
                return true;
            } else if (c == '\\') {
                if (!escape(out)) return false;
            } else if (const int length = utf8Length(); length > 0) {
                out.append(at_, static_cast<std::size_t>(length));
                at_ += length;
            } else {
                return false;
            }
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

    // Exactly four digits, most significant first: 00e9 gives 0xE9.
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
            // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(point, out);
        return true;
    }

    // The first byte tells the length, each further one carries six bits: 0x20AC takes the
    // three-byte branch and gives E2 82 AC.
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

    // The bytes of one well-formed UTF-8 character of two to four bytes here (no
    // overlong forms, no surrogates, nothing past U+10FFFF); 0 for anything else.
    int utf8Length() const {
        const auto lead = static_cast<unsigned char>(*at_);
        int length = 0;
        unsigned char least = 0x80;
        unsigned char most = 0xBF;  // of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else return 0;
        // E0 and F0 need a higher second byte to rule out overlong forms, ED a lower one to rule
        // out surrogates, and F4 a lower one to stay within U+10FFFF.
        if (lead == 0xE0) least = 0xA0;
        if (lead == 0xED) most = 0x9F;
        if (lead == 0xF0) least = 0x90;
        if (lead == 0xF4) most = 0x8F;
        // Must come before the loop, which reads up to length - 1 bytes past the lead.
        if (end_ - at_ < length) return 0;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(at_[i]);
            if (next < (i == 1 ? least : 0x80) || next > (i == 1 ? most : 0xBF)) return 0;
        }
        return length;
    }

    std::unique_ptr<JsonDocument> document_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::vector<JsonMember> memberStack_;  // of the objects being read, innermost last
    std::vector<JsonValue> itemStack_;     // of the arrays being read, innermost last
};

std::unique_ptr<const JsonDocument> parseJson(std::string_view text) { return JsonParser(text).read(); }

}  // namespace tessera
