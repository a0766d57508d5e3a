/*
 * Declares the makers that build a clip from its checked row. They share one signature so that
 * makerOf can return them as plain function pointers; a new kind needs a CloseupKind value, a
 * maker here and a case in makerOf.
 */
#pragma once

#include "rooms/closeup_template.h"

namespace tessera {

// One maker per kind of template clip; registerCloseups picks by the row's kind.
ClipPtr makeItemTarget(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeLookCloser(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeCompletedByChildren(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makePickupsOnly(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeSlotBoard(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeMultiStage(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeDialLock(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);
ClipPtr makeRoomPicture(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);

}  // namespace tessera
