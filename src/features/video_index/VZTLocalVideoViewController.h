#pragma once

#include "features/video_index/VZTBasicVideoIndexViewController.h"

namespace vzt {

class VZTLocalVideoChannel;
class VZTLocalVideoViewRenderer;

/// Local news video: every station's latest videos under "All Cities", or one station's in full, chosen by city in
/// the strip. The reader's last choice is remembered. A tap plays the video and those that follow it.
class VZTLocalVideoViewController : public VZTBasicVideoIndexViewController {
public:
    static inline const QString kAllCities = QStringLiteral("All Cities");
    /// A city's first video leads as a large picture when its thumbnail is at least this tall.
    static constexpr int kHeroThumbnailHeight = 81;

    using VZTBasicVideoIndexViewController::VZTBasicVideoIndexViewController;

    /// Null until the list of stations has loaded.
    const std::shared_ptr<VZTLocalVideoChannel>& localVideoChannel() const { return m_localVideoChannel; }
    /// 0 for "All Cities", n for the station of button n.
    int selectedCityIndex() const { return m_selectedCityIndex; }

    void refresh() override;
    void sectionViewDidChangeToSection(KPSectionView& view, int index) override;

    void playVideo(const std::shared_ptr<VZTVideo>& video, int section, int index) override;
    void showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index) override;
    void showItemWithContext(const std::shared_ptr<VZTItemModel>& item, int section, int index,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext) override;
    void startPlayingVideosFromSection(int section, int index);

    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int) override { return {0, 0}; }

protected:
    void viewDidAppear(bool animated) override;
    QString getSectionUrl() override;
    void processDataProviderResponse(const VZTDataProviderResponse& response) override;
    void regenerateChannelViewRenderers() override;

    void updateListView();
    /// The selected station in full, led by its first video when that has a tall picture.
    VZTRendererList buildChannelRenderersForSelectedCity();
    void selectFavoriteLocalStationName();

private:
    void allStationsLoaded();
    std::shared_ptr<VZTLocalVideoViewRenderer> stationRenderer(int index) const;

    std::shared_ptr<VZTLocalVideoChannel> m_localVideoChannel;
    int m_selectedCityIndex = 0;
};

} // namespace vzt
