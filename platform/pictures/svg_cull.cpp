#include "platform/pictures/svg_cull.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace tessera {
namespace {

// Where a shape may draw, edges included; none while nothing was added.
struct Extent {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void add(double x, double y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    void addAround(double x, double y, double reach) {
        add(x - reach, y - reach);
        add(x + reach, y + reach);
    }
    bool meets(const Rect& r, double grow) const {
        return left - grow < r.right() && right + grow > r.x && top - grow < r.bottom() && bottom + grow > r.y;
    }
};

// Reads numbers one after another as SVG writes them: "1.5.5-2e1" is 1.5, .5, -20.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    void skipSeparators() {
        while (at_ < text_.size() && (std::strchr(" \t\r\n,", text_[at_]) != nullptr)) ++at_;
    }
    bool atEnd() {
        skipSeparators();
        return at_ >= text_.size();
    }
    char peek() {
        skipSeparators();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void skip() { ++at_; }
    std::optional<double> number() {
        skipSeparators();
        if (at_ < text_.size() && text_[at_] == '+') ++at_;
        double value = 0;
        const char* begin = text_.data() + at_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
        at_ += static_cast<std::size_t>(end - begin);
        return value;
    }
    // An arc's flag: one digit, with or without a separator after it.
    std::optional<double> flag() {
        skipSeparators();
        if (at_ >= text_.size() || (text_[at_] != '0' && text_[at_] != '1')) return std::nullopt;
        return text_[at_++] == '1' ? 1.0 : 0.0;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// A length in user units: a number, bare or in px.
std::optional<double> lengthOf(std::string_view text) {
    NumberReader reader(text);
    const std::optional<double> value = reader.number();
    if (!value) return std::nullopt;
    if (reader.atEnd()) return value;
    if (reader.peek() != 'p') return std::nullopt;
    reader.skip();
    if (reader.peek() != 'x') return std::nullopt;
    reader.skip();
    return reader.atEnd() ? value : std::nullopt;
}

std::optional<double> lengthAttribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? lengthOf(attribute.value()) : std::optional<double>(0.0);
}

// How far an arc from p to q with these radii may bulge, as the reader draws
// it: radii too small to span the chord grow until they do.
double arcReach(double rx, double ry, double degrees, double dx, double dy) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) return 0;
    const double turn = degrees * std::numbers::pi / 180.0;
    const double x = std::cos(turn) * dx / 2 + std::sin(turn) * dy / 2;
    const double y = -std::sin(turn) * dx / 2 + std::cos(turn) * dy / 2;
    const double grow = std::sqrt(std::max(1.0, x * x / (rx * rx) + y * y / (ry * ry)));
    return 2 * std::max(rx, ry) * grow;
}

struct PathPen {
    Point at;         // the current point
    Point start;      // of the subpath
    Point cubic;      // the last cubic's second control point
    Point quadratic;  // the last quadratic's control point
    char last = 0;
};

