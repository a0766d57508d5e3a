/*
 * Decides whether a frame needs drawing by comparing the list and its bitmaps' versions with those
 * kept from the last change.
 */
#include "platform/render/frame_change.h"

namespace tessera {

std::vector<std::uint64_t> FrameChange::bitmapVersions(const DrawList& list) {
    std::vector<std::uint64_t> versions;
    for (const DrawItem& item : list) {
        if (item.bitmap) versions.push_back(item.bitmap->version());
    }
    return versions;
}

bool FrameChange::update(DrawList& list) {
    std::vector<std::uint64_t> versions = bitmapVersions(list);
    if (known_ && list == shown_ && versions == versions_) return false;
    // The versions were read above, before this swap hands the caller the old items.
    std::swap(shown_, list);
    versions_ = std::move(versions);
    known_ = true;
    return true;
}

}  // namespace tessera
