// Force-included in the web build: emscripten 3.1.6's libc++ lacks a few C++20
// library pieces the game uses; these stand in for them there only.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
// Copies the bytes with memcpy, since reading the object through a cast pointer would break the
// aliasing rules. To must be default constructible, because it is declared first and then filled.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    memcpy(&to, &from, sizeof(To));
    return to;
}
#endif

// Reals in plain or scientific notation, as strtod reads them in the C locale;
// like the standard's, no leading space, '+' or hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    // strtod needs a terminating null, which the caller's range may not have; the copy also keeps
    // it from reading past last.
    const string text(first, last);
    const bool plainStart = !text.empty() && text[0] != '+' && text[0] != ' ' && text[0] != '\t' && text[0] != '\n' &&
                            text[0] != '\r' && text[0] != '\f' && text[0] != '\v';
    // strtod itself would skip leading space and accept '+' and hexadecimal, so these are refused
    // before it is called.
    if (!plainStart || text.find_first_of("xXpP") != string::npos) return {first, errc::invalid_argument};
    char* end = nullptr;
    const double parsed = strtod(text.c_str(), &end);
    // Nothing was consumed, as with "abc" or an empty range. The caller's value is left untouched
    // on every failure.
    if (end == text.c_str()) return {first, errc::invalid_argument};
    value = parsed;
    // Carries the stop position over from the copy to the caller's range: for "1.5," the result
    // points at the comma, first + 3.
    return {first + (end - text.c_str()), errc{}};
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
// The ranges algorithms the game uses, with projections.
namespace ranges {

// The default projection. It forwards its argument, so an element passes through as a reference
// and is not copied.
struct same_value {
    template <class T>
    constexpr T&& operator()(T&& value) const noexcept {
        return std::forward<T>(value);
    }
};

// Returns the end iterator when nothing matches. The iterator points into the range, so the range
// must outlive it. Projections go through std::invoke, so a pointer to a member works as well as a
// function.
template <class Range, class Value, class Projection = same_value>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it) {
        if (std::invoke(projection, *it) == value) break;
    }
    return it;
}

template <class Range, class Value, class Projection = same_value>
constexpr std::ptrdiff_t count(Range&& range, const Value& value, Projection projection = {}) {
    std::ptrdiff_t n = 0;
    for (auto&& element : range) n += std::invoke(projection, element) == value ? 1 : 0;
    return n;
}

// The predicate sees the projected value, but the iterator returned is to the element itself.
template <class Range, class Predicate, class Projection = same_value>
constexpr auto find_if(Range&& range, Predicate predicate, Projection projection = {}) {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it) {
        if (std::invoke(predicate, std::invoke(projection, *it))) break;
    }
    return it;
}

template <class Range, class Predicate, class Projection = same_value>
constexpr std::ptrdiff_t count_if(Range&& range, Predicate predicate, Projection projection = {}) {
    std::ptrdiff_t n = 0;
    for (auto&& element : range) n += std::invoke(predicate, std::invoke(projection, element)) ? 1 : 0;
    return n;
}

// Stops at the first match; false for an empty range.
template <class Range, class Predicate, class Projection = same_value>
constexpr bool any_of(Range&& range, Predicate predicate, Projection projection = {}) {
    return find_if(range, predicate, projection) != std::end(range);
}

// Stops at the first element that fails; true for an empty range.
template <class Range, class Predicate, class Projection = same_value>
constexpr bool all_of(Range&& range, Predicate predicate, Projection projection = {}) {
    for (auto&& element : range) {
        if (!std::invoke(predicate, std::invoke(projection, element))) return false;
    }
    return true;
}

template <class Range, class Predicate, class Projection = same_value>
constexpr bool none_of(Range&& range, Predicate predicate, Projection projection = {}) {
    return !any_of(range, predicate, projection);
}

// Assigns in place and takes no projection: the predicate gets the element itself.
template <class Range, class Predicate, class Value>
constexpr void replace_if(Range&& range, Predicate predicate, const Value& value) {
    for (auto&& element : range) {
        if (std::invoke(predicate, element)) element = value;
    }
}

// Writes one result per element in range order, so out needs room for them all or must be an
// inserter. Returns nothing, so callers can't continue from the output position.
template <class Range, class Output, class Operation>
constexpr void transform(Range&& range, Output out, Operation operation) {
    for (auto&& element : range) *out++ = std::invoke(operation, element);
}

}  // namespace ranges
#endif

}  // namespace std
#endif
