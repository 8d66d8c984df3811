/*
 * Declares the queue behind a player's list of coming videos. It holds two lists, the one last set
 * and a working copy that dequeuing and adding change. It supplies the rows and receives their
 * taps, which it hands to a weakly held delegate.
 */
#pragma once

#include "features/video/VZTVideoViewDelegate.h"
#include "features/video/queue/VZTWatchNextCell.h"
#include "kit/screens/InlinePlayer.h"

namespace vzt {

class VZTVideoQueueControllerDelegate {
public:
    virtual ~VZTVideoQueueControllerDelegate() = default;

    virtual void selectCell(VZTWatchNextCell& cell) = 0;
    virtual void didTapOnMoveUpCell(VZTWatchNextCell& cell) = 0;
    // Asked each time a row is built; the answer decides whether the row offers its move-up
    // button, though row 0 hides it either way.
    virtual bool canReorderVideoAtIndex(int index) = 0;
};

/// The videos that are still to play, the next one first. Null videos and indexes outside the queue are ignored.
class VZTVideoQueueController : public Object, public VZTWatchNextCellDelegate, public VZTVideoViewQueueDelegate {
public:
    // Goes through setQueueVideos so that nulls are dropped from the first list too.
    explicit VZTVideoQueueController(const VZTVideoList& videos = {}) { setQueueVideos(videos); }

    void setDelegate(std::weak_ptr<VZTVideoQueueControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    const VZTVideoList& videos() const { return m_videos; }
    const VZTVideoList& originalVideosArray() const { return m_originalVideos; }
    void setQueueVideos(const VZTVideoList& videos);
    /// Goes back to the list that was last set.
    void resetVideosToOriginal() { m_videos = m_originalVideos; }

    bool queueIsEmpty() const { return m_videos.empty(); }
    int numberOfVideosInQueue() const override { return int(m_videos.size()); }
    std::shared_ptr<VZTVideo> videoAtIndex(int index) const;
    /// Of that very object, or -1.
    int indexForVideo(const std::shared_ptr<VZTVideo>& video) const;

    std::shared_ptr<VZTVideo> dequeuVideoAtIndex(int index);
    // Lets go of the dequeued video; an index outside the queue changes nothing.
    void removeFromQueueAtIndex(int index) { dequeuVideoAtIndex(index); }
    void addInFrontOfQueueVideo(std::shared_ptr<VZTVideo> video);
    void addAtEndOfQueueVideo(std::shared_ptr<VZTVideo> video);

    std::shared_ptr<ui::TableViewCell> cellForVideoInQueueAtIndex(int index, ui::TableView& tableView) override;
    qreal heightForVideoAtIndex(int index) const override { return VZTWatchNextCell::kHeight; }
    QString identifierForVideoInQueueAtIndex(int index) const override;
    void didTapOnCell(VZTWatchNextCell& cell) override;
    void didTapOnMoveUpCell(VZTWatchNextCell& cell) override;

private:
    std::weak_ptr<VZTVideoQueueControllerDelegate> m_delegate;
    VZTVideoList m_videos;
    // Adding and dequeuing leave this list alone, so a reset brings back the videos taken out and
    // drops those added since.
    VZTVideoList m_originalVideos;
};

} // namespace vzt
