#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

using XmlAttributes = std::map<std::string, std::string, std::less<>>;

struct XmlElement {
    std::string name;
    XmlAttributes attributes;
};

// The top-level elements of an XML text (a document or a fragment of several),
// in order, each with its attributes; an XML declaration and comments are
// skipped. None, with the reason in `error`, when the text is not well-formed.
// Each frontend reads XML with what its platform has.
std::optional<std::vector<XmlElement>> readTopElements(std::string_view xml, std::string& error);

}  // namespace tessera
