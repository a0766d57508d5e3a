#pragma once

namespace tessera {

class Ads;
class ScriptRunner;
struct FakeServiceHandles;

// Play-script subjects of the shell: `root.NAME` (the main timeline's fields),
// `hand.PATH` (the pointer shows the hand there), the command `goto`, `disk`
// when the store is a MemoryStore, and, when the game runs on doubles, `sounds`, `music`, `banner`, `ads`,
// `rating`, `urls` and `app`, with the commands that play the platform's part:
// `activate`, `deactivate`, `launch`, `key`, `network`, `ad` and `forget`.
void addShellSubjects(ScriptRunner& runner, Ads& main, const FakeServiceHandles* fakes);

}  // namespace tessera
