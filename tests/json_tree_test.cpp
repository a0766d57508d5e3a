// The library's JSON reader against nlohmann-json, which the library files were
// read with before: the same texts accepted, the same values read.
#include "platform/json_tree.h"
#include "platform/file_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tessera {
namespace {

using Reference = nlohmann::json;

// Empty when both hold the same value; otherwise where they differ.
std::string difference(const JsonValue& ours, const Reference& theirs, const std::string& at = "$") {
    using Kind = JsonValue::Kind;
    // Our kind picks the branch and the reference must then have the same kind and value, so 1 and
    // 1.0 count as different.
    switch (ours.kind()) {
        case Kind::null: return theirs.is_null() ? "" : at + ": null";
        case Kind::boolean: return theirs.is_boolean() && theirs.get<bool>() == ours.boolean() ? "" : at + ": boolean";
        case Kind::integer:
            // The reference answers yes to is_number_integer() for unsigned values too, so those
            // are ruled out separately. Both sides are compared as doubles, the form number() is
            // checked in throughout.
            return theirs.is_number_integer() && !theirs.is_number_unsigned() && theirs.get<double>() == ours.number()
                       ? ""
                       : at + ": integer";
        case Kind::unsignedInteger:
            return theirs.is_number_unsigned() && theirs.get<double>() == ours.number() ? "" : at + ": unsigned";
        case Kind::real: return theirs.is_number_float() && theirs.get<double>() == ours.number() ? "" : at + ": real";
        case Kind::string: return theirs.is_string() && theirs.get<std::string>() == ours.text() ? "" : at + ": string";
        case Kind::array: {
            // Sizes are compared first, so theirs[i] below stays in range.
            if (!theirs.is_array() || theirs.size() != ours.items().size()) return at + ": array";
            for (std::size_t i = 0; i < ours.items().size(); ++i) {
                // The path grows on the way down and the first difference ends the walk, so a
                // message reads like "$.a[1]: integer".
                if (auto d = difference(ours.items()[i], theirs[i], at + "[" + std::to_string(i) + "]"); !d.empty())
                    return d;
            }
            return "";
        }
        case Kind::object: {
            if (!theirs.is_object() || theirs.size() != ours.members().size()) return at + ": object";
            // Both objects are walked side by side, which works only if our members come in the
            // reference's order, sorted by key: {"b": 1, "a": 2} must give a, then b. The size
            // check above keeps the iterator from running past the end.
            auto reference = theirs.items().begin();
            for (const auto& [key, value] : ours.members()) {
                const std::string name(key);
                if (reference.key() != name) return at + ": key " + name + " against " + reference.key();
                if (auto d = difference(value, reference.value(), at + "." + name); !d.empty()) return d;
                ++reference;
            }
            return "";
        }
    }
    // Reached only for a kind outside the enumeration, since each case above returns.
    return at + ": unknown kind";
}

TEST(JsonTree, EveryShippedLibraryFileReadsAsTheReferenceReadsIt) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TESSERA_SOURCE_ASSETS) / "library")) {
        const auto text = readFileText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        const auto ours = parseJson(*text);
        ASSERT_TRUE(ours) << entry.path();
        // The difference text is compared with an empty string, so a failure prints the path to
        // the first mismatch.
        EXPECT_EQ(difference(ours->root(), Reference::parse(*text)), "") << entry.path();
        ++files;
    }
    // An empty folder would skip the loop and pass without having compared anything.
    EXPECT_GT(files, 0);
}

