#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/video/queue/VZTQueuedVideoCell.h"
#include "kit/screens/InlinePlayer.h"
#include "platform/ui/lists/CollectionView.h"

namespace vzt {

class VZTItemModel;
class VZTVideoController;

/// The list that hosts the row answers for its videos.
class VZTVideoPlayerItemCellDelegate {
public:
    virtual ~VZTVideoPlayerItemCellDelegate() = default;

    virtual void shareVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual void followVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) = 0;
};

/// A list row that plays an item's videos: the player at the top, already open, and below it the videos still to
/// come, which the reader may pick or move to the front. A video that ends goes to the end of the queue, so the row
/// goes round the item's videos.
class VZTVideoPlayerItemCell : public VZTBasicChannelItemCell,
                               public VZTVideoControllerDelegate,
                               public VZTQueuedVideoCellDelegate,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegateFlowLayout {
public:
    static inline const QString kQueuedCellIdentifier = QStringLiteral("kVZTQueuedCellIdentifier");
    static constexpr qreal kQueueRowHeight = 40;
    static constexpr qreal kQueueTop = 10;

    VZTVideoPlayerItemCell();

    /// The row's width: the screen's without 20 points at each side.
    static qreal itemWidth();
    /// The player's height for that width.
    static qreal playerHeight();
    static qreal itemHeightForModelItem(const VZTItemModel& item);

    std::shared_ptr<VZTVideoPlayerItemCellDelegate> cellDelegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTVideoPlayerItemCellDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Stops and closes the previous item's player first.
    void configureWithItem(const std::shared_ptr<VZTItemModel>& item);
    /// Null before the first item.
    const std::shared_ptr<VZTVideoController>& getVZTVideoController() const { return m_videoController; }
    const std::vector<std::shared_ptr<VZTVideo>>& queuedVideos() const { return m_queuedVideos; }
    const std::shared_ptr<ui::CollectionView>& queuedVideosCollectionView() const { return m_queuedVideosList; }

    bool isInlineAndPlaying() const;
    /// As when the application goes to the background.
    void pauseVideoInBackground();

    // The queue's list
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int) override { return int(m_queuedVideos.size()); }
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath indexPath) override;
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView& list, ui::IndexPath) override;
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int) override { return 1; }
    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int) override { return {}; }
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& list, ui::IndexPath indexPath) override;

    void didTapOnMoveUpButton(const std::shared_ptr<VZTVideo>& video) override;
    bool isFirstVideo(const std::shared_ptr<VZTVideo>& video) override;

    void willStartPlayingVideo(const std::shared_ptr<VZTVideo>& video) override;
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override;
    void followVideo(const std::shared_ptr<VZTVideo>& video) override;
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override;

protected:
    void layoutSubviews() override;

private:
    void makeQueueList();
    void playTappedVideo(const std::shared_ptr<VZTVideo>& video);

    std::weak_ptr<VZTVideoPlayerItemCellDelegate> m_delegate;
    std::shared_ptr<VZTVideoController> m_videoController;
    std::vector<std::shared_ptr<VZTVideo>> m_queuedVideos;
    std::shared_ptr<ui::CollectionView> m_queuedVideosList;
};

} // namespace vzt
