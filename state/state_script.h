#pragma once

namespace tessera {

class KeyValueStore;
class ScriptRunner;
struct MyVar;

// Play-script subjects `MyVar.NAME`, `store.NAME` and `store` (`empty` or
// `holding`), and the command `poke MyVar.NAME VALUE`, which sets a field as
// earlier play would have.
void addStateSubjects(ScriptRunner& runner, MyVar& myVar, KeyValueStore& store);

}  // namespace tessera
