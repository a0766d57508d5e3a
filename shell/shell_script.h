#pragma once

#include <functional>

namespace tessera {

class MainTimeline;
class ScriptRunner;
struct FakeServiceHandles;

// Asked anew at every use, so the subjects follow a game that restarts.
using MainProvider = std::function<MainTimeline&()>;
using FakesProvider = std::function<const FakeServiceHandles&()>;

// Play-script subjects of the shell: `root.NAME` (the main timeline's fields),
// `hand.PATH` (the pointer shows the hand there), the command `goto`, `disk`
// when the store is a MemoryStore, and, when the game runs on doubles, `sounds`, `music`, `banner`, `ads`,
// `rating`, `urls` and `app`, with the commands that play the platform's part:
// `activate`, `deactivate`, `launch`, `key`, `network`, `ad` and `forget`.
void addShellSubjects(ScriptRunner& runner, const MainProvider& main, const FakesProvider& fakes);

}  // namespace tessera
