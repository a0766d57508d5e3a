/*
 * Answers each load from a table of outcomes set beforehand, noting the source first so that
 * failing and unscripted loads appear in the request list too.
 */
#include "platform/pictures/fake_pictures.h"

namespace tessera {

PictureRequest FakePictures::load(const std::string& source, Loaded onLoaded, Failed onFailed) {
    requests_.push_back(source);
    const auto scripted = outcomes_.find(source);
    PictureOutcome outcome = scripted != outcomes_.end()
                                 ? scripted->second
                                 : PictureOutcome{std::nullopt, "no picture scripted for " + source};
    return postPictureOutcome(events_, std::move(outcome), std::move(onLoaded), std::move(onFailed));
}

}  // namespace tessera
