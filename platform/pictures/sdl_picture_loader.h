#pragma once

#include "platform/pictures/picture_loader.h"

namespace tessera {

// Reads the picture with SDL2_image on the calling thread, only to check it
// and learn its size; the answer still waits for the event queue.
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
