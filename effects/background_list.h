#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// One picture of a snow background list, with how long it stays and the wind
// and gravity the snow turns to while it shows.
struct BackgroundEntry {
    std::string url;
    double seconds = 10;
    std::optional<double> wind;
    std::optional<double> gravity;
};

// A `duration` text in seconds; one that is not a number, or is 3 or less, gives 10.
double pictureSeconds(std::string_view duration);

// A number written in full (surrounding spaces allowed), finite; none otherwise.
std::optional<double> parseNumber(std::string_view text);

// Reads XML text whose top-level elements (any name) are the entries, each with
// the attributes url, duration, wind and gravity:
//   <picture url="pictures/snow/dawn.png" duration="12" wind="0.2" gravity="0.4"/>
// None, with the reason in `error`, when the text is not well-formed XML.
std::optional<std::vector<BackgroundEntry>> parseBackgroundList(std::string_view xml, std::string& error);

}  // namespace tessera
