/*
 * Lists XML elements with their names and attributes by passing the text to the page and unpacking
 * its reply. The reply is an object holding either "error", whose text goes to the caller, or
 * "elements".
 */
#include "bridge.h"
#include "platform/xml_elements.h"

#include <nlohmann/json.hpp>

namespace tessera {

// The browser's own XML parser reads the text; it answers with JSON.
std::optional<std::vector<XmlElement>> readTopElements(std::string_view xml, std::string& error) {
    // The page call takes a C string, and a string_view need not end in a zero.
    const std::string text(xml);
    const nlohmann::json answer = nlohmann::json::parse(takeText(tessera_js_read_xml(text.c_str())), nullptr, false);
    if (!answer.is_object()) {
        error = "the page could not read the XML";
        return std::nullopt;
    }
    if (answer.contains("error")) {
        error = answer["error"].get<std::string>();
        return std::nullopt;
    }
    std::vector<XmlElement> elements;
    for (const nlohmann::json& element : answer["elements"]) {
        XmlElement read{element["name"].get<std::string>(), {}};
        for (const auto& [name, value] : element["attributes"].items())
            read.attributes[name] = value.get<std::string>();
        elements.push_back(std::move(read));
    }
    return elements;
}

}  // namespace tessera
