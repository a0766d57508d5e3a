#include "rooms/closeup_kinds.h"

namespace tessera {
namespace {

// `w1` with or without an item moves to the stopped view on frame 2, which arms
// the pickups standing there.
class LookCloser : public TemplateClip {
public:
    LookCloser(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            if (!resumeLookCloser()) armTarget("w1", &LookCloser::w1_clk);
        });
        onFrame(2, [this] {
            stop();
            armPickups();
        });
    }

private:
    void w1_clk() {
        disarmTarget("w1", &LookCloser::w1_clk);
        lookCloser();
    }
};

// The parent of a target set that hands on: no target of its own; the last
// member plays it from frame 2.
class CompletedByChildren : public TemplateClip {
public:
    CompletedByChildren(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            resumeFromRecord();
        });
        addSolveAnimation();
    }
};

// Frame 1 holds only pickups, and sets the clue flag it shows, if any.
class PickupsOnly : public TemplateClip {
public:
    PickupsOnly(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            if (MyVar* record = myVar()) raise(*record, this->spec().shows);
            armPickups();
        });
    }
};

}  // namespace

ClipPtr makeLookCloser(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<LookCloser>(init, play, std::move(spec));
}

ClipPtr makeCompletedByChildren(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<CompletedByChildren>(init, play, std::move(spec));
}

ClipPtr makePickupsOnly(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<PickupsOnly>(init, play, std::move(spec));
}

}  // namespace tessera
