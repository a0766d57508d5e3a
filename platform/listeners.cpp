/*
 * Keeps handlers in the order they were attached, identified by touch type and key together. The
 * same key may therefore be attached once for each type.
 */
#include "platform/listeners.h"

#include <algorithm>

namespace tessera {

bool ListenerList::add(Listener listener) {
    if (has(listener.type, listener.key)) return false;
    listeners_.push_back(std::move(listener));
    return true;
}

bool ListenerList::remove(TouchType type, const ListenerKey& key) {
    // At most one entry matches, because add() refuses duplicates.
    const auto removed = std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.key == key; });
    return removed > 0;
}

bool ListenerList::has(TouchType type, const ListenerKey& key) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool ListenerList::any(TouchType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.type == type; });
}

// Attachment order is kept, and later changes to the list do not reach the copy.
std::vector<Listener> ListenerList::snapshot(TouchType type) const {
    std::vector<Listener> copy;
    for (const Listener& l : listeners_) {
        if (l.type == type) copy.push_back(l);
    }
    return copy;
}

}  // namespace tessera
