#pragma once

#include "platform/script/script_value.h"

#include "platform/store/store_value.h"
#include <functional>

namespace tessera {

class ScriptRunner;
struct MyVar;

// Play-script subjects `MyVar.NAME`, `store.NAME` (`none` when there is no such
// entry) and `store` (`empty` or `data`), and the command `poke MyVar.NAME VALUE`,
// which sets a field as earlier play would have. `record` is asked anew at every
// use, so the subjects follow a game that restarts.
// A stored value as a play script shows it.
ScriptValue toScriptValue(const StoreValue& value);

void addStateSubjects(ScriptRunner& runner, std::function<MyVar&()> record);

}  // namespace tessera
