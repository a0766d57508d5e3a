#pragma once

#include "rooms/closeup_template.h"

namespace tessera {

// One maker per kind of template clip; registerCloseups picks by the row's kind.
ClipPtr makeItemTarget(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeLookCloser(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeCompletedByChildren(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makePickupsOnly(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeSlotBoard(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeMultiStage(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeDialLock(const ClipInit& init, CloseupSpecPtr spec);
ClipPtr makeRoomPicture(const ClipInit& init, CloseupSpecPtr spec);

}  // namespace tessera
