#pragma once

#include "platform/store/store_value.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace tessera {

// The kinds a stored field can have, in the order of StoreValue's alternatives,
// so a field's kind and the kind of its store entry are the same index.
enum class FieldKind { boolean, real, integer, text, itemList, textList };

// A field of Owner, whatever its kind.
template <class Owner>
using FieldMember = std::variant<bool Owner::*, double Owner::*, std::int32_t Owner::*, std::string Owner::*,
                                 IntList Owner::*, TextList Owner::*>;

template <class Owner>
constexpr FieldKind kindOf(const FieldMember<Owner>& member) {
    return static_cast<FieldKind>(member.index());
}

inline FieldKind kindOf(const StoreValue& value) { return static_cast<FieldKind>(value.index()); }

const char* kindName(FieldKind kind);

template <class Owner>
StoreValue valueOf(const std::type_identity_t<Owner>& owner, const FieldMember<Owner>& member) {
    return std::visit([&](auto field) -> StoreValue { return owner.*field; }, member);
}

// Sets the field when the value has the field's kind; false (field untouched) otherwise.
template <class Owner>
bool assignIfSameKind(std::type_identity_t<Owner>& owner, const FieldMember<Owner>& member, const StoreValue& value) {
    return std::visit(
        [&](auto field) {
            using Value = std::remove_reference_t<decltype(owner.*field)>;
            const auto* same = std::get_if<Value>(&value);
            if (same) owner.*field = *same;
            return same != nullptr;
        },
        member);
}

template <class Owner>
void copyField(std::type_identity_t<Owner>& to, const std::type_identity_t<Owner>& from,
               const FieldMember<Owner>& member) {
    std::visit([&](auto field) { to.*field = from.*field; }, member);
}

}  // namespace tessera
