#include "effects/background_list.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace tessera {
namespace {

constexpr double kShortestSeconds = 3;
constexpr double kFallbackSeconds = 10;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<double> numberAttribute(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? parseNumber(attribute.value()) : std::nullopt;
}

BackgroundEntry entryOf(const pugi::xml_node& element) {
    BackgroundEntry entry;
    entry.url = element.attribute("url").value();
    entry.seconds = pictureSeconds(element.attribute("duration").value());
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
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double pictureSeconds(std::string_view duration) {
    const std::optional<double> seconds = parseNumber(duration);
    return seconds && *seconds > kShortestSeconds ? *seconds : kFallbackSeconds;
}

std::optional<std::vector<BackgroundEntry>> parseBackgroundList(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    std::vector<BackgroundEntry> entries;
    for (const pugi::xml_node& element : document.children()) {
        if (element.type() == pugi::node_element) entries.push_back(entryOf(element));
    }
    return entries;
}

}  // namespace tessera
