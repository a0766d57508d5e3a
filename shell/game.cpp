#include "shell/game.h"

#include "platform/draw_list.h"
#include "platform/script/script_runner.h"

namespace tessera {

Game::Game(const Library& library, std::string rootSymbol, const ServiceMaker& makeServices)
    : runtime_(library, registry_), services_(makeServices(runtime_)), rootSymbol_(std::move(rootSymbol)) {}

Game::~Game() {
    // The clips' scripts reach the services; end them first.
    runtime_.endRoot();
}

void Game::start() { runtime_.showRoot(rootSymbol_); }

void Game::extendScripts(ScriptRunner&) {}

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

DrawList Game::drawList() const {
    DrawList list;
    if (const Clip* root = runtime_.stage().root()) flattenInto(*root, runtime_.library().assetsRoot().string(), list);
    drawOverlays(services_, list);
    return list;
}

}  // namespace tessera
