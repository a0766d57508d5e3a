#pragma once

#include "platform/pictures/picture_loader.h"

#include <map>
#include <string>
#include <vector>

namespace tessera {

// Scripted pictures for tests: each source answers as it was scripted (an
// unscripted one fails), through the event queue.
class FakePictures final : public PictureLoader {
public:
    explicit FakePictures(EventQueue& events) : events_(events) {}

    void script(const std::string& source, Picture picture) { outcomes_[source] = {std::move(picture), {}}; }
    void scriptFailure(const std::string& source, std::string reason) {
        outcomes_[source] = {std::nullopt, std::move(reason)};
    }

    PictureRequest load(const std::string& source, Loaded onLoaded, Failed onFailed) override;

    const std::vector<std::string>& requests() const { return requests_; }

private:
    EventQueue& events_;
    std::map<std::string, PictureOutcome> outcomes_;
    std::vector<std::string> requests_;
};

}  // namespace tessera
