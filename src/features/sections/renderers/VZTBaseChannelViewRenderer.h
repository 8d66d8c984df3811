#pragma once

#include "content/model/VZTChannel.h"
#include "features/sections/SectionDelegates.h"
#include "features/sections/strip/VZTMiniPhotoGalleryItemCellDelegate.h"
#include "kit/widgets/VZTAbstractItemCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/lists/CollectionView.h"

#include <QHash>

namespace vzt {

inline const QString kVZTBaseChannelItemCellID = QStringLiteral("kVZTBaseChannelItemCellID");
inline const QString kVZTBaseChannelHeaderCellID = QStringLiteral("kVZTBaseChannelHeaderCellID");
inline const QString kVZTBaseChannelItemMiniGalleryCellID = QStringLiteral("kVZTBaseChannelItemMiniGalleryCellID");
inline const QString kVZTBaseChannelItemSharethroughCellID = QStringLiteral("kVZTBaseChannelItemSharethroughCellID");
inline const QString kVZTVideoPlayerItemCellID = QStringLiteral("kVZTVideoPlayerItemCellID");

/// Draws one channel as one section of a list: an optional header row, then a row for each item.
///
/// An `index` counts the renderer's own rows, the header included. The screen adds the native ad's row to those, and
/// index paths count that too.
class VZTBaseChannelViewRenderer : public Object,
                                   public VZTAbstractItemCellDelegate,
                                   public VZTMiniPhotoGalleryItemCellDelegate,
                                   public VZTStorySharingDelegate,
                                   public VZTItemPresenterShowDelegate {
public:
    using Item = std::shared_ptr<VZTItemModel>;

    /// Where the list puts a row.
    struct RowPlace {
        ui::IndexPath indexPath;
        /// The native ad comes next.
        bool isAbove = false;
        bool sectionHasSharethrough = false;
    };

    /// The channel may be null.
    VZTBaseChannelViewRenderer(std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView);
    /// A renderer that may have the native ad after its third item, or after its last when it has fewer.
    static std::shared_ptr<VZTBaseChannelViewRenderer> channelRenderForChannel(std::shared_ptr<VZTChannel> channel,
        std::shared_ptr<ui::CollectionView> collectionView, bool showSharethrough = false,
        const QString& placementKey = {});

    const std::shared_ptr<VZTChannel>& channel() const { return m_channel; }
    /// Empty without a channel.
    const VZTItemList& items() const;
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show) { m_showHeader = show; }
    /// 1 or 0.
    int headerRows() const { return m_showHeader ? 1 : 0; }
    int sectionIndex() const { return m_sectionIndex; }
    void setSectionIndex(int section) { m_sectionIndex = section; }

    bool showSharethrough() const { return m_showSharethrough; }
    const QString& placementKey() const { return m_placementKey; }
    /// How many items stand above the native ad.
    int sharethroughIndex() const { return m_sharethroughIndex; }
    /// Whether the list shows the ad's row at present. The screen says so before it has rows measured.
    void setSectionHasSharethrough(bool has) { m_sectionHasSharethrough = has; }

    std::shared_ptr<VZTItemPresenterShowDelegate> presenterShowDelegate() const { return m_presenter.lock(); }
    void setPresenterShowDelegate(std::weak_ptr<VZTItemPresenterShowDelegate> screen) { m_presenter = screen; }
    std::shared_ptr<VZTChannelAssistantDelegate> channelAssistantDelegate() const { return m_assistant.lock(); }
    void setChannelAssistantDelegate(std::weak_ptr<VZTChannelAssistantDelegate> screen) { m_assistant = screen; }

