/*
 * Turns the JSON files of the clip library into symbols, gathering faults as messages instead of
 * stopping at the first. Each file is parsed and read into a result of its own, possibly on
 * several threads, and the results are then joined in name order by the calling thread, so neither
 * the messages nor the symbol that wins a clash depend on timing. The readers share one habit:
 * report a bad field through the Checker, mostly keep the default, and go on. Links between
 * symbols are checked last, when all of them are there.
 */
#include "platform/library.h"

#include "platform/file_text.h"
#include "platform/json_tree.h"
#include "platform/pictures/svg_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace tessera {
namespace {

using Json = JsonValue;

// Bounds far beyond any authored art, so that a damaged file cannot ask for
// billions of frames, clips or pixels.
constexpr int kMostFrames = 10000;
constexpr double kLargestNumber = 100000;  // coordinates, sizes, offsets, widths
constexpr double kLargestScale = 1000;
constexpr double kLargestFontSize = 400;
constexpr std::size_t kLongestText = 2000;  // bytes of one caption
constexpr std::size_t kMostPoints = 10000;  // corners of one polygon
// 16 << 20 is 16777216 bytes; shifting back by 20 gives the 16 shown in the message.
constexpr std::uintmax_t kLargestFile = 16 << 20;
constexpr std::uint64_t kMostClipsShown = 100000;  // one symbol with all its nested children

// Where a value stands in its symbol, as in looks[2].motion.dx; spelt out only
// for a message. A path refers to its parent: it lives no longer than the call
// it is made for.
class FieldPath {
public:
    FieldPath() = default;  // the symbol, or the file, itself
    // Keeps the parent's address and a view of the key, so both must outlive the path. A temporary
    // parent will do only within the full expression that uses it.
    FieldPath(const FieldPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
    FieldPath(const FieldPath& parent, std::size_t index) : parent_(&parent), index_(index), indexed_(true) {}

    // Works from the outermost parent inwards. The root spells nothing, so the first key gets no
    // dot: root, looks, 2, motion, dx grows as looks, looks[2], looks[2].motion,
    // looks[2].motion.dx. Indexes count from 0.
    std::string spelt() const {
        if (!parent_) return {};
        std::string head = parent_->spelt();
        if (indexed_) return head + "[" + std::to_string(index_) + "]";
        return head.empty() ? std::string(key_) : head + "." + std::string(key_);
    }

private:
    const FieldPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    // Tells an index from a key; index_ alone cannot, being 0 both for the first item and for a
    // key.
    bool indexed_ = false;
};

// Collects messages that name the file, the symbol and the field.
class Checker {
public:
    // Holds references to the file name and the error list, so both must outlive the checker.
    Checker(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // Stays in force for every later message until it is set again; while it is empty, messages
    // concern the file as a whole.
    void setSymbol(std::string symbol) { symbol_ = std::move(symbol); }
    // Adds a message and nothing more: the caller decides whether to go on, and with which value.
    void fail(const FieldPath& at, const std::string& what) {
        std::string line = file_ + ": ";
        if (!symbol_.empty()) line += "symbol \"" + symbol_ + "\": ";
        if (const std::string field = at.spelt(); !field.empty()) line += "field \"" + field + "\": ";
        errors_.push_back(line + what);
    }
    std::size_t errorCount() const { return errors_.size(); }

private:
    const std::string& file_;
    std::string symbol_;
    std::vector<std::string>& errors_;
};

// The fields of one object as a reader sees them: a styled look's are its own
// over its style's, the "style" naming it left out.
class Fields {
public:
    // Refers to the JSON values without copying them, so the document must outlive it. Without a
    // style the object is seen exactly as written, a "style" key included.
    explicit Fields(const Json& own, const Json* style = nullptr) : own_(own), style_(style) {}

