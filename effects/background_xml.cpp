/*
 * Parses an XML fragment with pugixml and copies the attributes out into maps, so the result does
 * not depend on the parsed document.
 */
#include "effects/background_xml.h"

#include <pugixml.hpp>

namespace tessera {

std::optional<std::vector<XmlAttributes>> readTopElements(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    // As a fragment, text without any element is accepted too, and loose top-level text becomes
    // nodes that the type check below skips.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    std::vector<XmlAttributes> elements;
    for (const pugi::xml_node& element : document.children()) {
        if (element.type() != pugi::node_element) continue;
        XmlAttributes attributes;
        // If an element repeats an attribute, the last value wins.
        for (const pugi::xml_attribute& attribute : element.attributes()) attributes[attribute.name()] = attribute.value();
        elements.push_back(std::move(attributes));
    }
    return elements;
}

}  // namespace tessera
