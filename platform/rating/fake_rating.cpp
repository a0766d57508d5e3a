/*
 * Records the store id before the prompt is moved into place, as the move may empty it.
 */
#include "platform/rating/fake_rating.h"

namespace tessera {

void FakeRating::create(RatingPrompt prompt) {
    requests_.push_back("create " + prompt.storeId);
    prompt_ = std::move(prompt);
}

}  // namespace tessera
