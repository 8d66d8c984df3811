#pragma once

#include "features/video_index/VZTBasicVideoIndexViewController.h"

namespace vzt {

class VZTSectionResponse;
class VZTVideoPageItem;

/// The video section: Featured, Sections and Shows, each a feed loaded when first chosen and kept. Featured leads with
/// a large picture of its first video; Sections and Shows show two videos of each channel, whose header opens that
/// channel on a screen of its own. A tap plays the video and every one after it.
class VZTVideoIndexViewController : public VZTBasicVideoIndexViewController {
public:
    enum class Section { Featured = 0, Sections = 1, Shows = 2 };

    using VZTBasicVideoIndexViewController::VZTBasicVideoIndexViewController;

    /// Null when the page is not a video page.
    std::shared_ptr<VZTVideoPageItem> videoPageItem() const;
    /// Null until that section has loaded, and for any other index.
    std::shared_ptr<VZTSectionResponse> sectionResponseWithSection(int section) const;
    std::shared_ptr<VZTSectionResponse> selectedSectionResponse() const;
    int selectedSectionIndex() const { return m_selectedSectionIndex; }
    /// One channel alone, without buttons: a screen that a channel's header opened.
    bool showFeaturedOnly() const { return m_showFeaturedOnly; }
    void setShowFeaturedOnly(bool only) { m_showFeaturedOnly = only; }

    void refresh() override;
    void sectionViewDidChangeToSection(KPSectionView& view, int index) override;
    void resizeContainerScrollView() override;
    /// Opens the channel of the selected section that bears this title.
    void showSection(const QString& title) override;

    void playVideo(const std::shared_ptr<VZTVideo>& video, int section, int index) override;
    void showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index) override;
    void showItemWithContext(const std::shared_ptr<VZTItemModel>& item, int section, int index,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext) override;
    void startPlayingVideosFromSection(int section, int index);

    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    QString getSectionUrl() override;
    void processDataProviderResponse(const VZTDataProviderResponse& response) override;
    void regenerateChannelViewRenderers() override;
    void trackPageViewWithSectionResponse(const std::shared_ptr<VZTSectionResponse>& section) override;
    /// A channel alone has no buttons, and so no strip.
    qreal stripHeight() const override { return m_showFeaturedOnly ? 0 : kStripHeight; }

private:
    QString urlOfSection(int section) const;
    void fetchSection(int section);
    void keepResponse(int section, const VZTDataProviderResponse& response);
    void setSectionResponse(int section, std::shared_ptr<VZTSectionResponse> response);
    VZTRendererList regenerateChannelViewRenderersForFeatured();
    VZTRendererList regenerateChannelViewRenderersForSections();
    VZTRendererList regenerateChannelViewRenderersForShows();
    /// One group for each channel that holds only videos.
    VZTRendererList regeneretateChannelViewRenderersForSectionResponse(
        const std::shared_ptr<VZTSectionResponse>& response);
    void fillSectionSwitcher();

    std::shared_ptr<VZTSectionResponse> m_featuredSection;
    std::shared_ptr<VZTSectionResponse> m_sectionsSection;
    std::shared_ptr<VZTSectionResponse> m_showsSection;
    int m_selectedSectionIndex = 0;
    /// The section whose answer is being taken in.
    int m_respondingSection = 0;
    bool m_showFeaturedOnly = false;
    bool m_pendingPageViewTracking = false;
};

} // namespace vzt
