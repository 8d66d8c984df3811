#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"

namespace vzt {

class VZTVideo;

inline const QString kVZTVideoCellID = QStringLiteral("VZTVideoCellID");
inline const QString kVZTVideoHeaderCellID = QStringLiteral("VZTVideoHeaderCellID");

/// The screen that plays what a video list's rows offer. Rows that hold items rather than videos share and star the
/// item itself.
class VZTBasicVideoIndexViewRendererShowDelegate {
public:
    virtual ~VZTBasicVideoIndexViewRendererShowDelegate() = default;

    /// `index` is the video's place among the renderer's videos. A null video plays nothing.
    virtual void playVideo(const std::shared_ptr<VZTVideo>& video, int section, int index) = 0;
    virtual bool isPlayerExpanded() = 0;
    virtual void shareVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual void followVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual void shareVideoItem(const std::shared_ptr<VZTItemModel>& item) = 0;
    virtual void followVideoItem(const std::shared_ptr<VZTItemModel>& item) = 0;
    virtual bool videoItemIsFollowed(const std::shared_ptr<VZTItemModel>& item) = 0;
};

/// Draws a group of videos as one section of a video list: perhaps a header row, then a row for each video, or for
/// the first two only. A tap plays the row's video a moment later, after the live tray has closed.
class VZTBasicVideoIndexViewRenderer : public VZTBaseChannelViewRenderer {
public:
    using ShowDelegate = VZTBasicVideoIndexViewRendererShowDelegate;
    /// Rows beyond these show only when all videos do.
    static constexpr int kMostRowsInGroup = 2;

    /// The channel may be null.
    explicit VZTBasicVideoIndexViewRenderer(
        std::shared_ptr<ui::CollectionView> collectionView, std::shared_ptr<VZTChannel> channel = nullptr);

    std::shared_ptr<ShowDelegate> showDelegate() const { return m_showDelegate.lock(); }
    void setShowDelegate(std::weak_ptr<ShowDelegate> screen) { m_showDelegate = std::move(screen); }

    bool channelIsFetching() const { return m_channelIsFetching; }
    void setChannelIsFetching(bool fetching) { m_channelIsFetching = fetching; }
    /// Successfully or not.
    bool channelHasBeenFetched() const { return m_channelHasBeenFetched; }
    void setChannelHasBeenFetched(bool fetched) { m_channelHasBeenFetched = fetched; }
    bool showAllVideos() const { return m_showAllVideos; }
    void setShowAllVideos(bool showAll) { m_showAllVideos = showAll; }

    virtual bool hasLoadedItems() const { return false; }
    /// The model of a row, counted with the header: the video, and for a row that shows an item also that item.
    virtual std::shared_ptr<VZTVideo> videoAtIndex(int index) const { return nullptr; }
    virtual std::shared_ptr<VZTItemModel> modelAtIndex(int index) const { return nullptr; }
    std::shared_ptr<VZTVideo> videoForCell(const ui::CollectionViewCell& cell) const;
    virtual ui::EdgeInsets insetForSectionAtIndex(int section) const { return {}; }
    /// The list is about to count this renderer's rows.
    virtual void willCountRows() { }

    /// Highlights the row and plays its video a moment later. A tap on an open menu only closes it.
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath = {}) override;

    void shareButtonTappedForCell(VZTAbstractItemCell& cell) override;
    void followButtonTappedForCell(VZTAbstractItemCell& cell) override;
    bool itemIsFollowedForCell(VZTAbstractItemCell& cell) override;

protected:
    /// The name of a station, or of a group of videos.
    bool headerOpensSomething() const override { return false; }
    void registerReusableCells() override;
    /// What a renderer writes when the tapped row has scrolled away.
    virtual const char* missingCellMessage() const { return "VZTProfiledImageCell is nil"; }
    /// Tells the screen, with the video's place among this renderer's videos.
    virtual void delayedVideoPlayingMethod(VZTBasicChannelItemCell& cell, int index);
    /// Copies what every renderer of this kind carries.
    void copyStateTo(VZTBasicVideoIndexViewRenderer& copy) const;
    /// The height of a video's row, which the group's last row gives up to the card's cap.
    qreal rowHeight(const QString& title, const std::optional<QDateTime>& date, bool isLast) const;

private:
    std::weak_ptr<ShowDelegate> m_showDelegate;
    bool m_channelIsFetching = false;
    bool m_channelHasBeenFetched = false;
    bool m_showAllVideos = false;
};

} // namespace vzt
