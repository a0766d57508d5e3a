#pragma once

#include "platform/touch_event.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tessera {

class Clip;

// Identifies a handler so that attaching it twice has no further effect and it
// can be detached again: the owning object plus the member function, or a name.
struct ListenerKey {
    const void* owner = nullptr;
    std::string id;

    bool operator==(const ListenerKey&) const = default;

    template <class T, class Method>
    static ListenerKey of(const T* owner, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>);
        std::string bytes(sizeof(Method), '\0');
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return {owner, std::move(bytes)};
    }
    static ListenerKey named(const void* owner, std::string name) { return {owner, "#" + std::move(name)}; }
};

using TouchHandler = std::function<void(const TouchEvent&)>;

struct Listener {
    TouchType type;
    ListenerKey key;
    TouchHandler handler;
    std::weak_ptr<const Clip> ownerClip;  // set when the owner is a clip: a disposed owner hears nothing
    bool guarded = false;
};

class ListenerList {
public:
    // Returns false when the same key is already attached for this type.
    bool add(Listener listener);
    bool remove(TouchType type, const ListenerKey& key);
    bool has(TouchType type, const ListenerKey& key) const;
    bool any(TouchType type) const;
    void clear() { listeners_.clear(); }

    // A copy: handlers may attach and detach while the event is delivered.
    std::vector<Listener> snapshot(TouchType type) const;

private:
    std::vector<Listener> listeners_;
};

}  // namespace tessera
