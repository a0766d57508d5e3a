#pragma once

#include <string>
#include <string_view>

namespace tessera {

// Only web pages and local files leave the game: an http, https or file URL
// (scheme in any case) without control characters.
bool isOpenableUrl(std::string_view url);

// The URL with control characters replaced, safe to write to a terminal.
std::string printableUrl(std::string url);

}  // namespace tessera
