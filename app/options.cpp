/*
 * Turns the command line into an AppOptions by looking arguments up in two tables: flags that
 * stand alone, and options that take the next argument as their value. Table entries write
 * straight into the options being built, and a valued entry returns false to refuse its value. The
 * first failure ends the parse with a message in `error`, so a half-filled AppOptions is not
 * returned. The usage text is written by hand apart from the tables, so an option added to one
 * needs adding to the other.
 */
#include "app/options.h"

#include "platform/script/play_script.h"

#include <charconv>
#include <functional>
#include <map>

namespace tessera {
namespace {

// Splits at the first 'x': "800x530" has it at index 3 and gives 800 and 530. Both numbers must
// run to the end of their part, so "800x" and "800x530px" fail. from_chars accepts a minus sign
// for int, hence the test above zero. A failure may already have written one output; parseOptions
// then drops the whole AppOptions.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto [endW, errW] = std::from_chars(text.data(), text.data() + x, width);
    const auto [endH, errH] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return errW == std::errc() && errH == std::errc() && endW == text.data() + x && endH == text.data() + text.size() &&
           width > 0 && height > 0;
}

// from_chars skips no spaces and takes no sign for an unsigned type, so " 7", "-7" and "7a" fail,
// as does a number too large for 64 bits.
bool parseWhole(const std::string& text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Well below the int64 maximum, so a count within this bound converts to the signed monkeyActions
// unchanged.
constexpr std::uint64_t kMostMonkeyActions = 1'000'000'000;

using Flag = std::function<void(AppOptions&)>;
using Valued = std::function<bool(AppOptions&, const std::string&)>;

// The table is static because parseOptions compares an iterator from one call with end() from
// another; both must come from the same map.
const std::map<std::string, Flag>& flags() {
    static const std::map<std::string, Flag> table = {
        {"--headless", [](AppOptions& o) { o.headless = true; }},
        {"--demo", [](AppOptions& o) { o.demo = true; }},
        {"--fullscreen", [](AppOptions& o) { o.fullscreen = true; }},
        {"--mute", [](AppOptions& o) { o.mute = true; }},
        {"--help", [](AppOptions& o) { o.help = true; }},
        {"-h", [](AppOptions& o) { o.help = true; }},
        {"--version", [](AppOptions& o) { o.version = true; }},
    };
    return table;
}

const std::map<std::string, Valued>& valued() {
    static const std::map<std::string, Valued> table = {
        {"--script",
         [](AppOptions& o, const std::string& v) {
             o.script = v;
             return true;
         }},
        {"--screenshot",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return true;
         }},
        {"--after",
         [](AppOptions& o, const std::string& v) {
             const auto ms = parseDuration(v);
             if (ms) o.screenshotAfterMs = *ms;
             return ms.has_value();
         }},
        {"--assets",
         [](AppOptions& o, const std::string& v) {
             o.assets = v;
             return true;
         }},
        {"--root",
         [](AppOptions& o, const std::string& v) {
             o.rootSymbol = v;
             return !v.empty();
         }},
        {"--data-dir",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return true;
         }},
        {"--arch",
         [](AppOptions& o, const std::string& v) {
             o.arch = v;
             return !v.empty();
         }},
        {"--window", [](AppOptions& o, const std::string& v) { return parseSize(v, o.windowWidth, o.windowHeight); }},
        {"--monkey",
         [](AppOptions& o, const std::string& v) {
             // Parsed into a local first, so monkeySeed stays unset on a bad value. Being
             // optional, it tells seed 0 from no --monkey.
             std::uint64_t seed = 0;
             if (!parseWhole(v, seed)) return false;
             o.monkeySeed = seed;
             return true;
         }},
        {"--actions",
         [](AppOptions& o, const std::string& v) {
             std::uint64_t actions = 0;
             if (!parseWhole(v, actions) || actions < 1 || actions > kMostMonkeyActions) return false;
             o.monkeyActions = static_cast<std::int64_t>(actions);
             return true;
         }},
    };
    return table;
}

}  // namespace

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const auto flag = flags().find(arg); flag != flags().end()) {
            flag->second(options);
            continue;
        }
        const auto option = valued().find(arg);
        if (option == valued().end()) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        // The bounds test comes first, so args[i + 1] is not read past the end. The next argument
        // is taken as it stands: after --script, even "--demo" is a file name.
        if (i + 1 >= args.size() || !option->second(options, args[i + 1])) {
            error = arg + " needs a valid value";
            return std::nullopt;
        }
        // Steps over the value, which would otherwise be looked up as an option itself.
        ++i;
    }
    // Checked after the loop so that --headless may come before or after the file option it needs.
    if (options.headless && options.script.empty() && options.screenshot.empty()) {
        error = "--headless needs --script FILE or --screenshot FILE";
        return std::nullopt;
    }
    return options;
}

// The defaults quoted here (800x530, 1000, Ads) repeat the initialisers in AppOptions and must
// change with them.
std::string usage() {
    return "usage: tessera [options]\n"
           "  --headless --script FILE   run a play script in virtual time, no window\n"
           "  --screenshot FILE          render the screen to a PNG, no display needed: after the\n"
           "                             script, or after --after TIME of play (2s, 500ms; at\n"
           "                             most an hour)\n"
           "  --demo                     the window plays the whole game by itself, at play speed\n"
           "                             (the walkthrough, or --script FILE)\n"
           "  --window WxH               window size (default 800x530: the stage and the banner strip)\n"
           "  --fullscreen               fill the screen\n"
           "  --data-dir DIR             where the saved game lives; with --headless or\n"
           "                             --screenshot the real store there, not one in memory\n"
           "  --mute                     no sound device\n"
           "  --arch NAME                report this processor architecture\n"
           "  --monkey SEED              random play from SEED, checking the game after every\n"
           "                             action; --actions N of them (default 1000); exit 1\n"
           "                             on a fault, with the seed and how to replay it\n"
           "  --assets DIR               the art folder (default: the one built with)\n"
           "  --root SYMBOL              the main timeline's symbol (default Ads)\n"
           "  --help, --version\n";
}

}  // namespace tessera
