#include "platform/library.h"

#include "platform/pictures/svg_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <set>
#include <sstream>

namespace tessera {
namespace {

using Json = nlohmann::json;

// Bounds far beyond any authored art, so that a damaged file cannot ask for
// billions of frames, clips or pixels.
constexpr int kMostFrames = 10000;
constexpr double kLargestNumber = 100000;  // coordinates, sizes, offsets, widths
constexpr double kLargestScale = 1000;
constexpr double kLargestFontSize = 400;
constexpr std::size_t kLongestText = 2000;  // bytes of one caption
constexpr std::size_t kMostPoints = 10000;  // corners of one polygon
constexpr std::uintmax_t kLargestFile = 16 << 20;
constexpr std::uint64_t kMostClipsShown = 100000;  // one symbol with all its nested children

// Collects messages that name the file, the symbol and the field.
class Checker {
public:
    Checker(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void setSymbol(std::string symbol) { symbol_ = std::move(symbol); }
    void fail(const std::string& field, const std::string& what) {
        std::string line = file_ + ": ";
        if (!symbol_.empty()) line += "symbol \"" + symbol_ + "\": ";
        if (!field.empty()) line += "field \"" + field + "\": ";
        errors_.push_back(line + what);
    }
    std::size_t errorCount() const { return errors_.size(); }

private:
    const std::string& file_;
    std::string symbol_;
    std::vector<std::string>& errors_;
};

void checkKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where,
               Checker& check) {
    for (const auto& entry : object.items()) {
        const std::string& key = entry.key();
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (!known) check.fail(where.empty() ? key : where + "." + key, "unknown field");
    }
}

bool withinBounds(double number) { return std::abs(number) <= kLargestNumber; }

const std::string& boundsMessage() {
    static const std::string message = "numbers must lie between -" + std::to_string(int(kLargestNumber)) + " and " +
                                       std::to_string(int(kLargestNumber));
    return message;
}

std::optional<double> readNumber(const Json& value, const std::string& field, Checker& check) {
    if (!value.is_number()) {
        check.fail(field, "expected a number");
        return std::nullopt;
    }
    if (!withinBounds(value.get<double>())) {
        check.fail(field, boundsMessage());
        return std::nullopt;
    }
    return value.get<double>();
}

std::string scaleMessage() {
    return "must lie between -" + std::to_string(int(kLargestScale)) + " and " + std::to_string(int(kLargestScale));
}

// A whole number in [least, most]; JSON's integers may be far wider than int.
std::optional<int> wholeIn(const Json& value, int least, int most) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(most)) return std::nullopt;
        return static_cast<int>(number) >= least ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < least || number > most) return std::nullopt;
    return static_cast<int>(number);
}

template <class T>
void readOptional(const Json& object, const char* key, const std::string& field, T& out, Checker& check) {
    if (!object.contains(key)) return;
    const Json& value = object[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) out = value.get<bool>();
        else check.fail(field, "expected true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) out = value.get<std::string>();
        else check.fail(field, "expected a text");
    } else {
        if (const auto n = readNumber(value, field, check)) out = *n;
    }
}

