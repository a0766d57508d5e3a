#include "shell/game.h"

#include "ads/ads_clips.h"
#include "effects/register_effects.h"
#include "mechanics/inventory_clips.h"
#include "platform/draw_list.h"
#include "platform/overlay.h"
#include "rooms/examine_panel/examine_panel.h"
#include "rooms/room_list.h"
#include "shell/main_timeline.h"
#include "shell/shell_clips.h"

namespace tessera {
namespace {

constexpr Color emptyStripFill{12, 12, 16, 255};

}  // namespace

Game::Game(const Library& library, std::string rootSymbol, const ServiceMaker& makeServices, GameConfig config)
    : config_(std::move(config)),
      runtime_(library, registry_),
      services_(makeServices(runtime_)),
      myVar_(std::make_unique<MyVar>(*services_.store)),
      play_(runtime_, services_, *myVar_, config_),
      context_{services_, *myVar_, config_, play_},
      rootSymbol_(std::move(rootSymbol)) {
    registerClasses();
}

void Game::registerClasses() {
    registry_.bind("Ads", [this](const ClipInit& init) { return std::make_shared<MainTimeline>(init, context_); });
    registerShellClips(registry_);
    registerInventoryClips(registry_, play_);
    registerRooms(registry_, play_);
    registerExaminePanel(registry_, play_);
    registerAdsClips(registry_, play_);
    registerEffects(registry_, services_.pictures.get());
}

Game::~Game() {
    // The clips' scripts reach the services; end them first.
    runtime_.endRoot();
}

void Game::start() { runtime_.showRoot(rootSymbol_); }

void Game::press(Point p) {
    overlayHasFinger_ = overlaysTakeTouch(services_, p);
    if (!overlayHasFinger_) runtime_.press(p);
}

void Game::release(Point p) {
    if (overlayHasFinger_) {
        overlayHasFinger_ = false;
        return;
    }
    runtime_.release(p);
}

ScreenLayout Game::screen() const {
    ScreenLayout layout;
    layout.width = runtime_.stage().width();
    layout.stageHeight = runtime_.stage().height();
    return layout;
}

DrawList Game::drawList() const {
    DrawList list;
    drawInto(list);
    return list;
}

void Game::drawInto(DrawList& list) const {
    list.clear();
    if (const Clip* root = runtime_.stage().root()) flattenInto(*root, runtime_.library().assetsRoot().string(), list);
    // Art that reaches below the stage stays out of the strip.
    appendPanel(list, screen().strip(), emptyStripFill);
    drawOverlays(services_, list);
}

void Game::upcomingInto(DrawList& list) const {
    list.clear();
    const Clip* root = runtime_.stage().root();
    if (!root) return;
    const Library& library = runtime_.library();
    // The room wrapper shows one room view a frame.
    if (const Clip* rooms = root->child("room")) {
        const Matrix toStage = rooms->stageMatrix();
        for (const int frame : {rooms->currentFrame() - 1, rooms->currentFrame() + 1}) {
            if (frame >= 1 && frame <= rooms->symbol().frameCount) {
                flattenSymbolInto(library, rooms->symbol(), frame, toStage, list);
            }
        }
        // The arrows come and go with the room shown: the one hidden now shows in the next.
        for (const char* name : {"Left_btn", "Right_btn"}) {
            if (const Clip* arrow = root->child(name); arrow && !arrow->shown()) {
                flattenSymbolInto(library, arrow->symbol(), arrow->currentFrame(), arrow->stageMatrix(), list);
            }
        }
        return;
    }
    // Elsewhere the next room is the first, with the bar, arrows and clock around it.
    flattenSymbolInto(library, root->symbol(), MainTimeline::firstRoomFrame, root->stageMatrix(), list);
}

}  // namespace tessera
