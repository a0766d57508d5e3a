#pragma once

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace tessera {

class Clip;
class HeadlessDriver;

// A clip a finger can use now: it answers a press or a tap, it is shown, and a
// touch at its centre reaches it. `path` is empty when no play-script path
// leads to it (an unnamed clip on the way); then only its point can be tapped.
struct Control {
    std::string path;
    Point at;
};

// Every such control on the stage, found from the clip tree alone, so that new
// rooms and close-ups are covered without naming them.
std::vector<Control> shownControls(const HeadlessDriver& driver);

}  // namespace tessera