std::optional<std::vector<double>> readNumbers(const Json& value, std::size_t count, const std::string& field,
                                               Checker& check) {
    const bool shaped = value.is_array() && value.size() == count &&
                        std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!shaped) {
        check.fail(field, "expected a list of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (const Json& v : value) numbers.push_back(v.get<double>());
    if (!std::all_of(numbers.begin(), numbers.end(), withinBounds)) {
        check.fail(field, boundsMessage());
        return std::nullopt;
    }
    return numbers;
}

std::optional<Color> readColor(const Json& value, const std::string& field, Checker& check) {
    const auto colour = value.is_string() ? parseColor(value.get<std::string>()) : std::nullopt;
    if (!colour) check.fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return colour;
}

void readColorField(const Json& object, const char* key, const std::string& field, Color& out, Checker& check) {
    if (!object.contains(key)) return;
    if (const auto colour = readColor(object[key], field, check)) out = *colour;
}

bool isWholeNumber(const Json& value) { return value.is_number_integer() || value.is_number_unsigned(); }

// A frame number, or [first, last]; both within 1..frameCount.
std::optional<FrameSpan> readSpan(const Json& value, int frameCount, const std::string& field, Checker& check) {
    const bool pair = value.is_array() && value.size() == 2 && isWholeNumber(value[0]) && isWholeNumber(value[1]);
    if (!isWholeNumber(value) && !pair) {
        check.fail(field, "expected a frame number or [first, last]");
        return std::nullopt;
    }
    const auto first = wholeIn(pair ? value[0] : value, 1, frameCount);
    const auto last = wholeIn(pair ? value[1] : value, 1, frameCount);
    if (!first || !last || *first > *last) {
        check.fail(field, "frames must satisfy 1 <= first <= last <= " + std::to_string(frameCount));
        return std::nullopt;
    }
    return FrameSpan{*first, *last};
}

FrameSpan readSpanOrAll(const Json& object, int frameCount, const std::string& field, Checker& check) {
    const FrameSpan all{1, frameCount};
    if (!object.contains("frames")) return all;
    return readSpan(object["frames"], frameCount, field, check).value_or(all);
}

// A path under the assets folder: relative, and never climbing out of it.
bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == ".." || part.empty()) return false;
    }
    return true;
}

const std::pair<const char*, Shape> kShapes[] = {
    {"rect", Shape::rect},       {"roundRect", Shape::roundRect}, {"ellipse", Shape::ellipse},
    {"polygon", Shape::polygon}, {"text", Shape::text},           {"picture", Shape::picture},
};

const std::pair<const char*, TextAlign> kAligns[] = {
    {"left", TextAlign::left},
    {"centre", TextAlign::centre},
    {"center", TextAlign::centre},
    {"right", TextAlign::right},
};

template <class T, std::size_t N>
std::optional<T> lookUp(const std::pair<const char*, T> (&table)[N], const Json& value) {
    if (!value.is_string()) return std::nullopt;
    for (const auto& [name, v] : table) {
        if (value.get<std::string>() == name) return v;
    }
    return std::nullopt;
}

