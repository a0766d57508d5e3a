#pragma once

#include "platform/script/script_value.h"
#include "platform/store/store_value.h"

namespace tessera {

class KeyValueStore;
class ScriptRunner;
struct MyVar;

// Play-script subjects `MyVar.NAME`, `store.NAME` and `store` (`empty` or
// `holding`), and the command `poke MyVar.NAME VALUE`, which sets a field as
// earlier play would have.
// A stored value as a play script shows it.
ScriptValue toScriptValue(const StoreValue& value);

void addStateSubjects(ScriptRunner& runner, MyVar& myVar, KeyValueStore& store);

}  // namespace tessera
