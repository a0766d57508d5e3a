#pragma once

#include "platform/event_queue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessera {

// A picture that can be drawn: the renderer loads its own texture from path.
struct Picture {
    std::filesystem::path path;
    int width = 0;
    int height = 0;
};

struct PictureOutcome {
    std::optional<Picture> picture;
    std::string error;  // set when there is no picture
};

// A load on its way; cancelling it keeps its callbacks from running.
class PictureRequest {
public:
    PictureRequest() = default;
    void cancel();
    bool pending() const;

private:
    friend PictureRequest postPictureOutcome(EventQueue&, PictureOutcome, std::function<void(const Picture&)>,
                                             std::function<void(const std::string&)>);
    struct State {
        bool cancelled = false;
        bool answered = false;
    };
    explicit PictureRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Loads PNG and JPEG pictures from a path or a file:// URL. The answer comes
// through the event queue, never inside load().
class PictureLoader {
public:
    using Loaded = std::function<void(const Picture&)>;
    using Failed = std::function<void(const std::string& reason)>;

    virtual ~PictureLoader() = default;
    virtual PictureRequest load(const std::string& source, Loaded onLoaded, Failed onFailed) = 0;
};

// Queues the outcome for the next delivery and returns its request.
PictureRequest postPictureOutcome(EventQueue& events, PictureOutcome outcome, PictureLoader::Loaded onLoaded,
                                  PictureLoader::Failed onFailed);

}  // namespace tessera
