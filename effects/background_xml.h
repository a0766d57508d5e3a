#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

using XmlAttributes = std::map<std::string, std::string, std::less<>>;

// The attributes of each top-level element of an XML fragment, in order.
// None, with the reason in `error`, when the text is not well-formed XML.
// Each frontend reads XML with what its platform has.
std::optional<std::vector<XmlAttributes>> readTopElements(std::string_view xml, std::string& error);

}  // namespace tessera