    virtual int numberOfItems() const;
    virtual std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place);
    /// For a section without a native ad.
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index);
    virtual QSizeF sizeForItemAtIndex(int index);
    /// What tells the row's content from every other row of the screen: the item it opens, or the channel's part it
    /// shows. Empty for a row that shows nothing of its own.
    virtual QString identifierForItemAtIndex(int index) const;
    /// What tells the channel from the others of its feed, for the identities of its header and carousel. Empty when
    /// nothing does; never the title, which two channels may share.
    virtual QString channelIdentifier() const { return identifierOfChannel(m_channel.get()); }
    /// A channel's ref, else the feed that supplies it.
    static QString identifierOfChannel(const VZTChannel* channel);
    /// Highlights the row, and opens its item a moment later. A row whose menu is open only closes that, and without
    /// an index path not even that.
    virtual void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath = {});
    /// Whether a tap on the row leads anywhere; readers take a header that leads nowhere as a heading.
    bool rowOpensSomething(int index) const { return !(m_showHeader && index == 0) || headerOpensSomething(); }
    /// Opens the cell's item at once.
    virtual void didSelectCell(ui::CollectionViewCell& cell);
    /// What the article pager pages through from an item's position on.
    virtual VZTItemList itemsForWalksetFromIndex(int itemIndex) const;
    /// Null for a cell that shows none.
    virtual Item itemForCell(const ui::CollectionViewCell& cell) const;
    bool shouldShowArrowInHeader() const;

    /// A row that plays its item's videos. The caller names `VZTVideoPlayerItemCell`, which this folder cannot see.
    template <class PlayerCell, class Delegate>
    std::shared_ptr<PlayerCell> videoCellForItemAtIndex(int index, Delegate delegate)
    {
        m_collectionView->registerClass<PlayerCell>(kVZTVideoPlayerItemCellID);
        const auto cell = dequeue<PlayerCell>(kVZTVideoPlayerItemCellID, index);
        cell->setDelegate(std::move(delegate));
        cell->configureWithItem(itemAt(index - headerRows()));
        return cell;
    }

    /// Stars the item or takes its star away, unless the device is offline.
    void followUnFollow(const Item& item);
    void followUnFollowStory(const Item& item) override { followUnFollow(item); }
    bool storyIsFollowed(const Item& item) override;
    void shareStory(const Item& item) override;

    void shareButtonTappedForCell(VZTAbstractItemCell& cell) override { shareStory(itemForCell(cell)); }
    void followButtonTappedForCell(VZTAbstractItemCell& cell) override { followUnFollow(itemForCell(cell)); }
    bool itemIsFollowedForCell(VZTAbstractItemCell& cell) override { return storyIsFollowed(itemForCell(cell)); }
    void willShowMenuForCell(VZTAbstractItemCell& cell) override;
    void viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors) override;

    void miniPhotoGalleryItemCellDidTapOnPhotoIndex(VZTMiniPhotoGalleryItemCell& cell, int index,
        const VZTPhotoList& photos, const std::shared_ptr<ui::ImageView>& photoImageView) override;
    void miniPhotoGalleryItemCellDidScrollContentOffset(
        VZTMiniPhotoGalleryItemCell& cell, const Item& story, qreal offset) override;

protected:
    /// The header opens the channel's section when it names one, as its arrow shows.
    virtual bool headerOpensSomething() const { return shouldShowArrowInHeader(); }
    void setUp() override;
    /// Runs in `setUp`.
    virtual void registerReusableCells();

    /// The screen's width without the margins at both sides.
    static qreal rowWidth();
    /// By its position in the channel; null outside it.
    Item itemAt(int itemIndex) const;
    template <class Cell = ui::CollectionViewCell>
    std::shared_ptr<Cell> dequeue(const QString& identifier, int row) const
    {
        return m_collectionView->dequeueReusableCell<Cell>(identifier, {m_sectionIndex, row});
    }
    /// Gives a gallery row its item, and its strip the offset at which the reader left it.
    void fillGalleryCell(VZTMiniPhotoGalleryItemCell& cell, const Item& item);
    void doPostHighlightActionForSelectingCell(ui::CollectionViewCell& cell, int index);

private:
    bool isHeader(int index) const { return m_showHeader && index == 0; }
    /// With the header and the native ad.
    int rowCount() const;
    int itemIndexForRow(int row) const;
    int rowForItemIndex(int itemIndex) const;
    std::shared_ptr<ui::CollectionViewCell> headerCell();
    void showItemOfCell(ui::CollectionViewCell& cell, int itemIndex);
    void didReceiveStarringDatabaseHasChangedNotification(const Notification& notification);

    std::shared_ptr<VZTChannel> m_channel;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::weak_ptr<VZTItemPresenterShowDelegate> m_presenter;
    std::weak_ptr<VZTChannelAssistantDelegate> m_assistant;
    QString m_placementKey;
    QHash<const VZTItemModel*, qreal> m_slideShowGalleryContentOffsets;
    Subscription m_starringChanged;
    int m_sectionIndex = 0;
    int m_sharethroughIndex = 0;
    bool m_showHeader = false;
    bool m_showSharethrough = false;
    bool m_sectionHasSharethrough = false;
};

} // namespace vzt