std::optional<Motion> readMotion(const Json& value, const std::string& field, Checker& check) {
    if (!value.is_object()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    checkKeys(value, {"dx", "dy", "rotation", "scale", "alpha"}, field, check);
    Motion motion;
    readOptional(value, "dx", field + ".dx", motion.dx, check);
    readOptional(value, "dy", field + ".dy", motion.dy, check);
    readOptional(value, "rotation", field + ".rotation", motion.rotation, check);
    readOptional(value, "scale", field + ".scale", motion.scale, check);
    if (std::abs(motion.scale) > kLargestScale) {
        check.fail(field + ".scale", scaleMessage());
        motion.scale = 1;
    }
    if (value.contains("alpha")) {
        double alpha = 1;
        readOptional(value, "alpha", field + ".alpha", alpha, check);
        motion.alpha = alpha;
    }
    return motion;
}

void readPoints(const Json& value, const std::string& field, std::vector<Point>& out, Checker& check) {
    if (!value.is_array() || value.size() < 3 || value.size() > kMostPoints) {
        check.fail(field, "expected a list of 3 to " + std::to_string(kMostPoints) + " [x, y] points");
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (const auto xy = readNumbers(value[i], 2, field + "[" + std::to_string(i) + "]", check)) {
            out.push_back({(*xy)[0], (*xy)[1]});
        }
    }
}

void readLookStyle(const Json& json, const std::string& field, Look& look, Checker& check) {
    readColorField(json, "fill", field + ".fill", look.fill, check);
    readColorField(json, "stroke", field + ".stroke", look.stroke, check);
    readColorField(json, "color", field + ".color", look.textColor, check);
    readOptional(json, "strokeWidth", field + ".strokeWidth", look.strokeWidth, check);
    readOptional(json, "radius", field + ".radius", look.radius, check);
    readOptional(json, "text", field + ".text", look.text, check);
    readOptional(json, "fontSize", field + ".fontSize", look.fontSize, check);
    readOptional(json, "bold", field + ".bold", look.bold, check);
    readOptional(json, "alpha", field + ".alpha", look.alpha, check);
    readOptional(json, "tapArea", field + ".tapArea", look.tapArea, check);
    if (json.contains("align")) {
        if (const auto align = lookUp(kAligns, json["align"])) look.align = *align;
        else check.fail(field + ".align", "expected \"left\", \"centre\" or \"right\"");
    }
    if (look.fontSize <= 0 || look.fontSize > kLargestFontSize) {
        check.fail(field + ".fontSize", "must be above 0 and at most " + std::to_string(int(kLargestFontSize)));
    }
    if (look.text.size() > kLongestText) {
        check.fail(field + ".text", "longer than " + std::to_string(kLongestText) + " bytes");
        look.text.clear();
    }
    if (look.strokeWidth < 0) check.fail(field + ".strokeWidth", "must not be negative");
    if (look.alpha < 0 || look.alpha > 1) check.fail(field + ".alpha", "must lie between 0 and 1");
}

// An SVG picture without a box stands at the symbol's origin at its own size
// (none when its file has been found wanting).
void readLookGeometry(const Json& json, const std::string& field, const std::optional<SvgSize>& svg, Look& look,
                      Checker& check) {
    if (look.shape == Shape::polygon) {
        if (json.contains("points")) readPoints(json["points"], field + ".points", look.points, check);
        else check.fail(field + ".points", "a polygon needs its points");
        return;
    }
    if (!json.contains("box") && isSvgPath(look.picture)) {
        if (svg) look.box = {0, 0, svg->width, svg->height};
        return;
    }
    if (!json.contains("box")) {
        check.fail(field + ".box", "missing [x, y, w, h]");
        return;
    }
    if (const auto box = readNumbers(json["box"], 4, field + ".box", check)) {
        look.box = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
        if (look.box.w < 0 || look.box.h < 0) check.fail(field + ".box", "width and height must not be negative");
    }
}

void readPicturePath(const Json& json, const std::string& field, Look& look, Checker& check) {
    if (json.contains("picture")) {
        readOptional(json, "picture", field + ".picture", look.picture, check);
        if (!safeRelativePath(look.picture)) {
            check.fail(field + ".picture", "must be a relative path inside the assets folder");
            look.picture.clear();
        }
    }
    if (look.shape == Shape::picture && look.picture.empty() && !json.contains("picture")) {
        check.fail(field + ".picture", "a picture look needs its file");
    }
}

// An SVG must be there and readable at load, unlike a photo that may stand in
// with its fill: the drawn art is the game.
std::optional<SvgSize> checkSvg(const Look& look, const std::filesystem::path& assets, const std::string& field,
                                Checker& check) {
    if (!isSvgPath(look.picture)) return std::nullopt;
    auto size = readSvgSize(assets / look.picture);
    if (const auto* problem = std::get_if<std::string>(&size)) {
        check.fail(field + ".picture", *problem);
        return std::nullopt;
    }
    return std::get<SvgSize>(size);
}

void readHitMargin(const Json& json, const std::string& field, Look& look, Checker& check) {
    if (!json.contains("hitMargin")) return;
    readOptional(json, "hitMargin", field + ".hitMargin", look.hitMargin, check);
    if (!isSvgPath(look.picture))
        check.fail(field + ".hitMargin", "only an SVG picture takes one; give a shape a tapArea look");
    else if (look.hitMargin < 0) check.fail(field + ".hitMargin", "must not be negative");
}

void checkLookKeys(const Json& look, const std::string& field, Checker& check) {
    checkKeys(look,
              {"shape", "frames", "box", "points", "fill", "stroke", "strokeWidth", "radius", "text", "fontSize",
               "color", "align", "bold", "picture", "hitMargin", "alpha", "tapArea", "motion"},
              field, check);
}

// The file's named looks: a look that names one starts from its fields, and
// its own fields win.
struct Styles {
    const Json* table = nullptr;  // the file's "styles" object, if any
};

// The look as written, its style's fields under its own; null when the style
// is unknown.
std::optional<Json> withStyle(const Json& json, const Styles& styles, const std::string& field, Checker& check) {
    if (!json.contains("style")) return json;
    const Json& name = json["style"];
    if (!name.is_string()) {
        check.fail(field + ".style", "expected the name of a style");
        return std::nullopt;
    }
    if (!styles.table || !styles.table->contains(name.get<std::string>())) {
        check.fail(field + ".style", "no style \"" + name.get<std::string>() + "\" in this file");
        return std::nullopt;
    }
    Json merged = (*styles.table)[name.get<std::string>()];
    for (const auto& [key, value] : json.items()) {
        if (key != "style") merged[key] = value;
    }
    return merged;
}

std::optional<Look> readLook(const Json& written, int frameCount, const std::filesystem::path& assets,
                             const Styles& styles, const std::string& field, Checker& check) {
    if (!written.is_object()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    const std::optional<Json> styled = withStyle(written, styles, field, check);
    if (!styled) return std::nullopt;
    const Json& json = *styled;
    checkLookKeys(json, field, check);
    Look look;
    if (const auto shape = json.contains("shape") ? lookUp(kShapes, json["shape"]) : std::nullopt) {
        look.shape = *shape;
    } else {
        check.fail(field + ".shape", "expected one of rect, roundRect, ellipse, polygon, text, picture");
    }
    look.frames = readSpanOrAll(json, frameCount, field + ".frames", check);
    readPicturePath(json, field, look, check);
    const std::optional<SvgSize> svg = checkSvg(look, assets, field, check);
    readLookGeometry(json, field, svg, look, check);
    readLookStyle(json, field, look, check);
    readHitMargin(json, field, look, check);
    if (svg && look.shape != Shape::polygon) {
        look.hitMask = std::make_shared<const HitMask>(assets / look.picture, look.box, look.hitMargin);
    }
    if (json.contains("motion")) look.motion = readMotion(json["motion"], field + ".motion", check);
    return look;
}

void readChildScale(const Json& json, const std::string& field, ChildPlacement& child, Checker& check) {
    if (!json.contains("scale")) return;
    const Json& scale = json["scale"];
    if (scale.is_number()) {
        child.scaleX = child.scaleY = scale.get<double>();
    } else if (const auto xy = readNumbers(scale, 2, field + ".scale", check)) {
        child.scaleX = (*xy)[0];
        child.scaleY = (*xy)[1];
    }
    if (!(std::abs(child.scaleX) <= kLargestScale && std::abs(child.scaleY) <= kLargestScale)) {
        check.fail(field + ".scale", scaleMessage());
        child.scaleX = child.scaleY = 1;
    }
}

std::optional<ChildPlacement> readChild(const Json& json, int frameCount, const std::string& field, Checker& check) {
    if (!json.is_object()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    checkKeys(json, {"name", "symbol", "frames", "at", "size", "scale", "rotation", "alpha", "visible"}, field, check);
    ChildPlacement child;
    readOptional(json, "name", field + ".name", child.name, check);
    if (child.name.find('.') != std::string::npos) check.fail(field + ".name", "an instance name cannot hold '.'");
    if (json.contains("symbol") && json["symbol"].is_string()) child.symbol = json["symbol"].get<std::string>();
    else check.fail(field + ".symbol", "missing the symbol's name");
    child.frames = readSpanOrAll(json, frameCount, field + ".frames", check);
    if (json.contains("at")) {
        if (const auto at = readNumbers(json["at"], 2, field + ".at", check)) {
            child.x = (*at)[0];
            child.y = (*at)[1];
        }
    }
    if (json.contains("size")) {
        if (const auto size = readNumbers(json["size"], 2, field + ".size", check)) {
            child.width = (*size)[0];
            child.height = (*size)[1];
        }
    }
    readChildScale(json, field, child, check);
    readOptional(json, "rotation", field + ".rotation", child.rotation, check);
    readOptional(json, "alpha", field + ".alpha", child.alpha, check);
    readOptional(json, "visible", field + ".visible", child.visible, check);
    return child;
}

void readStops(const Json& json, Symbol& symbol, Checker& check) {
    symbol.stopFrames.assign(static_cast<std::size_t>(symbol.frameCount) + 1, false);
    if (!json.contains("stop")) return;
    const Json& stop = json["stop"];
    if (stop == "all") {
        std::fill(symbol.stopFrames.begin() + 1, symbol.stopFrames.end(), true);
        return;
    }
    if (!stop.is_array()) {
        check.fail("stop", "expected \"all\" or a list of frame numbers");
        return;
    }
    for (std::size_t i = 0; i < stop.size(); ++i) {
        const auto frame = wholeIn(stop[i], 1, symbol.frameCount);
        if (frame) symbol.stopFrames[static_cast<std::size_t>(*frame)] = true;
        else
            check.fail("stop[" + std::to_string(i) + "]",
                       "expected a frame from 1 to " + std::to_string(symbol.frameCount));
    }
}

void readLabels(const Json& json, Symbol& symbol, Checker& check) {
    if (!json.contains("labels")) return;
    const Json& labels = json["labels"];
    if (!labels.is_object()) {
        check.fail("labels", "expected an object of label: frame");
        return;
    }
    for (const auto& [label, frame] : labels.items()) {
        const auto number = wholeIn(frame, 1, symbol.frameCount);
        if (number) symbol.labels[label] = *number;
        else check.fail("labels." + label, "expected a frame from 1 to " + std::to_string(symbol.frameCount));
    }
}

template <class T, class Reader>
void readList(const Json& json, const char* key, std::vector<T>& out, Checker& check, Reader read) {
    if (!json.contains(key)) return;
    if (!json[key].is_array()) {
        check.fail(key, "expected a list");
        return;
    }
    for (std::size_t i = 0; i < json[key].size(); ++i) {
        if (auto item = read(json[key][i], std::string(key) + "[" + std::to_string(i) + "]"))
            out.push_back(std::move(*item));
    }
}

void readFrameCount(const Json& json, Symbol& symbol, Checker& check) {
    if (!json.contains("frames")) return;
    if (const auto frames = wholeIn(json["frames"], 1, kMostFrames)) symbol.frameCount = *frames;
    else check.fail("frames", "expected a whole number of frames from 1 to " + std::to_string(kMostFrames));
}

void readSize(const Json& json, Symbol& symbol, Checker& check) {
    if (!json.contains("size")) {
        check.fail("size", "missing [width, height]");
        return;
    }
    if (const auto size = readNumbers(json["size"], 2, "size", check)) {
        symbol.width = (*size)[0];
        symbol.height = (*size)[1];
        if (symbol.width < 0 || symbol.height < 0) check.fail("size", "must not be negative");
    }
}

std::optional<Symbol> readSymbol(const std::string& name, const Json& json, const std::string& file,
                                 const std::filesystem::path& assets, const Styles& styles, Checker& check) {
    if (!json.is_object()) {
        check.fail("", "expected an object");
        return std::nullopt;
    }
    checkKeys(json, {"size", "frames", "labels", "stop", "looks", "children"}, "", check);
    Symbol symbol;
    symbol.name = name;
    symbol.file = file;
    readSize(json, symbol, check);
    readFrameCount(json, symbol, check);
    readLabels(json, symbol, check);
    readStops(json, symbol, check);
    const int frames = symbol.frameCount;
    readList(json, "looks", symbol.looks, check,
             [&](const Json& j, const std::string& f) { return readLook(j, frames, assets, styles, f, check); });
    readList(json, "children", symbol.children, check,
             [&](const Json& j, const std::string& f) { return readChild(j, frames, f, check); });
    return symbol;
}

std::string readWholeFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = in.good() || in.eof();
    return text.str();
}

// Depth-first search for a symbol that holds itself through its children.
class CycleFinder {
public:
    explicit CycleFinder(const Library& library) : library_(library) {}

    std::optional<std::string> cycleFrom(const Symbol& symbol) {
        if (done_.count(symbol.name)) return std::nullopt;
        if (!onPath_.insert(symbol.name).second) return symbol.name;
        for (const ChildPlacement& child : symbol.children) {
            const Symbol* next = library_.find(child.symbol);
            if (!next) continue;
            if (auto cycle = cycleFrom(*next)) return symbol.name + " > " + *cycle;
        }
        onPath_.erase(symbol.name);
        done_.insert(symbol.name);
        return std::nullopt;
    }

private:
    const Library& library_;
    std::set<std::string> onPath_;
    std::set<std::string> done_;
};

// How many clips one instance of a symbol makes, itself and every nested child;
// counted once per symbol, stopping at the cap. Needs a library without cycles.
class ClipCounter {
public:
    explicit ClipCounter(const Library& library) : library_(library) {}

    std::uint64_t clipsOf(const Symbol& symbol) {
        if (const auto known = counted_.find(symbol.name); known != counted_.end()) return known->second;
        std::uint64_t total = 1;
        for (const ChildPlacement& child : symbol.children) {
            const Symbol* next = library_.find(child.symbol);
            if (next) total = std::min(total + clipsOf(*next), kMostClipsShown + 1);
        }
        counted_.emplace(symbol.name, total);
        return total;
    }

private:
    const Library& library_;
    std::map<std::string, std::uint64_t, std::less<>> counted_;
};

// A style holds any of a look's fields but a style of its own; what it leaves
// out, each look gives.
Styles readStyles(const Json& json, Checker& check) {
    if (!json.contains("styles")) return {};
    const Json& table = json["styles"];
    if (!table.is_object()) {
        check.fail("styles", "expected an object of named looks");
        return {};
    }
    for (const auto& [name, style] : table.items()) {
        const std::string field = "styles." + name;
        if (!style.is_object()) {
            check.fail(field, "expected an object");
            continue;
        }
        checkLookKeys(style, field, check);
    }
    return {&table};
}

}  // namespace

namespace {

// One file read on its own: its errors, and its symbols, each with how many of
// those errors come before its turn to join the library.
struct FileSymbols {
    std::vector<std::string> errors;
    std::vector<std::pair<std::size_t, Symbol>> symbols;
};

FileSymbols readFileSymbols(std::string_view text, const std::string& file, const std::filesystem::path& assets) {
    FileSymbols out;
    Checker check(file, out.errors);
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        check.fail("", "not valid JSON");
        return out;
    }
    if (!json.is_object() || !json.contains("symbols") || !json["symbols"].is_object()) {
        check.fail("symbols", "expected an object of symbols at the top");
        return out;
    }
    checkKeys(json, {"styles", "symbols"}, "", check);
    const Styles styles = readStyles(json, check);
    for (const auto& [name, body] : json["symbols"].items()) {
        check.setSymbol(name);
        auto symbol = readSymbol(name, body, file, assets, styles, check);
        if (symbol) out.symbols.emplace_back(out.errors.size(), std::move(*symbol));
    }
    return out;
}

// In the order the file gave them, as if it had been read straight into the library.
void addFileSymbols(FileSymbols read, const std::string& file, LibraryLoad& into) {
    Checker check(file, into.errors);
    std::size_t taken = 0;
    const auto takeErrorsUpTo = [&](std::size_t end) {
        for (; taken < end; ++taken) into.errors.push_back(std::move(read.errors[taken]));
    };
    for (auto& [errorsBefore, symbol] : read.symbols) {
        takeErrorsUpTo(errorsBefore);
        if (const Symbol* earlier = into.library.find(symbol.name)) {
            check.setSymbol(symbol.name);
            check.fail("", "defined again (first in " + earlier->file + ")");
            continue;
        }
        into.library.add(std::move(symbol));
    }
    takeErrorsUpTo(read.errors.size());
}

// A build without threads (the web page's) cannot start one and would abort:
// there the files are read one after another.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch fileReadPolicy = std::launch::deferred;
#else
constexpr std::launch fileReadPolicy = std::launch::async;
#endif

// A library file read on a thread of its own; a file that cannot be read gives its one error.
FileSymbols readLibraryFile(const std::filesystem::path& path, const std::filesystem::path& assets) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > kLargestFile && !error) {
        return {{path.string() + ": larger than " + std::to_string(kLargestFile >> 20) + " MB"}, {}};
    }
    bool readOk = false;
    const std::string text = readWholeFile(path, readOk);
    if (!readOk) return {{path.string() + ": cannot be read"}, {}};
    return readFileSymbols(text, path.string(), assets);
}

}  // namespace

