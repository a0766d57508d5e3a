#pragma once

#include <string>
#include <string_view>

namespace tessera {

class Clip;

// Instance names joined by '.', from `from` down. A '*' segment matches any one
// child: the first, in stacking order, for which the rest of the path resolves.
// An empty path is `from` itself.
Clip* resolvePath(const Clip& from, std::string_view path);

// The instance names from below `top` down to `clip`, joined by '.'; a clip
// without a name shows as its index in brackets, as in room.[2].
std::string pathBetween(const Clip& top, const Clip& clip);

}  // namespace tessera