struct Text {
    const char* what;
    std::string json;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// dump the raw text, which may be broken UTF-8 or very long.
void PrintTo(const Text& text, std::ostream* out) { *out << text.what; }

class JsonTexts : public ::testing::TestWithParam<Text> {};

TEST_P(JsonTexts, AcceptedAndReadAsTheReferenceDoes) {
    const std::string& json = GetParam().json;
    const auto ours = parseJson(json);
    // No callback and no exceptions: bad text gives a discarded value, which the next line can
    // compare with our null result.
    const Reference theirs = Reference::parse(json, nullptr, false);
    // Refusing is a correct outcome when both refuse. The assertion stops on a disagreement, so
    // the values are compared only when both sides have one.
    ASSERT_EQ(ours != nullptr, !theirs.is_discarded()) << GetParam().what;
    if (ours) {
        EXPECT_EQ(difference(ours->root(), theirs), "") << GetParam().what;
    }
}

// The cases carry no expected result, as the reference supplies it, so adding one takes only a
// name and a text. Raw strings leave backslashes for the JSON reader to decode, while the UTF-8
// cases spell out their bytes in ordinary literals. The number cases sit on the edges:
// 18446744073709551615 is the largest value that fits 64 unsigned bits, and the next one no longer
// does.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTexts,
    ::testing::Values(Text{"every kind", R"({"a": [1, -2, 3.5, 1e3, -0, true, false, null, "x", {}, []]})"},
                      Text{"keys out of order", R"({"b": 1, "a": 2, "c": {"z": 1, "y": 2}})"},
                      Text{"a key given twice", R"({"a": 1, "b": 2, "a": 3})"},
                      Text{"a key given three times", R"({"a": 1, "a": [2], "a": {"x": 3}})"},
                      Text{"whole numbers at 64 bits",
                           "[9223372036854775807, -9223372036854775808, 18446744073709551615]"},
                      Text{"whole numbers past 64 bits", "[18446744073709551616, -9223372036854775809]"},
                      Text{"a real too small to hold", "[1e-400]"}, Text{"a real too large", "[1e400]"},
                      Text{"escapes", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "\u0000"])"},
                      Text{"a lone high surrogate", R"(["\ud83d"])"}, Text{"a lone low surrogate", R"(["\ude00"])"},
                      Text{"a bad escape", R"(["\x"])"}, Text{"a short \\u", R"(["\u12"])"},
                      Text{"UTF-8 of every length", "[\"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"]"},
                      Text{"an overlong UTF-8", "[\"\xC0\xAF\"]"}, Text{"a UTF-8 surrogate", "[\"\xED\xA0\x80\"]"},
                      Text{"past U+10FFFF", "[\"\xF4\x90\x80\x80\"]"}, Text{"a cut UTF-8", "[\"\xE4\xB8\"]"},
                      Text{"a raw control character", "[\"a\tb\"]"}, Text{"a byte-order mark", "\xEF\xBB\xBF{}"},
                      Text{"white space around", " \t\r\n{} \n"}, Text{"text after", "{} x"},
                      Text{"two values", "{} {}"}, Text{"nothing", ""}, Text{"a leading zero", "[01]"},
                      Text{"a bare minus", "[-]"}, Text{"a dot without digits", "[1.]"},
                      Text{"an exponent without digits", "[1e]"}, Text{"a plus sign", "[+1]"},
                      Text{"a trailing comma", "[1,]"}, Text{"an unclosed object", R"({"a": 1)"},
                      Text{"a key without a value", R"({"a"})"}, Text{"a key that is no string", "{1: 2}"},
                      Text{"a word cut short", "[tru]"}, Text{"a word run on", "[truex]"},
                      Text{"nested to the limit", std::string(kDeepestJson, '[') + std::string(kDeepestJson, ']')}));

// Where the two part on purpose: the reference reads any depth, and stops at a
// NUL byte as at the end; this reader refuses both.
TEST(JsonTree, NestingPastTheLimitAndBytesAfterANulAreRefused) {
    // The length is given because a string built from the literal alone would end at the NUL and
    // leave "[1]", which is valid. The six characters are the three of "[1]", the NUL, a space and
    // the x.
    EXPECT_FALSE(parseJson(std::string("[1]\0 x", 6)));
    // One level past the limit; the list above holds the same text at exactly kDeepestJson levels,
    // which is accepted, so the two together fix the boundary.
    EXPECT_FALSE(parseJson(std::string(kDeepestJson + 1, '[') + std::string(kDeepestJson + 1, ']')));
    // Far past the limit and without closing brackets: this has to come back as an ordinary
    // refusal, however long the run of brackets is.
    EXPECT_FALSE(parseJson(std::string(100000, '[')));
}

}  // namespace
}  // namespace tessera
