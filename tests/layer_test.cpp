/*
 * Checks that sources in the ranked folders include only headers from their own folder or a lower
 * one. It scans text: the first part of a file's path gives one rank, the first part of each
 * quoted include gives another, and a higher second rank is reported. One test runs the scan on
 * small written-out sources to show that it can fail, the other on the real tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders, lowest first: each may include its own and those before it.
constexpr std::array<std::string_view, 7> kLayers = {"platform", "state", "effects", "mechanics",
                                                     "rooms",    "ads",   "shell"};

// The rank is the index in kLayers, so "platform" gives 0 and "shell" gives 6; an unlisted folder
// has no rank.
std::optional<std::size_t> rankOf(std::string_view folder) {
    const auto found = std::ranges::find(kLayers, folder);
    if (found == kLayers.end()) return std::nullopt;
    return static_cast<std::size_t>(found - kLayers.begin());
}

// With no slash, find gives npos and the whole string comes back, so "clip.h" stays "clip.h" and
// gets no rank.
std::string firstFolder(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }

// "file: includes layer/header.h, a layer above" for each include of `text`
// (the source of `file`, named from the repository root) that reaches upward.
std::vector<std::string> upwardIncludes(const std::string& file, const std::string& text) {
    std::vector<std::string> found;
    const std::optional<std::size_t> own = rankOf(firstFolder(file));
    if (!own) return found;
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        const std::optional<std::size_t> rank = rankOf(firstFolder(target));
        // For example, a file in rooms (4) that includes ads (5) is reported; equal ranks and
        // unranked targets pass.
        if (rank && *rank > *own) found.push_back(file + ": includes " + target + ", a layer above");
    }
    return found;
}

TEST(Layers, TheCheckFindsAnIncludeOfALayerAbove) {
    struct Case {
        std::string file;
        std::string text;
        std::size_t upward;
    };
    const std::vector<Case> cases = {
        {"mechanics/bar.cpp", "#include \"shell/main_timeline.h\"\n", 1},
        {"rooms/room1/room1.cpp", "  #  include \"ads/advertising.h\"\n#include \"rooms/closeup/kind.h\"\n", 1},
        {"state/my_var.cpp", "#include \"platform/log.h\"\n#include \"state/my_var.h\"\n#include <vector>\n", 0},
        {"shell/game.cpp", "#include \"ads/ads_clips.h\"\n#include \"rooms/room_list.h\"\n", 0},
        {"platform/clip.cpp", "#include \"mechanics/pickup.h\"\n#include \"effects/snow_effect.h\"\n", 2},
        {"app/main.cpp", "#include \"shell/game.h\"\n", 0},  // above every layer
    };
    for (const Case& each : cases) EXPECT_EQ(upwardIncludes(each.file, each.text).size(), each.upward) << each.file;
}

TEST(Layers, NoFolderIncludesALayerAboveIt) {
    const fs::path root = TESSERA_SOURCE_DIR;
    std::vector<std::string> upward;
    std::size_t scanned = 0;
    for (const std::string_view layer : kLayers) {
        // A missing layer folder throws here and fails the test, so renaming a folder means
        // changing kLayers too.
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".cc")) continue;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The path is made relative to the root, with forward slashes, so that its first part
            // is the layer.
            const std::vector<std::string> found =
                upwardIncludes(fs::relative(entry.path(), root).generic_string(), text);
            upward.insert(upward.end(), found.begin(), found.end());
            ++scanned;
        }
    }
    // With no file read, the list would be empty and the next check would pass for nothing.
    EXPECT_GT(scanned, 0u) << "no sources under " << root;
    EXPECT_EQ(upward, std::vector<std::string>{});
}

}  // namespace
