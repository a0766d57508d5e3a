/*
 * Turns the XML text of a snow background list into entries. readTopElements splits the text,
 * entryOf picks the attributes out of each element, and parseNumber decides what counts as a
 * number. Malformed XML fails the whole list, while a bad attribute costs only its own value: a
 * duration falls back to ten seconds, wind and gravity to none.
 */
#include "effects/background_list.h"

#include "platform/xml_elements.h"

#include <charconv>
#include <cmath>

namespace tessera {
namespace {

constexpr double kShortestSeconds = 3;
constexpr double kFallbackSeconds = 10;

// The result is a view into the argument, so it is valid only as long as that text.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A missing attribute and an empty one both read as empty text.
std::string_view attributeOf(const XmlAttributes& element, const char* name) {
    const auto found = element.find(name);
    return found == element.end() ? std::string_view{} : std::string_view{found->second};
}

std::optional<double> numberAttribute(const XmlAttributes& element, const char* name) {
    return element.contains(name) ? parseNumber(attributeOf(element, name)) : std::nullopt;
}

BackgroundEntry entryOf(const XmlAttributes& element) {
    BackgroundEntry entry;
    entry.url = attributeOf(element, "url");
    entry.seconds = pictureSeconds(attributeOf(element, "duration"));
    entry.wind = numberAttribute(element, "wind");
    entry.gravity = numberAttribute(element, "gravity");
    return entry;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    const std::string_view digits = trimmed(text);
    if (digits.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check turns down trailing text such as "12s"; isfinite turns down "inf" and "nan",
    // which from_chars accepts.
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double pictureSeconds(std::string_view duration) {
    const std::optional<double> seconds = parseNumber(duration);
    // The limit itself is excluded: "3" gives 10, "3.5" stays 3.5.
    return seconds && *seconds > kShortestSeconds ? *seconds : kFallbackSeconds;
}

std::optional<std::vector<BackgroundEntry>> parseBackgroundList(std::string_view xml, std::string& error) {
    const std::optional<std::vector<XmlElement>> elements = readTopElements(xml, error);
    if (!elements) return std::nullopt;
    std::vector<BackgroundEntry> entries;
    for (const XmlElement& element : *elements) entries.push_back(entryOf(element.attributes));
    return entries;
}

}  // namespace tessera
