/*
 * Plays the script, if there is one, and then takes the screenshot, if one is asked for, both on
 * the same HeadlessSession, so the picture shows the game as the script left it. A non-zero script
 * outcome becomes the exit status and ends the run before the picture. With no script, the first
 * session.game() call starts the game.
 */
#include "app/headless.h"

#include "app/headless_session.h"
#include "platform/render/screenshot.h"
#include "platform/runtime.h"
#include "platform/script/headless_driver.h"
#include "platform/script/script_runner.h"
#include "shell/game.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tessera {
namespace {

// A folder opens as an empty stream: it would pass as a script that does nothing.
bool readScript(const std::string& path, std::string& text) {
    // With an error_code a failed lookup gives false instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The whole screen, the banner strip included, as a window of that size would show it.
bool shoot(Game& game, const std::string& file, const AppOptions& options, std::string& error) {
    return saveScreenshot(game.drawList(), options.windowWidth, options.windowHeight, file, error,
                          fittingScreen(game.screen()));
}

int runScript(HeadlessSession& session, const std::string& path, const AppOptions& options) {
    std::string text;
    if (!readScript(path, text)) {
        std::cerr << "tessera: cannot read the play script " << path << "\n";
        return static_cast<int>(ScriptOutcome::malformed);
    }
    // The driver gets a getter, since the script's restart command destroys the Game and a kept
    // reference would dangle.
    HeadlessDriver driver([&session]() -> Runtime& { return session.game().runtime(); });
    driver.setFingers(
        {[&session](Point p) { session.game().press(p); }, [&session](Point p) { session.game().release(p); }});
    ScriptRunner runner(driver, std::cout, std::cerr);
    runner.setScreenshotWriter([&session, &options](const std::string& file, std::string& error) {
        return shoot(session.game(), file, options, error);
    });
    // Must come before run(), or the script's arch, ads and restart lines would be unknown
    // commands.
    session.addScripting(runner);
    return static_cast<int>(runner.run(text, path));
}

}  // namespace

int runHeadless(const Library& library, const AppOptions& options) {
    HeadlessSession session(library, options.rootSymbol, options.dataDir);
    if (!options.script.empty()) {
        const int outcome = runScript(session, options.script, options);
        if (outcome != 0) return outcome;
    }
    if (options.screenshot.empty()) return 0;
    Game& game = session.game();
    // The delay counts from the end of the script, or from the start if there was none.
    game.runtime().advanceBy(options.screenshotAfterMs);
    std::string error;
    if (!shoot(game, options.screenshot, options, error)) {
        std::cerr << "tessera: screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tessera
