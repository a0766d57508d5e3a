/*
 * Lets a play script read the game's record and its store, and set record fields by name. Each use
 * asks `record` for the current MyVar, finds the field or the store entry, and turns the value
 * into a ScriptValue. A poke goes the other way: the text is parsed, narrowed to the field's kind
 * and only then assigned. Failures come back as an empty result or false, with the reason in
 * `error`.
 */
#include "state/state_script.h"

#include "platform/script/script_runner.h"
#include "platform/script/script_value.h"
#include "platform/store/key_value_store.h"
#include "state/my_var.h"

#include <cmath>
#include <limits>

namespace tessera {
namespace {

constexpr std::string_view recordPrefix = "MyVar.";

// NaN fails the first test because it equals nothing, and an infinity passes it but fails the
// range. Both tests must precede the cast, which is undefined outside the int32 range: 2.5 and
// 2147483648 give nullopt, 7.0 gives 7.
std::optional<std::int32_t> wholeInt32(double number) {
    const bool whole = std::trunc(number) == number;
    using Limits = std::numeric_limits<std::int32_t>;
    const bool fits = number >= Limits::min() && number <= Limits::max();
    if (!whole || !fits) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// A script value as a value of the field's kind; nullopt when it is of another kind.
std::optional<StoreValue> asKind(const ScriptValue& value, FieldKind kind) {
    const auto* number = std::get_if<double>(&value.value);
    switch (kind) {
        case FieldKind::boolean:
            if (const auto* b = std::get_if<bool>(&value.value)) return *b;
            return std::nullopt;
        case FieldKind::real:
            if (number) return *number;
            return std::nullopt;
        case FieldKind::integer:
            if (const auto whole = number ? wholeInt32(*number) : std::nullopt) return *whole;
            return std::nullopt;
        case FieldKind::text:
            if (const auto* t = std::get_if<std::string>(&value.value)) return *t;
            // A Word counts as text too, so either form can set a text field.
            if (const auto* w = std::get_if<ScriptValue::Word>(&value.value)) return w->text;
            return std::nullopt;
        // List fields cannot be poked: the nullopt becomes the caller's message about the kind.
        case FieldKind::itemList:
        case FieldKind::textList: return std::nullopt;
    }
    return std::nullopt;
}

const MyVarField* fieldNamed(std::string_view name, std::string& error) {
    const MyVarField* field = findMyVarField(name);
    if (!field) error = "no field " + std::string(name) + " in MyVar";
    return field;
}

std::optional<ScriptValue> readRecord(const MyVar& myVar, std::string_view name, std::string& error) {
    const MyVarField* field = fieldNamed(name, error);
    if (!field) return std::nullopt;
    return toScriptValue(valueOf<MyVarFields>(myVar, field->member));
}

// A missing entry is an answer, the word `none`, not an error, unlike an unknown field name in
// readRecord.
std::optional<ScriptValue> readStore(const KeyValueStore& store, std::string_view key, std::string& error) {
    (void)error;
    if (key.empty()) return ScriptValue::word(store.holdsData() ? "data" : "empty");
    const auto value = store.read(key);
    if (!value) return ScriptValue::word("none");
    return toScriptValue(*value);
}

bool poke(MyVar& myVar, std::string_view argument, std::string& error) {
    const auto space = argument.find_first_of(" \t");
    const std::string_view subject = argument.substr(0, space);
    // For "MyVar.once true" the space is at 10, leaving "true" as the value. Without the npos
    // test, `space + 1` would wrap to 0 and take the whole argument as the value.
    if (space == std::string_view::npos || !subject.starts_with(recordPrefix)) {
        error = "expected: poke MyVar.NAME VALUE";
        return false;
    }
    const MyVarField* field = fieldNamed(subject.substr(recordPrefix.size()), error);
    if (!field) return false;
    const auto value = parseValue(argument.substr(space + 1));
    if (!value) {
        error = "not a value: " + std::string(argument.substr(space + 1));
        return false;
    }
    const auto typed = asKind(*value, field->kind());
    if (!typed) {
        error = std::string(subject) + " is " + kindName(field->kind()) + ", not " + formatValue(*value);
        return false;
    }
    // The record is first touched here, so a refused poke leaves it as it was.
    assignIfSameKind<MyVarFields>(myVar, field->member, *typed);
    return true;
}

}  // namespace

ScriptValue toScriptValue(const StoreValue& value) {
    return std::visit(
        [](const auto& v) -> ScriptValue {
            using Value = std::decay_t<decltype(v)>;
            // A bool needs its own branch, or the last one would turn true into the number 1.
            if constexpr (std::is_same_v<Value, bool>) return ScriptValue::boolean(v);
            else if constexpr (std::is_same_v<Value, std::string>) return ScriptValue::text(v);
            else if constexpr (std::is_same_v<Value, IntList>) return ScriptValue::numbers(v);
            else if constexpr (std::is_same_v<Value, TextList>) return ScriptValue::texts(v);
            else return ScriptValue::number(static_cast<double>(v));
        },
        value);
}

// Each lambda holds its own copy of `record` and calls it per use; keeping the MyVar reference
// instead would dangle once the game restarts.
void addStateSubjects(ScriptRunner& runner, std::function<MyVar&()> record) {
    runner.addSubject(
        "MyVar", [record](std::string_view name, std::string& error) { return readRecord(record(), name, error); });
    runner.addSubject(
        "store", [record](std::string_view key, std::string& error) { return readStore(record().so, key, error); });
    runner.addCommand(
        "poke", [record](std::string_view argument, std::string& error) { return poke(record(), argument, error); });
}

}  // namespace tessera
