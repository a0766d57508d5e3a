/*
 * Decides whether a source string names a local file, giving either a normalised path or a
 * sentence saying why not. The scheme is looked for first: a file URL goes through host removal
 * and percent decoding, another scheme is refused, and the rest is taken as a plain path. Nothing
 * here touches the disk, so a returned path may not exist.
 */
#include "platform/pictures/picture_source.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace tessera {

namespace {

// A scheme of two letters or more, so that "c:/..." stays a path.
std::optional<std::string_view> schemeOf(std::string_view source) {
    const std::size_t colon = source.find(':');
    if (colon == std::string_view::npos || colon < 2) return std::nullopt;
    const std::string_view scheme = source.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (const char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return scheme;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "a%2" the sign is at 1 and 1 + 2 reaches the size 3, so it
        // is refused. "%20" passes and gives 2 * 16 + 0 = 32, a space.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

PictureSource fileUrlPath(std::string_view source) {
    constexpr std::string_view prefix = "file://";
    if (source.size() < prefix.size() || !equalsIgnoringCase(source.substr(0, prefix.size()), prefix))
        return std::string("not a file URL: ") + std::string(source);
    std::string_view rest = source.substr(prefix.size());
    constexpr std::string_view localhost = "localhost";
    // "localhost/a.png" becomes "/a.png", while "localhostx/a.png" leaves "x/a.png" and fails the
    // slash test below.
    if (rest.substr(0, localhost.size()) == localhost) rest.remove_prefix(localhost.size());
    if (rest.empty() || rest.front() != '/')
        return "a file URL names a file on another machine: " + std::string(source);
    // Decoding comes after the host test, so an escaped slash cannot stand for the one that starts
    // the path.
    const auto decoded = percentDecoded(rest);
    if (!decoded) return "a file URL with a broken %-escape: " + std::string(source);
    return std::filesystem::path(*decoded).lexically_normal();
}

}  // namespace

PictureSource resolvePictureSource(std::string_view source, const std::filesystem::path& base) {
    if (source.empty()) return std::string("no picture named");
    if (const auto scheme = schemeOf(source)) {
        if (equalsIgnoringCase(*scheme, "file")) return fileUrlPath(source);
        return "only local files can be loaded, not " + std::string(*scheme) + " URLs: " + std::string(source);
    }
    const std::filesystem::path path(source);
    // Dots are resolved by text alone: "../a.png" under "/art/ui" becomes "/art/a.png", without
    // following symbolic links.
    return (path.is_absolute() ? path : base / path).lexically_normal();
}

}  // namespace tessera
