#pragma once

#include "platform/pictures/picture_loader.h"

namespace tessera {

// Learns a picture's size on the calling thread: from the header of a PNG or
// JPEG, by decoding it with SDL2_image otherwise (which also checks it); the
// answer still waits for the event queue. The renderer decodes the pixels.
class SdlPictureLoader final : public PictureLoader {
public:
    SdlPictureLoader(EventQueue& events, std::filesystem::path base) : events_(events), base_(std::move(base)) {}

    PictureRequest load(const std::string& source, Loaded onLoaded, Failed onFailed) override;

private:
    PictureOutcome read(const std::string& source) const;

    EventQueue& events_;
    std::filesystem::path base_;  // relative paths are taken under it
};

}  // namespace tessera