// One command's arguments, read and added; false when they cannot be read.
bool addSegment(char command, NumberReader& reader, PathPen& pen, Extent& extent) {
    const bool relative = command >= 'a' && command <= 'z';
    const char kind = static_cast<char>(relative ? command - 'a' + 'A' : command);
    static constexpr std::string_view kinds = "MLHVCSQTA";
    static constexpr std::array<std::size_t, 9> counts{2, 2, 1, 1, 6, 4, 4, 2, 7};
    const std::size_t index = kinds.find(kind);
    if (index == std::string_view::npos) return false;
    const std::size_t count = counts[index];
    std::array<double, 7> v{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<double> read = kind == 'A' && (i == 3 || i == 4) ? reader.flag() : reader.number();
        if (!read) return false;
        v[i] = *read;
    }
    const Point origin = relative ? pen.at : Point{};
    const auto given = [&](std::size_t i) { return Point{origin.x + v[i], origin.y + v[i + 1]}; };
    // S and T mirror the control point before them, or start from the current point.
    const auto mirrored = [&](bool follows, Point control) {
        return follows ? Point{2 * pen.at.x - control.x, 2 * pen.at.y - control.y} : pen.at;
    };
    const auto add = [&](Point p) { extent.add(p.x, p.y); };
    Point end = pen.at;
    switch (kind) {
        case 'H': end.x = origin.x + v[0]; break;
        case 'V': end.y = origin.y + v[0]; break;
        case 'A':
            end = given(5);
            extent.addAround(pen.at.x, pen.at.y, arcReach(v[0], v[1], v[2], end.x - pen.at.x, end.y - pen.at.y));
            break;
        default: end = given(count - 2);
    }
    if (kind == 'C') add(given(0));
    if (kind == 'S') add(mirrored(pen.last == 'C' || pen.last == 'S', pen.cubic));
    if (kind == 'C' || kind == 'S') pen.cubic = given(count - 4);
    if (kind == 'Q') pen.quadratic = given(0);
    if (kind == 'T') pen.quadratic = mirrored(pen.last == 'Q' || pen.last == 'T', pen.quadratic);
    if (kind == 'C' || kind == 'S') add(pen.cubic);
    if (kind == 'Q' || kind == 'T') add(pen.quadratic);
    add(end);  // where it starts was added as the end of what came before
    pen.at = end;
    if (kind == 'M') pen.start = end;
    pen.last = kind;
    return true;
}

std::optional<Extent> pathExtent(std::string_view data) {
    NumberReader reader(data);
    PathPen pen;
    Extent extent;
    char command = 0;
    while (!reader.atEnd()) {
        const char next = reader.peek();
        if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) {
            reader.skip();
            command = next;
            if (command == 'Z' || command == 'z') {
                pen.at = pen.start;
                pen.last = 'Z';
                continue;
            }
        } else if (command == 0 || command == 'Z' || command == 'z') {
            return std::nullopt;
        }
        if (!addSegment(command, reader, pen, extent)) return std::nullopt;
        if (command == 'M') command = 'L';  // numbers after a move draw lines
        if (command == 'm') command = 'l';
    }
    return extent;
}

std::optional<Extent> pointsExtent(std::string_view points) {
    NumberReader reader(points);
    Extent extent;
    while (!reader.atEnd()) {
        const std::optional<double> x = reader.number();
        const std::optional<double> y = reader.number();
        if (!x || !y) return std::nullopt;
        extent.add(*x, *y);
    }
    return extent;
}

// The outline's extent for the shapes it knows; nothing for any other element.
std::optional<Extent> shapeExtent(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto length = [&](const char* attribute) { return lengthAttribute(node, attribute); };
    Extent extent;
    if (name == "rect") {
        const auto x = length("x"), y = length("y"), w = length("width"), h = length("height");
        if (!x || !y || !w || !h) return std::nullopt;
        extent.add(*x, *y);
        extent.add(*x + *w, *y + *h);
    } else if (name == "circle" || name == "ellipse") {
        const auto cx = length("cx"), cy = length("cy");
        const auto rx = length(name == "circle" ? "r" : "rx"), ry = length(name == "circle" ? "r" : "ry");
        if (!cx || !cy || !rx || !ry) return std::nullopt;
        extent.add(*cx - std::abs(*rx), *cy - std::abs(*ry));
        extent.add(*cx + std::abs(*rx), *cy + std::abs(*ry));
    } else if (name == "line") {
        const auto x1 = length("x1"), y1 = length("y1"), x2 = length("x2"), y2 = length("y2");
        if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
        extent.add(*x1, *y1);
        extent.add(*x2, *y2);
    } else if (name == "polyline" || name == "polygon") {
        return pointsExtent(node.attribute("points").value());
    } else if (name == "path") {
        return pathExtent(node.attribute("d").value());
    } else {
        return std::nullopt;
    }
    return extent;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The values given to `property` in an attribute of that name or in a style attribute.
void collectProperty(const pugi::xml_node& node, std::string_view property, std::vector<std::string>& values) {
    if (const pugi::xml_attribute attribute = node.attribute(std::string(property).c_str())) {
        values.emplace_back(attribute.value());
    }
    std::string_view style = node.attribute("style").value();
    while (!style.empty()) {
        const std::size_t end = style.find(';');
        const std::string_view declaration = style.substr(0, end);
        style = end == std::string_view::npos ? std::string_view{} : style.substr(end + 1);
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos || trimmed(declaration.substr(0, colon)) != property) continue;
        values.emplace_back(trimmed(declaration.substr(colon + 1)));
    }
}

