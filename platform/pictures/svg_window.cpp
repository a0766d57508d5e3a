#include "platform/pictures/svg_window.h"

#include "platform/pictures/svg_cull.h"
#include "platform/pictures/svg_file.h"
#include "platform/xml_elements.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tessera {
namespace {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;  // just past the tag's '>'
    bool empty = false;   // written <svg ... />
};

// Where the root element's start tag stands: after the declaration, comments
// and document type, whose own text may say "<svg".
std::optional<Span> rootStartTag(std::string_view svg) {
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = svg.substr(at);
        const std::string_view closer = rest.starts_with("<!--") ? "-->" : rest.starts_with("<?") ? "?>" : "";
        if (!closer.empty() || rest.starts_with("<!")) {
            const std::size_t end = svg.find(closer.empty() ? ">" : closer, at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 1;
            continue;
        }
        if (!rest.starts_with("<svg")) return std::nullopt;
        char quote = 0;
        for (std::size_t i = at + 4; i < svg.size(); ++i) {
            if (quote) {
                if (svg[i] == quote) quote = 0;
            } else if (svg[i] == '"' || svg[i] == '\'') {
                quote = svg[i];
            } else if (svg[i] == '>') {
                return Span{at, i + 1, svg[i - 1] == '/'};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? std::string(text.data(), end) : "0";
}

// How one axis of the view box lands on the picture's own size: user units from
// `origin` times `scale`, moved by `offset`.
struct AxisFit {
    double origin = 0;
    double scale = 1;
    double offset = 0;
};

// As the desktop's SVG reader places the view box: stretched to the size unless
// preserveAspectRatio asks to keep its aspect, meeting or slicing, aligned.
std::pair<AxisFit, AxisFit> fitOf(const SvgView& view, std::string_view aspect) {
    const double sx = view.size.width / view.box.w;
    const double sy = view.size.height / view.box.h;
    if (aspect.empty() || aspect.find("none") != std::string_view::npos) {
        return {{view.box.x, sx, 0}, {view.box.y, sy, 0}};
    }
    const double scale = aspect.find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
    const auto align = [&](std::string_view min, std::string_view max) {
        return aspect.find(min) != std::string_view::npos   ? 0.0
               : aspect.find(max) != std::string_view::npos ? 1.0
                                                            : 0.5;
    };
    return {{view.box.x, scale, align("xMin", "xMax") * (view.size.width - view.box.w * scale)},
            {view.box.y, scale, align("YMin", "YMax") * (view.size.height - view.box.h * scale)}};
}

// The user units that fall on pixels [from, from + count) when the picture's own
// extent `size` is stretched to `pixels`: where they start and how many.
std::pair<double, double> userSpan(const AxisFit& fit, double size, int pixels, int from, int count) {
    const double perPixel = size / pixels;
    return {fit.origin + (from * perPixel - fit.offset) / fit.scale, count * perPixel / fit.scale};
}

}  // namespace

std::optional<std::string> svgWindowText(std::string_view svg, int width, int height, const PixelWindow& window,
                                         WindowShapes shapes) {
    if (width <= 0 || height <= 0 || window.width <= 0 || window.height <= 0) return std::nullopt;
    std::string error;
    const auto elements = readTopElements(svg, error);
    if (!elements || elements->size() != 1 || elements->front().name != "svg") return std::nullopt;
    const std::optional<SvgView> view = svgViewOf(elements->front());
    if (!view || !rootStartTag(svg)) return std::nullopt;

    const XmlAttributes& attributes = elements->front().attributes;
    const auto aspect = attributes.find("preserveAspectRatio");
    const auto [fitX, fitY] = fitOf(*view, aspect == attributes.end() ? "" : std::string_view{aspect->second});
    const auto [x, w] = userSpan(fitX, view->size.width, width, window.x, window.width);
    const auto [y, h] = userSpan(fitY, view->size.height, height, window.y, window.height);
    // Two pixels of slack for the smoothing of edges.
    const double slack = 2 * std::max(w / window.width, h / window.height);
    std::string text = shapes == WindowShapes::all ? std::string(svg) : svgWithoutShapesOutside(svg, {x, y, w, h}, slack);
    const std::optional<Span> tag = rootStartTag(text);
    if (!tag) return std::nullopt;

    std::string root = "<svg";
    for (const auto& [name, value] : attributes) {
        if (name == "width" || name == "height" || name == "viewBox" || name == "preserveAspectRatio") continue;
        root += " " + name + "=\"" + escaped(value) + "\"";
    }
    root += " width=\"" + std::to_string(window.width) + "\" height=\"" + std::to_string(window.height) +
            "\" viewBox=\"" + number(x) + " " + number(y) + " " + number(w) + " " + number(h) +
            "\" preserveAspectRatio=\"none\"";
    root += tag->empty ? "/>" : ">";
    text.replace(tag->begin, tag->end - tag->begin, root);
    return text;
}

}  // namespace tessera
