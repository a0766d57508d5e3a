#pragma once

namespace tessera {

class MainTimeline;

// Escape on the desktop closes what stands on top, one thing a press: the
// walkthrough offer, a menu, the instructions overlay, the examine panel (as
// its close button), then an open close-up (as its back button). It does
// nothing while input is locked, under the offline notice or with nothing open.
// True when it closed something.
bool closeTopmost(MainTimeline& main);

}  // namespace tessera
