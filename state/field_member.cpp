/*
 * Ties the FieldKind enumerators to the alternatives of StoreValue and gives each kind a readable
 * name. The header converts a variant index straight into a FieldKind, so the compile-time checks
 * here are what make that cast hold: if the two orders drift apart, the build stops. The name
 * lookup works on the enumerator alone and needs no value.
 */
#include "state/field_member.h"

namespace tessera {

// True when the alternative of StoreValue at the position of `kind` is exactly Value. For example,
// FieldKind::integer is 2, so the alternative at index 2 has to be std::int32_t.
template <FieldKind kind, class Value>
constexpr bool storedAs = std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(kind), StoreValue>, Value>;

// The size check catches a seventh alternative, which the six comparisons alone would let through.
// A new kind needs an enumerator at the same position, a FieldMember alternative, a comparison
// here and a name below.
static_assert(storedAs<FieldKind::boolean, bool> && storedAs<FieldKind::real, double> &&
              storedAs<FieldKind::integer, std::int32_t> && storedAs<FieldKind::text, std::string> &&
              storedAs<FieldKind::itemList, IntList> && storedAs<FieldKind::textList, TextList> &&
              std::variant_size_v<StoreValue> == 6);

// Each name carries its article so that it can be dropped into a sentence. The returned pointers
// are string literals, so nobody has to free them.
const char* kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::boolean: return "a Boolean";
        case FieldKind::real: return "a real";
        case FieldKind::integer: return "an integer";
        case FieldKind::text: return "a text";
        case FieldKind::itemList: return "an item list";
        case FieldKind::textList: return "a text list";
    }
    // Reached only by a number outside the enumerators. It stands outside the switch, which has no
    // default, so compilers that check switches can still point out an enumerator without a case.
    return "a value";
}

}  // namespace tessera