bool isShape(std::string_view name) {
    for (const char* shape : {"rect", "circle", "ellipse", "line", "polyline", "polygon", "path"}) {
        if (name == shape) return true;
    }
    return false;
}

// Elements that draw nothing themselves, and groups, which draw their children.
bool drawsNothingOfItsOwn(std::string_view name) {
    for (const char* other : {"g", "defs", "linearGradient", "radialGradient", "stop", "title", "desc", "metadata"}) {
        if (name == other) return true;
    }
    return false;
}

template <class Visit>
void forEachElementBelow(const pugi::xml_node& node, const Visit& visit) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        visit(child);
        forEachElementBelow(child, visit);
    }
}

// Every element below the root one is one whose drawing can be bounded: nothing
// that styles, clips, repeats or nests a picture.
bool onlyKnownElements(const pugi::xml_node& root) {
    bool known = true;
    forEachElementBelow(root, [&](const pugi::xml_node& node) {
        known = known && (isShape(node.name()) || drawsNothingOfItsOwn(node.name()));
    });
    return known;
}

// How far beyond its outline any shape of the picture may draw: half the widest
// stroke, times the longest miter any join may have. Nothing when a width or
// limit cannot be read.
std::optional<double> strokeReach(const pugi::xml_node& root) {
    std::vector<std::string> widths{"1"};
    std::vector<std::string> limits{"4"};
    const auto collect = [&](const pugi::xml_node& node) {
        collectProperty(node, "stroke-width", widths);
        collectProperty(node, "stroke-miterlimit", limits);
    };
    collect(root);
    forEachElementBelow(root, collect);
    double widest = 0;
    double longest = 1.5;  // a square cap reaches 1.41 half widths
    for (const std::string& width : widths) {
        const std::optional<double> value = lengthOf(width);
        if (!value) return std::nullopt;
        widest = std::max(widest, std::abs(*value));
    }
    for (const std::string& limit : limits) {
        const std::optional<double> value = lengthOf(limit);
        if (!value) return std::nullopt;
        longest = std::max(longest, std::abs(*value));
    }
    return widest / 2 * longest;
}

// The shapes below `node` that lie outside, passing by anything moved by a
// transform and the definitions, which draw only where something refers to them.
void collectOutside(const pugi::xml_node& node, const Rect& window, double grow, std::vector<pugi::xml_node>& outside) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element || child.attribute("transform")) continue;
        const std::string_view name = child.name();
        if (isShape(name)) {
            const std::optional<Extent> extent = shapeExtent(child);
            if (extent && !extent->meets(window, grow)) outside.push_back(child);
        } else if (name == "g") {
            collectOutside(child, window, grow, outside);
        }
    }
}

// What can make a shape or a group less than opaque, hide it or move it.
bool plainlyDrawn(const pugi::xml_node& node) {
    for (const char* attribute : {"opacity", "fill-opacity", "display", "visibility", "style", "class", "transform",
                                  "clip-path", "mask", "filter"}) {
        if (node.attribute(attribute)) return false;
    }
    return true;
}

