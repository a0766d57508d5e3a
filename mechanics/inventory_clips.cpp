#include "mechanics/inventory_clips.h"

#include "mechanics/inventory_bar.h"
#include "mechanics/item_catalogue.h"
#include "mechanics/play_clip.h"
#include "platform/runtime.h"

namespace tessera {
namespace {

// The bar clip: its strip `content` scrolls a page at a time between y 0 and
// four pages up, each scroll under the input lock.
class BarScroller : public Clip {
public:
    static constexpr double pageHeight = 347;
    static constexpr double lastPageStart = -1300;  // content above this y shows the fifth page
    static constexpr double scrollSeconds = 1;

    BarScroller(const ClipInit& init, PlayContext& play) : Clip(init), play_(play) {
        addFrameScript(1, [this] {
            stop();
            armArrows();
        });
    }

private:
    // Armed for good: the input lock keeps them out while a scroll runs.
    void armArrows() {
        if (Clip* up = child("Up_Arr")) {
            up->setHandCursor(true);
            up->addListener(TouchType::press, this, &BarScroller::showNextPage);
        }
        if (Clip* down = child("Down_Arr")) {
            down->setHandCursor(true);
            down->addListener(TouchType::tap, this, &BarScroller::showPreviousPage);
        }
    }

    void showNextPage() {
        Clip* strip = child("content");
        if (strip && strip->y() > lastPageStart) scrollTo(*strip, strip->y() - pageHeight);
    }

    void showPreviousPage() {
        Clip* strip = child("content");
        if (strip && strip->y() < 0) scrollTo(*strip, strip->y() + pageHeight);
    }

    void scrollTo(Clip& strip, double y) {
        play_.lockInput();
        play_.bar().prev();
        runtime().tweens().to(strip.shared_from_this(), scrollSeconds, {{Prop::y, y}},
                              {Ease::quadOut, [this] { scrolled(); }});
    }

    void scrolled() {
        play_.unlockInput();
        armArrows();
    }

    PlayContext& play_;
};

}  // namespace

std::string iconSymbolName(int item) { return "ItemIcon" + std::to_string(item); }

void registerInventoryClips(ClipRegistry& registry, PlayContext& play) {
    bindPlayClip<BarScroller>(registry, "Symbol407copy2_286", play);
    for (const ItemEntry& entry : itemCatalogue()) registry.bind<ItemIcon>(iconSymbolName(entry.number));
}

}  // namespace tessera
