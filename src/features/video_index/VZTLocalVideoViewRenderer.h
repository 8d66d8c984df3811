#pragma once

#include "features/video_index/VZTBasicVideoIndexViewRenderer.h"

#include <functional>

namespace vzt {

class VZTLocalVideoItem;
class VZTLocalVideoStationChannel;
struct VZTDataProviderResponse;

/// Draws one local station: its city, then its videos. It loads the station's feed the first time the list counts
/// its rows.
class VZTLocalVideoViewRenderer : public VZTBasicVideoIndexViewRenderer {
public:
    /// Runs each time a load of the station's feed has ended, whether or not it succeeded.
    using FetchedCompletion = std::function<void(VZTLocalVideoViewRenderer&)>;

    /// Keeps a copy of the station.
    VZTLocalVideoViewRenderer(
        const std::shared_ptr<VZTLocalVideoItem>& localItem, std::shared_ptr<ui::CollectionView> collectionView);
    static std::shared_ptr<VZTLocalVideoViewRenderer> localVideoRenderForLocalItem(
        const std::shared_ptr<VZTLocalVideoItem>& localItem, std::shared_ptr<ui::CollectionView> collectionView);

    const std::shared_ptr<VZTLocalVideoItem>& localVideoItem() const { return m_localVideoItem; }
    void setRendererFetchedCompletionBlock(FetchedCompletion completion) { m_fetched = std::move(completion); }

    /// Unless the feed has been or is being loaded.
    void ensureStationChannelIsLoaded();
    /// Loads the feed again.
    void refreshChannel();
    void processDataProviderResponse(const VZTDataProviderResponse& response);

    /// The station's first video; null when it has none or has not loaded.
    std::shared_ptr<VZTVideo> heroItem() const;
    /// Takes the first video out of this renderer's station, and answers it. Only copies do this.
    std::shared_ptr<VZTVideo> removeHeroItem();
    /// Empty until the feed has loaded.
    std::vector<std::shared_ptr<VZTVideo>> allVideos() const;
    bool hasLoadedItems() const override { return !allVideos().empty(); }

    void willCountRows() override { ensureStationChannelIsLoaded(); }
    int numberOfItems() const override;
    QString identifierForItemAtIndex(int index) const override;
    /// The station's guid, else its feed.
    QString channelIdentifier() const override;
    std::shared_ptr<VZTVideo> videoAtIndex(int index) const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    ui::EdgeInsets insetForSectionAtIndex(int section) const override;

    /// With its own copy of the station and its list of videos; the videos themselves are shared.
    std::shared_ptr<VZTLocalVideoViewRenderer> copy() const;

private:
    std::shared_ptr<VZTLocalVideoItem> m_localVideoItem;
    FetchedCompletion m_fetched;
};

} // namespace vzt
