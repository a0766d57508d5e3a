/*
 * Carries an outcome through the event queue to one of two callbacks. The queued function and the
 * returned request share one state, so a cancel made before delivery is seen there.
 */
#include "platform/pictures/picture_loader.h"

namespace tessera {

void PictureRequest::cancel() {
    if (state_) state_->cancelled = true;
}

bool PictureRequest::pending() const { return state_ && !state_->cancelled && !state_->answered; }

PictureRequest postPictureOutcome(EventQueue& events, PictureOutcome outcome, PictureLoader::Loaded onLoaded,
                                  PictureLoader::Failed onFailed) {
    auto state = std::make_shared<PictureRequest::State>();
    events.post([state, outcome = std::move(outcome), onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
        if (state->cancelled) return;
        // Set before the callback runs, so pending() is already false inside it.
        state->answered = true;
        if (outcome.picture) {
            if (onLoaded) onLoaded(*outcome.picture);
        } else if (onFailed) {
            onFailed(outcome.error);
        }
    });
    return PictureRequest(std::move(state));
}

}  // namespace tessera
