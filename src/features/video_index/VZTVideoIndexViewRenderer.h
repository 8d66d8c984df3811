#pragma once

#include "features/video_index/VZTBasicVideoIndexViewRenderer.h"

namespace vzt {

inline const QString kVZTHeaderCellID = QStringLiteral("kVZTHeaderCellID");

/// Draws one channel of the video section: its items in feed order, each row with the picture of the item's first
/// video. Its header opens the channel on a screen of its own.
class VZTVideoIndexViewRenderer : public VZTBasicVideoIndexViewRenderer {
public:
    VZTVideoIndexViewRenderer(const VZTItemList& videos, std::shared_ptr<ui::CollectionView> collectionView);

    const VZTItemList& allVideos() const { return items(); }
    const QString& channelTitle() const { return m_channelTitle; }
    void setChannelTitle(QString title) { m_channelTitle = std::move(title); }
    /// The list holds only the channel's videos, so what names the channel in its feed is kept beside them.
    QString channelIdentifier() const override { return m_channelIdentifier; }
    void setChannelIdentifier(QString identifier) { m_channelIdentifier = std::move(identifier); }
    /// The header then shows no arrow.
    bool disableHeaderLink() const { return m_disableHeaderLink; }
    void setDisableHeaderLink(bool disable) { m_disableHeaderLink = disable; }

    /// Null without items.
    std::shared_ptr<VZTItemModel> heroItem() const;
    /// Takes the first item out, and answers it.
    std::shared_ptr<VZTItemModel> removeHeroItem();
    bool hasLoadedItems() const override { return !items().empty(); }

    int numberOfItems() const override;
    std::shared_ptr<VZTItemModel> modelAtIndex(int index) const override;
    std::shared_ptr<VZTVideo> videoAtIndex(int index) const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    ui::EdgeInsets insetForSectionAtIndex(int section) const override;
    /// The header asks the screen to open the channel.
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath = {}) override;

    /// With its own list of the same items.
    std::shared_ptr<VZTVideoIndexViewRenderer> copy() const;

protected:
    /// A channel's own screen shows its header without a link: there it only names the videos.
    bool headerOpensSomething() const override { return !m_disableHeaderLink; }
    void registerReusableCells() override;
    const char* missingCellMessage() const override { return "VZTProfiledItemCell is nil!!!"; }
    /// Leaves the live tray as it is.
    void delayedVideoPlayingMethod(VZTBasicChannelItemCell& cell, int index) override;

private:
    QString m_channelTitle;
    QString m_channelIdentifier;
    bool m_disableHeaderLink = false;
};

} // namespace vzt