bool solidColour(std::string_view colour) {
    if (colour.empty() || colour == "none" || colour == "transparent" || colour == "currentColor") return false;
    if (colour.front() == '#') {
        return (colour.size() == 4 || colour.size() == 7) &&
               colour.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    }
    return colour.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

// A gradient all of whose stops are solid colours, given plainly.
bool opaqueGradient(const pugi::xml_node& root, std::string_view id) {
    const pugi::xml_node gradient = root.find_node([id](const pugi::xml_node& node) {
        const std::string_view name = node.name();
        return (name == "linearGradient" || name == "radialGradient") && node.attribute("id").value() == id;
    });
    if (!gradient || gradient.attribute("href") || gradient.attribute("xlink:href") || !plainlyDrawn(gradient)) {
        return false;
    }
    bool anyStop = false;
    for (const pugi::xml_node& stop : gradient.children("stop")) {
        const pugi::xml_attribute opacity = stop.attribute("stop-opacity");
        if (!plainlyDrawn(stop) || !solidColour(stop.attribute("stop-color").value()) ||
            (opacity && lengthOf(opacity.value()) != 1.0)) {
            return false;
        }
        anyStop = true;
    }
    return anyStop;
}

bool opaquePaint(const pugi::xml_node& root, std::string_view fill) {
    if (fill.starts_with("url(#") && fill.ends_with(")")) return opaqueGradient(root, fill.substr(5, fill.size() - 6));
    return solidColour(fill);
}

// The window lies inside the shape's fill, `margin` in from its edge.
bool fillHolds(const pugi::xml_node& shape, const Rect& window, double margin) {
    const std::string_view name = shape.name();
    const auto length = [&](const char* attribute) { return lengthAttribute(shape, attribute); };
    if (name == "rect") {
        const auto x = length("x"), y = length("y"), w = length("width"), h = length("height");
        const auto rx = length("rx"), ry = length("ry");
        if (!x || !y || !w || !h || !rx || !ry) return false;
        const double inset = std::max(std::abs(*rx), std::abs(*ry)) + margin;  // the corners' rounding
        return *x + inset < window.x && window.right() < *x + *w - inset && *y + inset < window.y &&
               window.bottom() < *y + *h - inset;
    }
    if (name == "circle" || name == "ellipse") {
        const auto cx = length("cx"), cy = length("cy");
        const auto rx = length(name == "circle" ? "r" : "rx"), ry = length(name == "circle" ? "r" : "ry");
        if (!cx || !cy || !rx || !ry || *rx - margin <= 0 || *ry - margin <= 0) return false;
        for (const Point corner : {Point{window.x, window.y}, Point{window.right(), window.y},
                                   Point{window.x, window.bottom()}, Point{window.right(), window.bottom()}}) {
            const double u = (corner.x - *cx) / (*rx - margin);
            const double v = (corner.y - *cy) / (*ry - margin);
            if (u * u + v * v >= 1) return false;
        }
        return true;
    }
    return false;
}

// Some shape below `node` fills the whole window with opaque paint, so the
// window is opaque whatever else is drawn over or under it.
bool coveredOpaquely(const pugi::xml_node& root, const pugi::xml_node& node, const Rect& window, double margin) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element || !plainlyDrawn(child)) continue;
        const std::string_view name = child.name();
        if (name == "g" && coveredOpaquely(root, child, window, margin)) return true;
        if (isShape(name) && opaquePaint(root, child.attribute("fill").value()) && fillHolds(child, window, margin)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string svgWithoutShapesOutside(std::string_view svg, const Rect& window, double slack) {
    pugi::xml_document document;
    if (!document.load_buffer(svg.data(), svg.size(), pugi::parse_default | pugi::parse_declaration)) {
        return std::string(svg);
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg" || root.attribute("transform") || !onlyKnownElements(root)) {
        return std::string(svg);
    }
    const std::optional<double> reach = strokeReach(root);
    if (!reach) return std::string(svg);
    std::vector<pugi::xml_node> outside;
    if (plainlyDrawn(root) && coveredOpaquely(root, root, window, slack)) {
        // One opaque rectangle draws the same window.
        for (const pugi::xml_node& child : root.children()) outside.push_back(child);
        pugi::xml_node cover = pugi::xml_node(root).append_child("rect");
        cover.append_attribute("x") = window.x - slack;
        cover.append_attribute("y") = window.y - slack;
        cover.append_attribute("width") = window.w + 2 * slack;
        cover.append_attribute("height") = window.h + 2 * slack;
    } else {
        collectOutside(root, window, *reach + slack, outside);
    }
    if (outside.empty()) return std::string(svg);
    for (const pugi::xml_node& node : outside) node.parent().remove_child(node);
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

}  // namespace tessera
