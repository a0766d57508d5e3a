/*
 * Parses XML with pugixml and copies names and attributes into strings that outlive the parsed
 * document.
 */
#include "platform/xml_elements.h"

#include <pugixml.hpp>

namespace tessera {

std::optional<std::vector<XmlElement>> readTopElements(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    // With parse_fragment, a text without elements gives an empty list instead of an error.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    std::vector<XmlElement> elements;
    for (const pugi::xml_node& node : document.children()) {
        // Also drops top-level text, which parse_fragment keeps as nodes.
        if (node.type() != pugi::node_element) continue;
        XmlElement element{node.name(), {}};
        // If an attribute is repeated, its last value wins.
        for (const pugi::xml_attribute& attribute : node.attributes())
            element.attributes[attribute.name()] = attribute.value();
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace tessera