void loadLibraryText(std::string_view text, const std::string& file, LibraryLoad& into) {
    addFileSymbols(readFileSymbols(text, file, into.library.assetsRoot()), file, into);
}

void checkLibraryLinks(LibraryLoad& load) {
    for (const auto& [name, symbol] : load.library.symbols()) {
        Checker check(symbol.file, load.errors);
        check.setSymbol(name);
        for (std::size_t i = 0; i < symbol.children.size(); ++i) {
            const std::string& target = symbol.children[i].symbol;
            if (!target.empty() && !load.library.contains(target)) {
                check.fail("children[" + std::to_string(i) + "].symbol", "no symbol \"" + target + "\" in the library");
            }
        }
    }
    CycleFinder finder(load.library);
    for (const auto& [name, symbol] : load.library.symbols()) {
        if (const auto cycle = finder.cycleFrom(symbol)) {
            Checker check(symbol.file, load.errors);
            check.setSymbol(name);
            check.fail("children", "a symbol holds itself: " + *cycle);
            return;
        }
    }
    ClipCounter counter(load.library);
    for (const auto& [name, symbol] : load.library.symbols()) {
        if (counter.clipsOf(symbol) <= kMostClipsShown) continue;
        Checker check(symbol.file, load.errors);
        check.setSymbol(name);
        check.fail("children",
                   "shows more than " + std::to_string(kMostClipsShown) + " clips with its nested children");
    }
}

LibraryLoad loadLibrary(const std::filesystem::path& assetsDir) {
    LibraryLoad load;
    load.library.setAssetsRoot(assetsDir);
    const std::filesystem::path folder = assetsDir / "library";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        load.errors.push_back(folder.string() + ": no library folder");
        return load;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Files are read side by side, then joined in name order.
    std::vector<std::future<FileSymbols>> reads;
    reads.reserve(files.size());
    for (const auto& path : files) reads.push_back(std::async(fileReadPolicy, readLibraryFile, path, assetsDir));
    for (std::size_t i = 0; i < files.size(); ++i) addFileSymbols(reads[i].get(), files[i].string(), load);
    checkLibraryLinks(load);
    return load;
}

const Symbol* Library::find(std::string_view name) const {
    const auto found = symbols_.find(name);
    return found == symbols_.end() ? nullptr : &found->second;
}

bool Library::add(Symbol symbol) {
    const std::string name = symbol.name;
    return symbols_.emplace(name, std::move(symbol)).second;
}

}  // namespace tessera
