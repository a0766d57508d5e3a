#pragma once

#include "platform/ads/fake_ads.h"
#include "platform/fake_services.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tessera {

class Game;
class Library;
class ScriptRunner;

// The game a play script drives, on test doubles: started when the script
// first needs it, so settings given before that apply to the first start, and
// started again on the same store's disk by `restart`, as a relaunch would.
// With a data folder the store is the real one there, reopened by `restart`.
class HeadlessSession {
public:
    HeadlessSession(const Library& library, std::string rootSymbol, std::filesystem::path dataDir = {});
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Game& game();
    const FakeServiceHandles& fakes();
    void restart();

    // The session's commands (`arch`, `ads`, `restart`) and the game's subjects.
    void addScripting(ScriptRunner& runner);

private:
    void start();
    bool setAds(std::string_view mode, std::string& error);

    const Library& library_;
    std::string rootSymbol_;
    FakeServiceOptions options_;
    FakeAds::Fill adsFill_ = FakeAds::Fill::manual;
    bool adsDismiss_ = false;
    FakeServiceHandles fakes_;
    std::unique_ptr<Game> game_;
};

}  // namespace tessera
