// The game in the page: made once the page has read the store and the
// pictures, then driven by the page's frames, touches and visibility.

#include "draw_list_encoding.h"
#include "platform/library.h"
#include "platform/render/real_time_base.h"
#include "platform/runtime.h"
#include "platform/script/headless_driver.h"
#include "platform/script/script_runner.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "shell/shell_script.h"
#include "state/state_script.h"
#include "web_services.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace tessera {
namespace {

const Point offStage{-1, -1};  // a release here reaches no clip, so it is no tap

// Everything the page talks to, alive from main() on.
struct WebApp {
    LibraryLoad load;
    WebHandles handles;
    std::unique_ptr<Game> game;
    DrawListEncoder encoder;
    std::optional<RealTimeBase> time;
    std::int64_t gameStart = 0;
    bool manualClock = false;  // tests move the clock themselves
    bool fingerDown = false;
    bool shown = true;
    std::string answer;  // the last text handed to the page
};

WebApp* app = nullptr;

const char* hand(std::string text) {
    app->answer = std::move(text);
    return app->answer.c_str();
}

Point stagePoint(double x, double y) { return {x, y}; }

// The game's own subjects; those of the test doubles are not there.
void addGameSubjects(ScriptRunner& runner) {
    addStateSubjects(runner, []() -> MyVar& { return app->game->myVar(); });
    addShellSubjects(
        runner, []() -> MainTimeline& { return mainTimeline(*app->game->runtime().stage().root()); }, nullptr);
}

}  // namespace
}  // namespace tessera

using namespace tessera;

extern "C" {

EMSCRIPTEN_KEEPALIVE int tessera_web_start(int manualClock, int adsFill) {
    app = new WebApp;
    app->manualClock = manualClock != 0;
    app->load = loadLibrary(TESSERA_SOURCE_ASSETS);
    for (const std::string& problem : app->load.errors) std::cerr << "tessera: " << problem << "\n";
    if (!app->load.ok()) return 0;
    app->game = std::make_unique<Game>(app->load.library, "Ads", webServices(&app->handles, adsFill != 0));
    app->game->start();
    app->handles.lifecycle->raiseLaunch();
    app->gameStart = app->game->runtime().now();
    return 1;
}

// The player's screen: the stage and the banner's strip below it.
EMSCRIPTEN_KEEPALIVE double tessera_web_screen_width() { return app->game->screen().width; }
EMSCRIPTEN_KEEPALIVE double tessera_web_screen_height() { return app->game->screen().height(); }

// Advances the clock to the page's time and encodes the frame; returns where
// its numbers start (their count from tessera_web_frame_length).
EMSCRIPTEN_KEEPALIVE const double* tessera_web_frame(double wallMs) {
    Runtime& runtime = app->game->runtime();
    const auto wall = static_cast<std::int64_t>(wallMs);
    if (!app->time) app->time.emplace(wall);
    const std::int64_t gameTime = app->time->gameTimeAt(wall);
    if (!app->manualClock && !app->handles.lifecycle->exitRequested()) runtime.advanceTo(app->gameStart + gameTime);
    return app->encoder.encode(app->game->drawList()).data();
}

EMSCRIPTEN_KEEPALIVE int tessera_web_frame_length() { return static_cast<int>(app->encoder.numbers().size()); }

// The texts numbered since the last call, as [[number, text], ...]; null for none.
EMSCRIPTEN_KEEPALIVE const char* tessera_web_new_texts() {
    const auto texts = app->encoder.takeNewTexts();
    if (texts.empty()) return nullptr;
    return hand(nlohmann::json(texts).dump());
}

EMSCRIPTEN_KEEPALIVE void tessera_web_press(double x, double y) {
    app->fingerDown = true;
    app->game->press(stagePoint(x, y));
}

EMSCRIPTEN_KEEPALIVE void tessera_web_move(double x, double y) { app->game->move(stagePoint(x, y)); }

EMSCRIPTEN_KEEPALIVE void tessera_web_release(double x, double y) {
    app->fingerDown = false;
    app->game->release(stagePoint(x, y));
}

// A finger still down when the page goes is let go where it taps nothing.
EMSCRIPTEN_KEEPALIVE void tessera_web_shown(int shown) {
    if ((shown != 0) == app->shown) return;
    app->shown = shown != 0;
    if (!app->shown && app->fingerDown) tessera_web_release(offStage.x, offStage.y);
    if (app->shown) {
        app->handles.lifecycle->raiseActivate();
    } else {
        app->handles.lifecycle->raiseDeactivate();
    }
}

EMSCRIPTEN_KEEPALIVE void tessera_web_back_key() { app->handles.lifecycle->raiseKeyDown(kBackKey); }
EMSCRIPTEN_KEEPALIVE void tessera_web_network_changed() { app->handles.network->announceChange(); }
EMSCRIPTEN_KEEPALIVE int tessera_web_exited() { return app->handles.lifecycle->exitRequested() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int tessera_web_hand_at(double x, double y) {
    return app->game->runtime().stage().handCursorAt(stagePoint(x, y)) ? 1 : 0;
}

// Where a finger would go for a clip, as {"x":…,"y":…} or {"error":…}.
EMSCRIPTEN_KEEPALIVE const char* tessera_web_touch_point(const char* path) {
    HeadlessDriver driver(app->game->runtime());
    Clip* clip = driver.find(path);
    if (!clip) return hand(nlohmann::json{{"error", std::string("no clip at ") + path}}.dump());
    Point at;
    std::string whyNot;
    if (!driver.touchPointOf(*clip, at, whyNot)) return hand(nlohmann::json{{"error", whyNot}}.dump());
    return hand(nlohmann::json{{"x", at.x}, {"y", at.y}}.dump());
}

// A play-script subject now, as {"value":"…"} (the script's own notation) or {"error":…}.
EMSCRIPTEN_KEEPALIVE const char* tessera_web_read(const char* subject) {
    HeadlessDriver driver(app->game->runtime());
    std::ostringstream quiet;
    ScriptRunner runner(driver, quiet, quiet);
    addGameSubjects(runner);
    std::string error;
    const std::optional<ScriptValue> value = runner.read(subject, error);
    if (!value) return hand(nlohmann::json{{"error", error}}.dump());
    return hand(nlohmann::json{{"value", formatValue(*value)}}.dump());
}

// Runs play-script lines on the live game (waits move its clock), as
// {"outcome":n,"out":…,"err":…}; the game's subjects are there, the doubles' are not.
EMSCRIPTEN_KEEPALIVE const char* tessera_web_run(const char* lines) {
    HeadlessDriver driver(app->game->runtime());
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(driver, out, err);
    addGameSubjects(runner);
    const ScriptOutcome outcome = runner.run(lines, "page");
    return hand(nlohmann::json{{"outcome", static_cast<int>(outcome)}, {"out", out.str()}, {"err", err.str()}}.dump());
}

}  // extern "C"

int main() { return 0; }
