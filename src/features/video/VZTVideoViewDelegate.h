#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <memory>

namespace vzt {

namespace ui {
class TableView;
class TableViewCell;
class View;
} // namespace ui

class VZTVideo;

/// The controller behind a video view.
class VZTVideoViewDelegate {
public:
    virtual ~VZTVideoViewDelegate() = default;

    virtual void videoInQueueIsSelectedAtIndex(int index) = 0;
    virtual bool shouldVideoExpand() = 0;
    virtual void videoDidExpand() = 0;
    virtual void videoWillClose() = 0;
    virtual void videoDidClose() = 0;
    /// It ended, failed or was swiped away.
    virtual void videoFinishedPlaying() = 0;
    virtual void videoPlaybackFailedWithError(const std::optional<Error>& error) = 0;
    virtual void videoIsCurrentlyPlayingAtPlaybackTime(Seconds time) = 0;
    virtual void shareVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual void followVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual void stopVideoAd() = 0;
    virtual qreal heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual std::shared_ptr<ui::View> viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    /// Without an answer the view chooses.
    virtual std::optional<qreal> heightForTopSpaceAboveVideo() { return std::nullopt; }
    virtual void videoThumbnailTapped() { }
};

/// The rows of a video view's drawer.
class VZTVideoViewQueueDelegate {
public:
    virtual ~VZTVideoViewQueueDelegate() = default;

    virtual int numberOfVideosInQueue() const = 0;
    virtual std::shared_ptr<ui::TableViewCell> cellForVideoInQueueAtIndex(int index, ui::TableView& tableView) = 0;
    virtual qreal heightForVideoAtIndex(int index) const = 0;
    /// What tells the video from the others of the queue as it changes.
    virtual QString identifierForVideoInQueueAtIndex(int index) const = 0;
};

} // namespace vzt
