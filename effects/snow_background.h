#pragma once

#include "effects/background_list.h"
#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/pictures/picture_loader.h"

#include <optional>
#include <vector>

namespace tessera {

struct AreaSize {
    double width = 0;
    double height = 0;
    bool operator==(const AreaSize&) const = default;
};

// Scales a picture uniformly to cover the whole area and centres it.
Matrix coverFit(const Picture& picture, const AreaSize& area);

// The pictures behind the snow: a list that cycles, each entry staying for its
// duration and cross-fading in over a frozen snapshot of the one before.
//
// The renderer draws pictures from their files, so the snapshot is kept as the
// previous picture with the placement it had when it was taken, drawn below the
// new one at full opacity; it is stretched with the area while a fade runs,
// as a snapshot bitmap would be. It is left out once the new picture is fully
// opaque, since the picture then covers it.
class SnowBackground {
public:
    // No loader: the list still paces wind and gravity, but no picture shows.
    SnowBackground(PictureLoader* pictures, int frameRate);
    ~SnowBackground();
    SnowBackground(const SnowBackground&) = delete;
    SnowBackground& operator=(const SnowBackground&) = delete;

    // A replacement keeps the index of the next entry, back to 0 when the new
    // list is shorter than that.
    void replaceList(std::vector<BackgroundEntry> entries);
    bool hasList() const { return !entries_.empty(); }
    // The entry at the index, which moves on (back to 0 after the last); none for an empty list.
    std::optional<BackgroundEntry> takeNext();
    std::size_t nextIndex() const { return next_; }

    // Freezes the shown picture as the snapshot and starts loading the entry's.
    void show(const BackgroundEntry& entry, const AreaSize& area, double transitionSeconds);
    void resize(const AreaSize& area);
    void stepFade();
    // Counts one frame down; true when the next picture is due.
    bool countDown();

    int pictureCountdown() const { return countdown_; }
    int fadeCountdown() const { return fadeCountdown_; }

    struct Placed {
        Picture picture;
        Matrix placement;  // picture pixels to the component's coordinates
        double alpha = 1;
    };
    const std::optional<Placed>& picture() const { return shown_; }
    // The snapshot with its stretch applied.
    std::optional<Placed> snapshot() const;

    void draw(const Matrix& toStage, double alpha, DrawList& out) const;

private:
    struct Snapshot {
        Picture picture;
        Matrix placement;
        AreaSize size;  // whole pixels of the area it was taken in
        Point stretch{1, 1};
    };

    void pictureLoaded(const Picture& picture, const AreaSize& area, double transitionSeconds);
    void pictureFailed(const std::string& url, const std::string& reason);

    PictureLoader* pictures_;
    int frameRate_;
    std::vector<BackgroundEntry> entries_;
    std::size_t next_ = 0;
    int countdown_ = -1;
    int fadeCountdown_ = -1;
    double fadeSpan_ = 0;  // frames the fade is measured against
    AreaSize area_;
    std::optional<Placed> shown_;
    std::optional<Snapshot> snapshot_;
    PictureRequest request_;
};

}  // namespace tessera
