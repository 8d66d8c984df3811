#pragma once

#include "content/model/VZTItemModel.h"
#include "features/live/LiveDelegates.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/lists/CollectionViewDelegate.h"
#include "platform/ui/lists/IndexPath.h"

#include <QDateTime>

namespace vzt {

namespace ui {
class CollectionView;
}
class VZTPersistentLiveRadioCell;
class VZTPersistentLiveVideoCell;
class VZTPersistentLiveVideoController;

/// The entries of the tray, swiped sideways: the live streams of the latest poll, then the radio. It plays the entry
/// that comes to rest, and remembers the chosen one for half an hour so that reopening the tray resumes it.
class VZTPersistentLiveCollectionViewController : public Object,
                                                  public ui::CollectionViewDataSource,
                                                  public ui::CollectionViewDelegateFlowLayout,
                                                  public VZTPersistentLiveVideoCellDelegate,
                                                  public VZTPersistentLiveVideoControllerDelegate {
public:
    /// Stands for the radio wherever an entry's guid is expected.
    static constexpr qint64 kRadioGuid = 1111;
    static constexpr Seconds kResumeSpan = 1800s;
    static constexpr qreal kEntryHeight = 100;
    static constexpr qreal kEntrySpacing = 10;

    ~VZTPersistentLiveCollectionViewController() override;

    std::shared_ptr<VZTPersistentLiveCollectionViewContollerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTPersistentLiveCollectionViewContollerDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }
    const std::shared_ptr<ui::CollectionView>& persistentLiveVideoCollectionView() const
    {
        return m_persistentLiveVideoCollectionView;
    }
    const std::shared_ptr<VZTPersistentLiveVideoController>& videoController() const { return m_videoController; }
    const VZTItemList& currentLiveVideos() const { return m_currentLiveVideos; }
    std::optional<ui::IndexPath> activeCellIndexPath() const { return m_activeCellIndexPath; }
    bool isFromHandoff() const { return m_isFromHandoff; }
    void setIsFromHandoff(bool isFromHandoff) { m_isFromHandoff = isFromHandoff; }
    bool shouldAutoplayWhenDataComesIn() const { return m_shouldAutoplayWhenDataComesIn; }
    std::optional<qint64> guidToPlayNext() const { return m_guidToPlayNext; }

    /// The radio entry is always the last.
    int radioIndex() const { return int(m_currentLiveVideos.size()); }
    /// With no guid, the active entry's.
    void resetDefaultVideoToGuid(std::optional<qint64> guid);
    void startPlayingDefaultVideo();
    /// Stops the active entry and remembers it.
    void closeVideoOrAudioExperience();
    bool wasANextGuidSetWithinTheLast30Minutes() const;
    bool isNextGuidLive() const;
    bool shouldGoToFullScreen() const;

    void breakingNewsDidChange();
    void adjustViewsForOrientation(int orientation);

    // ui::CollectionViewDataSource
    int collectionViewNumberOfItemsInSection(ui::CollectionView& view, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& view, ui::IndexPath indexPath) override;

    // ui::CollectionViewDelegateFlowLayout
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& view, ui::IndexPath indexPath) override;
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView& view, ui::IndexPath indexPath) override;
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView& view, int section) override;
    void scrollViewDidScroll(ui::ScrollView& view) override;
    void scrollViewDidEndDragging(ui::ScrollView& view, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override;

    // VZTPersistentLiveVideoCellDelegate
    void handleAudioButtonTap() override;
    void handleFullscreenMode() override;
    bool chooseEntryOfCell(const ui::CollectionViewCell& cell) override;

    // VZTPersistentLiveVideoControllerDelegate
    std::shared_ptr<ui::View> currentVideoContainer() override;
    void videoWantsToResumeFromAppBackground() override;
    bool isRadioTheActiveEntry() const override { return m_activeEntry == Entry::Radio; }

    /// The cell of the stream that plays, while it shows.
    std::shared_ptr<VZTPersistentLiveVideoCell> activeVideoCell() const;
    /// The cell of the entry that the tray plays, the radio's too, while it shows; else the one at rest in front.
    std::shared_ptr<ui::CollectionViewCell> entryInFront() const;

protected:
    void setUp() override;

private:
    /// What the active index path stands for. A poll can leave the index pointing elsewhere, so it is kept apart.
    enum class Entry { None, Stream, Radio };

    void setupVideoController();
    std::optional<qint64> activeStreamGuid() const;
    bool isActiveStream(const std::shared_ptr<VZTItemModel>& item) const;
    void ensureVideoIsInCell(VZTPersistentLiveVideoCell& cell);
    void scrollToItem(int index);
    void swipeDidComeToRest();
    /// The leftmost cell whose start shows.
    std::shared_ptr<ui::CollectionViewCell> restingCell() const;
    void resetActiveCellAndStartVideo();
    void resetActiveCellAndStartVideoWithIndex(int index);
    /// Whether the entry at the index is the active one and plays, or is on its way to.
    bool entryPlays(int index) const;
    std::shared_ptr<VZTPersistentLiveRadioCell> radioCell() const;
    void stopPlayingVideoForActiveCell();
    void updateActiveCellToIndex(int index);
    void clearGuidToPlayNext();

    std::weak_ptr<VZTPersistentLiveCollectionViewContollerDelegate> m_delegate;
    std::shared_ptr<ui::CollectionView> m_persistentLiveVideoCollectionView;
    std::shared_ptr<VZTPersistentLiveVideoController> m_videoController;
    VZTItemList m_currentLiveVideos;
    bool m_hasReceivedLiveList = false;
    std::optional<ui::IndexPath> m_activeCellIndexPath;
    Entry m_activeEntry = Entry::None;
    /// The item of the active stream, which outlives a poll that drops it.
    std::shared_ptr<VZTItemModel> m_activeItem;
    bool m_isScrolling = false;
    bool m_isFromHandoff = false;
    bool m_shouldAutoplayWhenDataComesIn = false;
    std::optional<qint64> m_guidToPlayNext;
    std::optional<QDateTime> m_timeOfSetGuidToPlayNext;
    Subscription m_breakingNews;
    Subscription m_orientation;
};

} // namespace vzt
