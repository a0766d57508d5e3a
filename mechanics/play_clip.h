#pragma once

#include "mechanics/play_context.h"
#include "platform/clip.h"
#include "platform/clip_registry.h"

#include <memory>
#include <string>

namespace tessera {

// A clip of the game: it gets the play context when it is made.
class PlayClip : public Clip {
public:
    PlayClip(const ClipInit& init, PlayContext& play) : Clip(init), play_(play) {}

protected:
    // The context while this clip belongs to the main timeline, else null.
    PlayContext* game() { return play_.playsIn(*this) ? &play_ : nullptr; }
    const PlayContext* game() const { return play_.playsIn(*this) ? &play_ : nullptr; }
    PlayContext& play() { return play_; }

private:
    PlayContext& play_;
};

// Binds `symbol` to T, made with the play context and `args` after its init.
template <class T, class... Args>
void bindPlayClip(ClipRegistry& registry, std::string symbol, PlayContext& play, Args... args) {
    registry.bind(std::move(symbol),
                  [&play, args...](const ClipInit& init) { return std::make_shared<T>(init, play, args...); });
}

}  // namespace tessera
