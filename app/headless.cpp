#include "app/headless.h"

#include "platform/script/headless_driver.h"
#include "platform/script/script_runner.h"
#include "shell/game.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace tessera {
namespace {

bool readScript(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int runHeadless(const Library& library, const AppOptions& options) {
    std::string text;
    if (!readScript(options.script, text)) {
        std::cerr << "tessera: cannot read the play script " << options.script << "\n";
        return static_cast<int>(ScriptOutcome::malformed);
    }
    Game game(library, options.rootSymbol);
    game.start();
    HeadlessDriver driver(game.runtime());
    ScriptRunner runner(driver, std::cout, std::cerr);
    game.extendScripts(runner);
    return static_cast<int>(runner.run(text, options.script));
}

}  // namespace tessera