    const Json* find(std::string_view key) const {
        if (!style_) return own_.find(key);
        // The look's own "style" key is hidden here, but one inside the style object is still
        // found. forEachKey treats the two the same way, so checkKeys reports the inner one as
        // unknown.
        const Json* own = key == "style" ? nullptr : own_.find(key);
        return own ? own : style_->find(key);
    }
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Each key once, in order.
    template <class Visit>
    void forEachKey(Visit visit) const {
        // With a style this merges two lists, which works because members are sorted by key and
        // each key stands once. Own keys fill, style, text over a style with box, fill visit box,
        // fill, text: box comes from the style, fill moves both sides on, style is passed over,
        // and text comes from the look.
        const auto own = own_.members();
        if (!style_) {
            for (const auto& member : own) visit(member.key);
            return;
        }
        const auto styled = style_->members();
        auto o = own.begin();
        auto s = styled.begin();
        while (o != own.end() || s != styled.end()) {
            if (o != own.end() && o->key == "style") {
                ++o;
            } else if (s == styled.end() || (o != own.end() && o->key < s->key)) {
                visit((o++)->key);
            } else {
                // The same key on both sides: step over the own one so that it is visited once.
                if (o != own.end() && o->key == s->key) ++o;
                visit((s++)->key);
            }
        }
    }

private:
    const Json& own_;
    const Json* style_;
};

// Reports each key outside the list, which catches misspelt fields that the readers would
// otherwise pass over as missing. Reading goes on afterwards.
void checkKeys(const Fields& fields, std::initializer_list<std::string_view> allowed, const FieldPath& where,
               Checker& check) {
    fields.forEachKey([&](std::string_view key) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            check.fail(FieldPath(where, key), "unknown field");
        }
    });
}

// Both ends are included.
bool withinBounds(double number) { return std::abs(number) <= kLargestNumber; }

const std::string& boundsMessage() {
    // Built on first use and shared from then on. The language makes this initialisation
    // thread-safe, which matters because files are read on several threads. The casts to int keep
    // decimals out of the text.
    static const std::string message = "numbers must lie between -" + std::to_string(int(kLargestNumber)) + " and " +
                                       std::to_string(int(kLargestNumber));
    return message;
}

// Takes whole numbers and reals alike. Gives nothing after any message, so a caller can simply
// keep its default.
std::optional<double> readNumber(const Json& value, const FieldPath& field, Checker& check) {
    if (!value.isNumber()) {
        check.fail(field, "expected a number");
        return std::nullopt;
    }
    if (!withinBounds(value.number())) {
        check.fail(field, boundsMessage());
        return std::nullopt;
    }
    return value.number();
}

std::string scaleMessage() {
    return "must lie between -" + std::to_string(int(kLargestScale)) + " and " + std::to_string(int(kLargestScale));
}

// A missing field and a wrong one both leave the target as it was; only the wrong one gives a
// message. The type of the target picks the JSON kind expected, and whatever is neither bool nor
// string is read as a number within bounds.
template <class T>
void readOptional(const Fields& object, const char* key, const FieldPath& where, T& out, Checker& check) {
    const Json* value = object.find(key);
    if (!value) return;
    const FieldPath field(where, key);
    if constexpr (std::is_same_v<T, bool>) {
        if (value->isBoolean()) out = value->boolean();
        else check.fail(field, "expected true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Copies the characters, as the view belongs to a document that goes when its file has
        // been read.
        if (value->isString()) out = value->text();
        else check.fail(field, "expected a text");
    } else {
        if (const auto n = readNumber(*value, field, check)) out = *n;
    }
}

// count numbers, each within bounds.
template <std::size_t count>
std::optional<std::array<double, count>> readNumbers(const Json& value, const FieldPath& field, Checker& check) {
    const auto& items = value.items();
    // The exact count is settled before anything is copied; the transform below would otherwise
    // run past the end of the array. A wrong kind, a wrong length and a wrong item share one
    // message.
    const bool shaped = value.isArray() && items.size() == count &&
                        std::all_of(items.begin(), items.end(), [](const Json& v) { return v.isNumber(); });
    if (!shaped) {
        check.fail(field, "expected a list of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    std::array<double, count> numbers;
    std::transform(items.begin(), items.end(), numbers.begin(), [](const Json& v) { return v.number(); });
    if (!std::all_of(numbers.begin(), numbers.end(), withinBounds)) {
        check.fail(field, boundsMessage());
        return std::nullopt;
    }
    return numbers;
}

// A value that is no text and a text that is no colour end the same way, with one message.
std::optional<Color> readColor(const Json& value, const FieldPath& field, Checker& check) {
    const auto colour = value.isString() ? parseColor(value.text()) : std::nullopt;
    if (!colour) check.fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return colour;
}

void readColorField(const Fields& object, const char* key, const FieldPath& where, Color& out, Checker& check) {
    const Json* value = object.find(key);
    if (!value) return;
    if (const auto colour = readColor(*value, FieldPath(where, key), check)) out = *colour;
}

// A frame number, or [first, last]; both within 1..frameCount.
std::optional<FrameSpan> readSpan(const Json& value, int frameCount, const FieldPath& field, Checker& check) {
    const auto& items = value.items();
    // The size is tested before the items are touched. For a plain number the list is empty and
    // this is false.
    const bool pair = value.isArray() && items.size() == 2 && items[0].isWholeNumber() && items[1].isWholeNumber();
    if (!value.isWholeNumber() && !pair) {
        check.fail(field, "expected a frame number or [first, last]");
        return std::nullopt;
    }
    // A single number stands for both ends, so 5 becomes the span 5 to 5. With 10 frames, [3, 12]
    // fails because 12 lies outside 1 to 10, and [7, 3] fails on the order.
    const auto first = (pair ? items[0] : value).wholeIn(1, frameCount);
    const auto last = (pair ? items[1] : value).wholeIn(1, frameCount);
    if (!first || !last || *first > *last) {
        check.fail(field, "frames must satisfy 1 <= first <= last <= " + std::to_string(frameCount));
        return std::nullopt;
    }
    return FrameSpan{*first, *last};
}

// A wrong span falls back to all frames, its message already given, so that the rest of the look
// or child is still checked.
FrameSpan readSpanOrAll(const Fields& object, int frameCount, const FieldPath& where, Checker& check) {
    const FrameSpan all{1, frameCount};
    const Json* frames = object.find("frames");
    if (!frames) return all;
    return readSpan(*frames, frameCount, FieldPath(where, "frames"), check).value_or(all);
}

// A path under the assets folder: relative, and never climbing out of it.
bool safeRelativePath(std::string_view path) {
    // Backslashes are refused outright because they separate folders on some platforms, and the
    // walk below splits at forward slashes alone.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Whole parts are compared, so a name such as ..a passes. Of art/tree.svg both parts pass;
        // art/../x stops at its second part, and art//x at the empty one.
        if (part == ".." || part.empty()) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
        // Reached when the path ends in a slash; a single one at the end is accepted.
        if (path.empty()) return true;
    }
}

const std::pair<const char*, Shape> kShapes[] = {
    {"rect", Shape::rect},       {"roundRect", Shape::roundRect}, {"ellipse", Shape::ellipse},
    {"polygon", Shape::polygon}, {"text", Shape::text},           {"picture", Shape::picture},
};

// Two spellings lead to the same value.
const std::pair<const char*, TextAlign> kAligns[] = {
    {"left", TextAlign::left},
    {"centre", TextAlign::centre},
    {"center", TextAlign::centre},
    {"right", TextAlign::right},
};

// A missing value, one that is no text and an unknown name all give nothing, so a caller may pass
// the result of find straight in and needs one message for the three. Names match by exact case.
template <class T, std::size_t N>
std::optional<T> lookUp(const std::pair<const char*, T> (&table)[N], const Json* value) {
    if (!value || !value->isString()) return std::nullopt;
    for (const auto& [name, v] : table) {
        if (value->text() == name) return v;
    }
    return std::nullopt;
}

// Gives nothing only when the value is no object; a wrong field inside is reported and leaves the
// rest of the motion in use.
std::optional<Motion> readMotion(const Json& value, const FieldPath& field, Checker& check) {
    if (!value.isObject()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    const Fields fields(value);
    checkKeys(fields, {"dx", "dy", "rotation", "scale", "alpha"}, field, check);
    Motion motion;
    readOptional(fields, "dx", field, motion.dx, check);
    readOptional(fields, "dy", field, motion.dy, check);
    readOptional(fields, "rotation", field, motion.rotation, check);
    readOptional(fields, "scale", field, motion.scale, check);
    // The limit for scales is tighter than the general one: 5000 passes readOptional and is caught
    // here. It is put back to 1 so that nothing later works with it.
    if (std::abs(motion.scale) > kLargestScale) {
        check.fail(FieldPath(field, "scale"), scaleMessage());
        motion.scale = 1;
    }
    // Set only when the field is written; otherwise the motion keeps its default for alpha. A
    // wrong value is reported and counts as 1.
    if (fields.has("alpha")) {
        double alpha = 1;
        readOptional(fields, "alpha", field, alpha, check);
        motion.alpha = alpha;
    }
    return motion;
}

// A wrong point is reported and left out while the others are still read, so the indexes in
// messages are those of the written list and not of the result.
void readPoints(const Json& value, const FieldPath& field, std::vector<Point>& out, Checker& check) {
    if (!value.isArray() || value.items().size() < 3 || value.items().size() > kMostPoints) {
        check.fail(field, "expected a list of 3 to " + std::to_string(kMostPoints) + " [x, y] points");
        return;
    }
    // The size has been limited just above, so this cannot ask for an outsized block.
    out.reserve(value.items().size());
    for (std::size_t i = 0; i < value.items().size(); ++i) {
        if (const auto xy = readNumbers<2>(value.items()[i], FieldPath(field, i), check)) {
            out.push_back({(*xy)[0], (*xy)[1]});
        }
    }
}

// Reads the fields first and checks ranges afterwards, so the checks look at what the look ends up
// with, defaults included. Apart from a text that is too long, values out of range stay in the
// look; the message is what marks the load as failed.
void readLookStyle(const Fields& json, const FieldPath& field, Look& look, Checker& check) {
    readColorField(json, "fill", field, look.fill, check);
    readColorField(json, "stroke", field, look.stroke, check);
    readColorField(json, "color", field, look.textColor, check);
    readOptional(json, "strokeWidth", field, look.strokeWidth, check);
    readOptional(json, "radius", field, look.radius, check);
    readOptional(json, "text", field, look.text, check);
    readOptional(json, "fontSize", field, look.fontSize, check);
    readOptional(json, "bold", field, look.bold, check);
    readOptional(json, "alpha", field, look.alpha, check);
    readOptional(json, "tapArea", field, look.tapArea, check);
    if (const Json* align = json.find("align")) {
        if (const auto known = lookUp(kAligns, align)) look.align = *known;
        else check.fail(FieldPath(field, "align"), "expected \"left\", \"centre\" or \"right\"");
    }
    if (look.fontSize <= 0 || look.fontSize > kLargestFontSize) {
        check.fail(FieldPath(field, "fontSize"),
                   "must be above 0 and at most " + std::to_string(int(kLargestFontSize)));
    }
    // Counts bytes and not characters, so a caption with accents or other scripts reaches the
    // limit with fewer letters.
    if (look.text.size() > kLongestText) {
        check.fail(FieldPath(field, "text"), "longer than " + std::to_string(kLongestText) + " bytes");
        look.text.clear();
    }
    if (look.strokeWidth < 0) check.fail(FieldPath(field, "strokeWidth"), "must not be negative");
    if (look.alpha < 0 || look.alpha > 1) check.fail(FieldPath(field, "alpha"), "must lie between 0 and 1");
}

// Each SVG picture's file and whether it is there, asked once for one library
// file however many looks show it. Each file read has its own: asking again
// for the few pictures two files share costs less than a lock for every look.
class SvgFiles {
public:
    struct Entry {
        std::filesystem::path file;
        std::optional<std::string> problem;  // what keeps it from being read
    };

    explicit SvgFiles(const std::filesystem::path& assets) : assets_(assets) {}

    // The answer is kept, problems included, so a missing file is looked up once yet reported for
    // each look that names it. The reference stays good as entries are added, since an
    // unordered_map does not move its elements. There is no lock: one object serves one file's
    // read, on one thread.
    const Entry& of(const std::string& picture) {
        if (const auto known = entries_.find(picture); known != entries_.end()) return known->second;
        Entry asked{assets_ / picture, {}};
        asked.problem = fileProblem(asked.file);
        return entries_.emplace(picture, std::move(asked)).first->second;
    }

private:
    const std::filesystem::path& assets_;
    std::unordered_map<std::string, Entry> entries_;
};

// An SVG picture without a box stands at the symbol's origin at its own size,
// read from its file (none when it has been found wanting).
void readLookGeometry(const Fields& json, const FieldPath& field, const SvgFiles::Entry* svg, Look& look,
                      Checker& check) {
    // Three ways to a shape's place, tried in order: a polygon has its points, and a box written
    // beside them is not read; an SVG without a box takes its size from the file; everything else
    // must have a box. The picture path must have been read before this.
    if (look.shape == Shape::polygon) {
        if (const Json* points = json.find("points"))
            readPoints(*points, FieldPath(field, "points"), look.points, check);
        else check.fail(FieldPath(field, "points"), "a polygon needs its points");
        return;
    }
    const Json* written = json.find("box");
    if (!written && isSvgPath(look.picture)) {
        // checkSvg has already reported what is wrong, so a second message is spared.
        if (!svg) return;
        // The one place where a look's reading asks for the size in the file; a look with a box
        // skips it.
        const std::variant<SvgSize, std::string> size = readSvgSize(svg->file);
        if (const auto* problem = std::get_if<std::string>(&size)) {
            check.fail(FieldPath(field, "picture"), *problem);
        } else {
            look.box = {0, 0, std::get<SvgSize>(size).width, std::get<SvgSize>(size).height};
        }
        return;
    }
    const FieldPath boxField(field, "box");
    if (!written) {
        check.fail(boxField, "missing [x, y, w, h]");
        return;
    }
    if (const auto box = readNumbers<4>(*written, boxField, check)) {
        look.box = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
        // Zero is allowed, so a box may be empty.
        if (look.box.w < 0 || look.box.h < 0) check.fail(boxField, "width and height must not be negative");
    }
}

void readPicturePath(const Fields& json, const FieldPath& field, Look& look, Checker& check) {
    const bool given = json.has("picture");
    if (given) {
        readOptional(json, "picture", field, look.picture, check);
        if (!safeRelativePath(look.picture)) {
            check.fail(FieldPath(field, "picture"), "must be a relative path inside the assets folder");
            // The refused path is dropped, so that the steps after this one do not go looking for
            // it.
            look.picture.clear();
        }
    }
    // Without the test on given, a picture look whose path was just refused would get a second
    // message saying that it has none.
    if (look.shape == Shape::picture && look.picture.empty() && !given) {
        check.fail(FieldPath(field, "picture"), "a picture look needs its file");
    }
}

// The file's named looks: a look that names one starts from its fields, and
// its own fields win.
struct Styles {
    const Json* table = nullptr;  // the file's "styles" object, if any
};

// What every look of one file is read against.
struct LookContext {
    Styles styles;
    // Fills up as looks are read, so a context belongs to one file and one thread.
    SvgFiles& svgFiles;
};

// An SVG must be there at load, unlike a photo that may stand in with its
// fill: the drawn art is the game. Only a look without a box reads it now;
// the tests read every shipped one whole, and one that cannot be drawn has
// its fill drawn instead, logged.
const SvgFiles::Entry* checkSvg(const Look& look, LookContext& context, const FieldPath& field, Checker& check) {
    // Null means either that the look shows no SVG or that its file has a problem, reported here.
    // Callers treat both alike and leave the file alone.
    if (!isSvgPath(look.picture)) return nullptr;
    const SvgFiles::Entry& svg = context.svgFiles.of(look.picture);
    if (svg.problem) {
        check.fail(FieldPath(field, "picture"), *svg.problem);
        return nullptr;
    }
    return &svg;
}

// Needs the picture path, so it runs after readPicturePath. A style can bring the field in as
// well, since the look is seen together with its style.
void readHitMargin(const Fields& json, const FieldPath& field, Look& look, Checker& check) {
    if (!json.has("hitMargin")) return;
    readOptional(json, "hitMargin", field, look.hitMargin, check);
    const FieldPath margin(field, "hitMargin");
    if (!isSvgPath(look.picture)) check.fail(margin, "only an SVG picture takes one; give a shape a tapArea look");
    else if (look.hitMargin < 0) check.fail(margin, "must not be negative");
}

// One list for looks and for styles. "style" is missing from it: a look's own is hidden by Fields
// when a style is in use, and one inside a style is to be reported. A field newly read by readLook
// must be added here too, or it will be reported as unknown.
void checkLookKeys(const Fields& look, const FieldPath& field, Checker& check) {
    checkKeys(look,
              {"shape", "frames", "box", "points", "fill", "stroke", "strokeWidth", "radius", "text", "fontSize",
               "color", "align", "bold", "picture", "hitMargin", "alpha", "tapArea", "motion"},
              field, check);
}

// The look as written over its style's fields; none when the style is unknown.
std::optional<Fields> withStyle(const Json& json, const Styles& styles, const FieldPath& field, Checker& check) {
    // Looks at the bare object, as the style has to be found before the two can be seen as one.
    const Json* name = json.find("style");
    if (!name) return Fields(json);
    const FieldPath styleField(field, "style");
    if (!name->isString()) {
        check.fail(styleField, "expected the name of a style");
        return std::nullopt;
    }
    // A file without styles and a name not in its table end in the same message.
    const Json* style = styles.table ? styles.table->find(name->text()) : nullptr;
    if (!style) {
        check.fail(styleField, "no style \"" + std::string(name->text()) + "\" in this file");
        return std::nullopt;
    }
    // The entry may turn out to be no object. It then adds no fields, and readStyles has already
    // reported it.
    return Fields(json, style);
}

// The order of steps matters: shape and picture path come before checkSvg and the geometry, which
// depend on them, and box and hit margin come before the mask, which is built from both. Only a
// value that is no object or a style that cannot be found drops the look; other faults are
// reported and the look is kept, so one run shows as many of them as it can.
std::optional<Look> readLook(const Json& written, int frameCount, LookContext& context, const FieldPath& field,
                             Checker& check) {
    if (!written.isObject()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    const std::optional<Fields> styled = withStyle(written, context.styles, field, check);
    if (!styled) return std::nullopt;
    const Fields& json = *styled;
    checkLookKeys(json, field, check);
    Look look;
    if (const auto shape = lookUp(kShapes, json.find("shape"))) {
        look.shape = *shape;
    } else {
        // The look keeps its default shape, and the remaining checks go by that.
        check.fail(FieldPath(field, "shape"), "expected one of rect, roundRect, ellipse, polygon, text, picture");
    }
    look.frames = readSpanOrAll(json, frameCount, field, check);
    readPicturePath(json, field, look, check);
    const SvgFiles::Entry* const svg = checkSvg(look, context, field, check);
    readLookGeometry(json, field, svg, look, check);
    readLookStyle(json, field, look, check);
    readHitMargin(json, field, look, check);
    // svg is set only for a picture whose file was found in order. A polygon is left out because
    // it has points and no box to fit a mask to. The pointer is shared, so copies of the look use
    // one mask.
    if (svg && look.shape != Shape::polygon) {
        look.hitMask = std::make_shared<const HitMask>(svg->file.string(), look.box, look.hitMargin);
    }
    if (const Json* motion = json.find("motion")) look.motion = readMotion(*motion, FieldPath(field, "motion"), check);
    return look;
}

// One number scales both axes, a pair each its own: 2 gives 2 and 2, [2, 0.5] gives 2 and 0.5.
void readChildScale(const Fields& json, const FieldPath& field, ChildPlacement& child, Checker& check) {
    const Json* scale = json.find("scale");
    if (!scale) return;
    const FieldPath scaleField(field, "scale");
    if (scale->isNumber()) {
        // Taken without readNumber's bounds check, as the tighter one below covers it.
        child.scaleX = child.scaleY = scale->number();
    } else if (const auto xy = readNumbers<2>(*scale, scaleField, check)) {
        child.scaleX = (*xy)[0];
        child.scaleY = (*xy)[1];
    }
    // Written as a negated "within" so that a value that is no number would fail as well. Both
    // axes go back to 1 even when just one is too large.
    if (!(std::abs(child.scaleX) <= kLargestScale && std::abs(child.scaleY) <= kLargestScale)) {
        check.fail(scaleField, scaleMessage());
        child.scaleX = child.scaleY = 1;
    }
}

// Gives nothing only when the value is no object. A child with a wrong field is kept with its
// defaults, and its message marks the load as failed.
std::optional<ChildPlacement> readChild(const Json& written, int frameCount, const FieldPath& field, Checker& check) {
    if (!written.isObject()) {
        check.fail(field, "expected an object");
        return std::nullopt;
    }
    const Fields json(written);
    checkKeys(json, {"name", "symbol", "frames", "at", "size", "scale", "rotation", "alpha", "visible"}, field, check);
    ChildPlacement child;
    readOptional(json, "name", field, child.name, check);
    if (child.name.find('.') != std::string::npos) {
        check.fail(FieldPath(field, "name"), "an instance name cannot hold '.'");
    }
    const Json* symbol = json.find("symbol");
    // Whether a symbol of that name exists cannot be known yet, as it may stand in another file;
    // checkLibraryLinks asks once all are joined.
    if (symbol && symbol->isString()) child.symbol = symbol->text();
    else check.fail(FieldPath(field, "symbol"), "missing the symbol's name");
    // Counted in the frames of the symbol that holds the child, not in the child's own.
    child.frames = readSpanOrAll(json, frameCount, field, check);
    if (const Json* at = json.find("at")) {
        if (const auto xy = readNumbers<2>(*at, FieldPath(field, "at"), check)) {
            child.x = (*xy)[0];
            child.y = (*xy)[1];
        }
    }
    if (const Json* size = json.find("size")) {
        if (const auto wh = readNumbers<2>(*size, FieldPath(field, "size"), check)) {
            child.width = (*wh)[0];
            child.height = (*wh)[1];
        }
    }
    readChildScale(json, field, child, check);
    readOptional(json, "rotation", field, child.rotation, check);
    readOptional(json, "alpha", field, child.alpha, check);
    readOptional(json, "visible", field, child.visible, check);
    return child;
}

// The root of the paths within a symbol, and of the messages on a whole file. It lives as long as
// the program, so a path may point at it at any time, and the reading threads share it without
// changing it.
const FieldPath kSymbolItself;

void readStops(const Fields& json, Symbol& symbol, Checker& check) {
    // One entry more than there are frames, so that a frame number is its own index: 3 frames give
    // 4 entries, and entry 0 stays false. readFrameCount must have run before.
    symbol.stopFrames.assign(static_cast<std::size_t>(symbol.frameCount) + 1, false);
    const Json* stop = json.find("stop");
    if (!stop) return;
    if (stop->isString() && stop->text() == "all") {
        // Starts at frame 1, leaving the unused entry 0 alone.
        std::fill(symbol.stopFrames.begin() + 1, symbol.stopFrames.end(), true);
        return;
    }
    const FieldPath field(kSymbolItself, "stop");
    if (!stop->isArray()) {
        check.fail(field, "expected \"all\" or a list of frame numbers");
        return;
    }
    for (std::size_t i = 0; i < stop->items().size(); ++i) {
        // The range check also keeps the index inside stopFrames. A frame listed twice is simply
        // set again.
        const auto frame = stop->items()[i].wholeIn(1, symbol.frameCount);
        if (frame) symbol.stopFrames[static_cast<std::size_t>(*frame)] = true;
        else check.fail(FieldPath(field, i), "expected a frame from 1 to " + std::to_string(symbol.frameCount));
    }
}

// Needs the final frame count for its range check. Several labels may name the same frame, and a
// wrong one is left out while the others are kept.
void readLabels(const Fields& json, Symbol& symbol, Checker& check) {
    const Json* labels = json.find("labels");
    if (!labels) return;
    const FieldPath field(kSymbolItself, "labels");
    if (!labels->isObject()) {
        check.fail(field, "expected an object of label: frame");
        return;
    }
    for (const auto& [label, frame] : labels->members()) {
        const auto number = frame.wholeIn(1, symbol.frameCount);
        if (number) symbol.labels[std::string(label)] = *number;
        else check.fail(FieldPath(field, label), "expected a frame from 1 to " + std::to_string(symbol.frameCount));
    }
}

// The reader gets each item with its path and returns an optional; one without a value is left
// out, its message already given. Positions in the result can therefore differ from the written
// ones, which the messages use. A missing list is no fault.
template <class T, class Reader>
void readList(const Fields& json, const char* key, std::vector<T>& out, Checker& check, Reader read) {
    const Json* list = json.find(key);
    if (!list) return;
    const FieldPath field(kSymbolItself, key);
    if (!list->isArray()) {
        check.fail(field, "expected a list");
        return;
    }
    out.reserve(list->items().size());
    for (std::size_t i = 0; i < list->items().size(); ++i) {
        if (auto item = read(list->items()[i], FieldPath(field, i))) out.push_back(std::move(*item));
    }
}

void readFrameCount(const Fields& json, Symbol& symbol, Checker& check) {
    const Json* frames = json.find("frames");
    if (!frames) return;
    // A count that is refused leaves the default in place, and the frame numbers that follow are
    // then checked against that default, which may bring further messages.
    if (const auto count = frames->wholeIn(1, kMostFrames)) symbol.frameCount = *count;
    else
        check.fail(FieldPath(kSymbolItself, "frames"),
                   "expected a whole number of frames from 1 to " + std::to_string(kMostFrames));
}

// Unlike the symbol's other fields, this one is required.
void readSize(const Fields& json, Symbol& symbol, Checker& check) {
    const FieldPath field(kSymbolItself, "size");
    const Json* size = json.find("size");
    if (!size) {
        check.fail(field, "missing [width, height]");
        return;
    }
    if (const auto wh = readNumbers<2>(*size, field, check)) {
        symbol.width = (*wh)[0];
        symbol.height = (*wh)[1];
        if (symbol.width < 0 || symbol.height < 0) check.fail(field, "must not be negative");
    }
}

std::optional<Symbol> readSymbol(const std::string& name, const Json& body, const std::string& file,
                                 LookContext& context, Checker& check) {
    if (!body.isObject()) {
        check.fail(kSymbolItself, "expected an object");
        return std::nullopt;
    }
    const Fields json(body);
    checkKeys(json, {"size", "frames", "labels", "stop", "looks", "children"}, kSymbolItself, check);
    Symbol symbol;
    symbol.name = name;
    symbol.file = file;
    readSize(json, symbol, check);
    // Must come before labels, stops, looks and children, which all check their frame numbers
    // against the count.
    readFrameCount(json, symbol, check);
    readLabels(json, symbol, check);
    readStops(json, symbol, check);
    const int frames = symbol.frameCount;
    readList(json, "looks", symbol.looks, check,
             [&](const Json& j, const FieldPath& f) { return readLook(j, frames, context, f, check); });
    readList(json, "children", symbol.children, check,
             [&](const Json& j, const FieldPath& f) { return readChild(j, frames, f, check); });
    return symbol;
}

// Depth-first search for a symbol that holds itself through its children.
class CycleFinder {
public:
    explicit CycleFinder(const Library& library) : library_(library) {}

    // Three states: finished symbols are passed over, a symbol met again on the current path
    // closes a cycle, and any other is entered. If A holds B and B holds A, the second visit to A
    // returns "A", B makes it "B > A" and the first A "A > B > A". After a cycle the path is not
    // cleared, so the finder must not be used again.
    std::optional<std::string> cycleFrom(const Symbol& symbol) {
        if (done_.count(&symbol)) return std::nullopt;
        if (!onPath_.insert(&symbol).second) return symbol.name;
        for (const ChildPlacement& child : symbol.children) {
            const Symbol* next = library_.find(child.symbol);
            // A child that does not exist has already been reported by checkLibraryLinks.
            if (!next) continue;
            if (auto cycle = cycleFrom(*next)) return symbol.name + " > " + *cycle;
        }
        onPath_.erase(&symbol);
        // Nothing below this symbol leads back to the path, so later searches may skip it. That
        // keeps the whole search to one visit per symbol, however often it is shown.
        done_.insert(&symbol);
        return std::nullopt;
    }

private:
    const Library& library_;
    std::unordered_set<const Symbol*> onPath_;
    std::unordered_set<const Symbol*> done_;
};

// How many clips one instance of a symbol makes, itself and every nested child;
// counted once per symbol, stopping at the cap. Needs a library without cycles.
class ClipCounter {
public:
    explicit ClipCounter(const Library& library) : library_(library) {}

    // A leaf counts 1, a symbol with two leaves 3, and one with two of those 1 + 3 + 3 = 7.
    // Remembered counts matter, since in a chain where each symbol shows the next one twice the
    // walk would otherwise double at every level.
    std::uint64_t clipsOf(const Symbol& symbol) {
        if (const auto known = counted_.find(&symbol); known != counted_.end()) return known->second;
        std::uint64_t total = 1;
        for (const ChildPlacement& child : symbol.children) {
            const Symbol* next = library_.find(child.symbol);
            // Both terms are at most the cap plus one, so the sum cannot overflow. That extra one
            // lets the caller tell "over the cap" from "exactly at it".
            if (next) total = std::min(total + clipsOf(*next), kMostClipsShown + 1);
        }
        counted_.emplace(&symbol, total);
        return total;
    }

private:
    const Library& library_;
    std::unordered_map<const Symbol*, std::uint64_t> counted_;
};

// A style holds any of a look's fields but a style of its own; what it leaves
// out, each look gives.
Styles readStyles(const Fields& json, Checker& check) {
    // The result points into the document, which must stay alive while looks are read. Only the
    // names of fields are checked here; their values are checked with each look that takes them.
    const Json* table = json.find("styles");
    if (!table) return {};
    const FieldPath field(kSymbolItself, "styles");
    if (!table->isObject()) {
        check.fail(field, "expected an object of named looks");
        // Treated as if there were no styles, so each look that names one gets its own message as
        // well.
        return {};
    }
    for (const auto& [name, style] : table->members()) {
        const FieldPath styleField(field, name);
        if (!style.isObject()) {
            check.fail(styleField, "expected an object");
            continue;
        }
        checkLookKeys(Fields(style), styleField, check);
    }
    return {table};
}

}  // namespace

namespace {

// One file read on its own: its errors, and its symbols, each with how many of
// those errors come before its turn to join the library.
struct FileSymbols {
    std::vector<std::string> errors;
    // The number is an index into errors: those before it are reported ahead of this symbol.
    std::vector<std::pair<std::size_t, Symbol>> symbols;
};

// Writes to nothing outside its own result, which is what allows several files to be read at once.
// The symbols copy the texts they keep, as the document goes when this returns.
FileSymbols readFileSymbols(std::string_view text, const std::string& file, const std::filesystem::path& assets) {
    FileSymbols out;
    Checker check(file, out.errors);
    const std::unique_ptr<const JsonDocument> document = parseJson(text);
    if (!document) {
        check.fail(kSymbolItself, "not valid JSON");
        return out;
    }
    const Json& json = document->root();
    const Json* symbols = json.find("symbols");
    // A root that is no object has no members and ends here as well.
    if (!symbols || !symbols->isObject()) {
        check.fail(FieldPath(kSymbolItself, "symbols"), "expected an object of symbols at the top");
        return out;
    }
    const Fields top(json);
    checkKeys(top, {"styles", "symbols"}, kSymbolItself, check);
    SvgFiles svgFiles(assets);
    // Before any setSymbol, so messages about styles name the file and the field but no symbol.
    LookContext context{readStyles(top, check), svgFiles};
    // Members come sorted by key, so symbols are read in name order whatever the file's own order,
    // and a name written twice in one file arrives once, as the later one.
    for (const auto& [key, body] : symbols->members()) {
        const std::string name(key);
        check.setSymbol(name);
        auto symbol = readSymbol(name, body, file, context, check);
        // Counted after the symbol has been read, so its own errors come before its turn.
        if (symbol) out.symbols.emplace_back(out.errors.size(), std::move(*symbol));
    }
    return out;
}

// In the order the file gave them, as if it had been read straight into the library.
void addFileSymbols(FileSymbols read, const std::string& file, LibraryLoad& into) {
    // Puts messages and symbols back in step. With counts 2 and 3 and four errors in all, the
    // first two errors go in, then the first symbol, the third error, the second symbol and the
    // last error. A "defined again" message thus lands right after the errors of the symbol it
    // concerns.
    Checker check(file, into.errors);
    std::size_t taken = 0;
    const auto takeErrorsUpTo = [&](std::size_t end) {
        for (; taken < end; ++taken) into.errors.push_back(std::move(read.errors[taken]));
    };
    for (auto& [errorsBefore, symbol] : read.symbols) {
        takeErrorsUpTo(errorsBefore);
        // The symbol that came first stays and the later one is dropped, though its own errors
        // have been passed on above. As files are joined in name order, the first is the one from
        // the earlier file.
        if (const Symbol* earlier = into.library.find(symbol.name)) {
            check.setSymbol(symbol.name);
            check.fail(kSymbolItself, "defined again (first in " + earlier->file + ")");
            continue;
        }
        into.library.add(std::move(symbol));
    }
    // What came after the last symbol, or everything when the file gave none.
    takeErrorsUpTo(read.errors.size());
}

// A build without threads (the web page's) cannot start one and would abort:
// there the files are read one after another.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch fileReadPolicy = std::launch::deferred;
#else
// Each helper starts at once on a thread of its own. Under the deferred policy it runs inside
// get() instead, by which time the caller has read every file and nothing is left to take.
constexpr std::launch fileReadPolicy = std::launch::async;
#endif
// With the calling thread that makes six readers at most.
constexpr std::size_t kHelpingReaders = 5;

// A library file read on a thread of its own; a file that cannot be read gives its one error.
FileSymbols readLibraryFile(const std::filesystem::path& path, const std::filesystem::path& assets) {
    std::error_code error;
    // On failure file_size returns the largest possible value, which would look like a huge file;
    // the test on error, made after the call, lets such a file go on to the next step and its
    // message.
    if (std::filesystem::file_size(path, error) > kLargestFile && !error) {
        return {{path.string() + ": larger than " + std::to_string(kLargestFile >> 20) + " MB"}, {}};
    }
    const std::optional<std::string> text = readFileText(path);
    if (!text) return {{path.string() + ": cannot be read"}, {}};
    return readFileSymbols(*text, path.string(), assets);
}

// Every file read, by the calling thread and a few helpers taking the next
// file not yet taken; each result in its file's place. A few threads, not one
// per file: each thread's first allocations cost more than a file's read.
std::vector<FileSymbols> readSideBySide(const std::vector<std::filesystem::path>& files,
                                        const std::filesystem::path& assets) {
    // Sized in advance, so each thread writes to elements of its own and the vector does not move
    // under them; no lock is needed.
    std::vector<FileSymbols> reads(files.size());
    std::atomic<std::size_t> next{0};
    const auto readRest = [&] {
        // The atomic increment hands each index to one thread. A reader stops at the first index
        // past the end, so files of uneven length spread themselves over the readers.
        for (std::size_t i = next++; i < files.size(); i = next++) reads[i] = readLibraryFile(files[i], assets);
    };
    const std::size_t helpers = std::min(files.size(), kHelpingReaders);
    // Declared after everything the helpers refer to. Should reading on this thread throw, the
    // futures are destroyed first, and those of std::async wait for their threads, so no helper is
    // left with references to locals that are gone.
    std::vector<std::future<void>> helping;
    for (std::size_t i = 0; i < helpers; ++i) helping.push_back(std::async(fileReadPolicy, readRest));
    readRest();
    // Waits for the helpers, without which results could still be missing, and throws again here
    // whatever a helper threw.
    for (auto& helper : helping) helper.get();
    return reads;
}

}  // namespace

// The assets root must be set on the library beforehand, as pictures are looked up under it. Links
// are not checked: call checkLibraryLinks after the last text.
void loadLibraryText(std::string_view text, const std::string& file, LibraryLoad& into) {
    addFileSymbols(readFileSymbols(text, file, into.library.assetsRoot()), file, into);
}

// Run once, after every file has joined. The three checks build on one another: the searches for
// cycles and for clip counts pass over children that do not exist because the first loop reports
// them, and counting is possible only without cycles.
void checkLibraryLinks(LibraryLoad& load) {
    for (const auto& [name, symbol] : load.library.symbols()) {
        Checker check(symbol.file, load.errors);
        check.setSymbol(name);
        for (std::size_t i = 0; i < symbol.children.size(); ++i) {
            const std::string& target = symbol.children[i].symbol;
            // An empty target is passed over, as readChild has reported a child without a symbol's
            // name.
            if (!target.empty() && !load.library.contains(target)) {
                const FieldPath children(kSymbolItself, "children");
                check.fail(FieldPath(FieldPath(children, i), "symbol"), "no symbol \"" + target + "\" in the library");
            }
        }
    }
    // One finder for the whole loop, so what it has finished for one symbol is not searched again
    // for the next.
    CycleFinder finder(load.library);
    for (const auto& [name, symbol] : load.library.symbols()) {
        if (const auto cycle = finder.cycleFrom(symbol)) {
            Checker check(symbol.file, load.errors);
            check.setSymbol(name);
            // The symbol named is where the search began, which may merely lead to the cycle: if X
            // holds A, and A and B hold each other, a search from X gives "X > A > B > A".
            check.fail(FieldPath(kSymbolItself, "children"), "a symbol holds itself: " + *cycle);
            // Ends the checks at the first cycle: the finder is spent, and ClipCounter would
            // recurse without end.
            return;
        }
    }
    ClipCounter counter(load.library);
    for (const auto& [name, symbol] : load.library.symbols()) {
        // A symbol that shows one over the cap is over it too, so one cause can give several
        // messages.
        if (counter.clipsOf(symbol) <= kMostClipsShown) continue;
        Checker check(symbol.file, load.errors);
        check.setSymbol(name);
        check.fail(FieldPath(kSymbolItself, "children"),
                   "shows more than " + std::to_string(kMostClipsShown) + " clips with its nested children");
    }
}

// A missing folder gives one error and an empty library. Symbols with faulty fields still join the
// library, so callers must ask ok() before they rely on it.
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
    // Looks at the folder's direct entries and not into subfolders; the extension must match in
    // lower case.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // The order of a directory walk is unspecified. Sorting makes the messages, and the winner
    // between two symbols of one name, the same on each run.
    std::sort(files.begin(), files.end());
    // Files are read side by side, then joined in name order.
    std::vector<FileSymbols> reads = readSideBySide(files, assetsDir);
    // Given the same spelling of the path that readLibraryFile used, so the messages from both
    // steps name the file alike.
    for (std::size_t i = 0; i < files.size(); ++i) addFileSymbols(std::move(reads[i]), files[i].string(), load);
    checkLibraryLinks(load);
    return load;
}

// The map compares without building a string for the key. Its nodes do not move, so the pointer
// stays good while further symbols are added.
const Symbol* Library::find(std::string_view name) const {
    const auto found = symbols_.find(name);
    return found == symbols_.end() ? nullptr : &found->second;
}

bool Library::add(Symbol symbol) {
    // The key is copied out first, because the symbol that holds the name is moved in the same
    // call.
    const std::string name = symbol.name;
    // When the name is taken, the map keeps the symbol it has and the one passed in is lost.
    return symbols_.emplace(name, std::move(symbol)).second;
}

}  // namespace tessera
