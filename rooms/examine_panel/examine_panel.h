#pragma once

#include "mechanics/play_clip.h"
#include "platform/geometry.h"
#include "rooms/closeup/closeup_entry.h"

#include <span>

namespace tessera {

class ClipRegistry;
class InventoryBar;
struct MyVar;
struct TouchEvent;

// The examine panel `panel` of the main timeline: frame 1 closed and out of
// view, frames 2..7 the pages of the examinable items, with the close button
// `btn` on every frame. The page is not saved; every page restores itself
// from the record when shown.
class ExaminePanel : public PlayClip {
public:
    static constexpr int closedFrame = 1;
    static constexpr int paperPage = 2;
    static constexpr Point closedAt{1000, 0};
    static constexpr Point openAt{0, 0};

    ExaminePanel(const ClipInit& init, PlayContext& play);

    // The opening rule: only from the closed panel.
    void openOnPage(int page);
    void btncloserfuns();
    void armCloseButton();
    bool isOpen() const { return currentFrame() != closedFrame; }

private:
    void plugIntoBar();
    void grantJoinedPaper();
};

// Brings the joined-paper icon `md20` up to date with the paper flags.
void StarVis(InventoryBar& bar, const MyVar& myVar);

// The page close-ups that follow the close-up template.
std::span<const CloseupEntry> examinePanelCloseups();

// Binds the panel, its page close-ups and the joined-paper icon's inner clips.
void registerExaminePanel(ClipRegistry& registry, PlayContext& play);

}  // namespace tessera
