#pragma once

#include "ads/ads_context.h"
#include "mechanics/play_context.h"

namespace tessera {

class MainTimeline;

// The contexts one game hands down to its clips and parts, answered by its main
// timeline while one is showing. The game makes it before any clip exists; the
// main timeline attaches itself when it is made.
class GamePlay final : public PlayContext, public AdsContext {
public:
    GamePlay(Runtime& runtime, Services& services, MyVar& record, const GameConfig& config)
        : runtime_(runtime), services_(services), record_(record), config_(config) {}

    void attach(MainTimeline& main) { main_ = &main; }
    void detach(const MainTimeline& main) {
        if (main_ == &main) main_ = nullptr;
    }

    // Both contexts.
    MyVar& record() override { return record_; }

    // The play context.
    bool playsIn(const Clip& clip) const override;
    Runtime& runtime() override { return runtime_; }
    InventoryBar& bar() override;
    IntList& heldItems() override;
    void lockInput() override;
    void unlockInput() override;
    void playSound(std::string_view name) override;
    Clip* part(std::string_view path) override;
    void showScreen(std::string_view label) override;

    // The ads side's context.
    bool showing() const override;
    Services& services() override { return services_; }
    Clock& clock() override;
    const GameConfig& config() const override { return config_; }
    bool playing() const override;
    void stopAllSounds() override;
    void startMusic() override;
    void restartCountdown() override;
    Advertising& adverts() override;
    Walkthrough& walkthrough() override;

private:
    MainTimeline& main() const;

    Runtime& runtime_;
    Services& services_;
    MyVar& record_;
    const GameConfig& config_;
    MainTimeline* main_ = nullptr;
};

}  // namespace tessera
