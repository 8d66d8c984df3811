/*
 * Runs the video screen around three feeds, each fetched when first chosen and kept in its own
 * member. A fetch stores its answer under the section that asked for it, then the renderers are
 * rebuilt from the section now selected, which may be a different one. Choosing a section that is
 * already loaded only rebuilds the renderers. The same class also shows a single channel:
 * showSection pushes a new screen whose Featured address is that channel's feed. Taps end in
 * startPlayingVideosFromSection, which walks the active renderers from the tapped one onwards.
 */
#include "features/video_index/VZTVideoIndexViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/video_index/VZTVideoIndexViewRenderer.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "mapping/KPModelClass.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"

namespace vzt {
namespace {

using Screen = VZTVideoIndexViewController;

constexpr qreal kButtonsWidth = 210;
constexpr qreal kButtonsTop = 5;
constexpr qreal kButtonsHeight = 32;
constexpr qreal kMargin = 10;

// The order must match the values of Section, because the index of a button is cast to that enum.
const QStringList& sectionTitles()
{
    static const QStringList titles{"Featured", "Sections", "Shows"};
    return titles;
}

/// Every mapped property, so that the copy loads what the page loads.
std::shared_ptr<VZTVideoPageItem> copyOf(const VZTVideoPageItem& page)
{
    const auto copy = make<VZTVideoPageItem>();
    const auto properties = KPModelFieldAttributesFactory::fieldAttributesForClass(page.modelClass());
    for (const KPModelFieldAttributes& property : properties) {
        if (!property.readonly())
            copy->setValueForKey(page.valueForKey(property.propertyName), property.propertyName);
    }
    return copy;
}

std::shared_ptr<VZTVideo> firstVideoOf(const std::shared_ptr<VZTItemModel>& item)
{
    return item && !item->videos().empty() ? item->videos().front() : nullptr;
}

} // namespace

std::shared_ptr<VZTVideoPageItem> Screen::videoPageItem() const
{
    return std::dynamic_pointer_cast<VZTVideoPageItem>(pageItem());
}

std::shared_ptr<VZTSectionResponse> Screen::sectionResponseWithSection(int section) const
{
    // An index outside the enum, such as 3, matches no case and falls through to null.
    switch (Section(section)) {
    case Section::Featured: return m_featuredSection;
    case Section::Sections: return m_sectionsSection;
    case Section::Shows: return m_showsSection;
    }
    return nullptr;
}

std::shared_ptr<VZTSectionResponse> Screen::selectedSectionResponse() const
{
    return sectionResponseWithSection(m_selectedSectionIndex);
}

void Screen::setSectionResponse(int section, std::shared_ptr<VZTSectionResponse> response)
{
    switch (Section(section)) {
    case Section::Featured: m_featuredSection = std::move(response); break;
    case Section::Sections: m_sectionsSection = std::move(response); break;
    case Section::Shows: m_showsSection = std::move(response); break;
    }
}

QString Screen::urlOfSection(int section) const
{
    const auto page = videoPageItem();
    if (!page)
        return {};
    switch (Section(section)) {
    case Section::Featured: return page->featureURL();
    case Section::Sections: return page->sectionsURL();
    case Section::Shows: return page->showsURL();
    }
    return {};
}

QString Screen::getSectionUrl()
{
    return urlOfSection(m_selectedSectionIndex);
}

// Life cycle

void Screen::viewDidLoad()
{
    VZTBasicVideoIndexViewController::viewDidLoad();
    // The page view can't be reported before a feed is there, so it is owed until the first answer
    // that fills the selected section.
    m_pendingPageViewTracking = true;
    const auto title = VZTNavbarTitleView::navbarTitleView("Video");
    title->enableDetailsPageLayout();
    navigationItem()->setTitleView(title);
}

void Screen::viewDidAppear(bool animated)
{
    VZTBasicVideoIndexViewController::viewDidAppear(animated);
    const auto navigation = navigationController();
    if (navigation && navigation->isNavigationBarHidden()) {
        setNavBarHidden(true);
        navigation->setNavigationBarHidden(false, true);
    }
}

// Loading

void Screen::refresh()
{
    // The spinner must be stopped here, since no answer will come to stop it.
    if (!videoPageItem() || isPlayerVisible())
        return pullToRefreshControl()->endRefreshing();
    // The spinner is left running here, because the load under way is still to end.
    if (isCurrentlyRefreshing())
        return;
    setIsCurrentlyRefreshing(true);
    setIndexViewControllerInternalsUponRefresh();
    fetchSection(m_selectedSectionIndex);
}

void Screen::fetchSection(int section)
{
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        urlOfSection(section), guarded(this, [this, section](const VZTDataProviderResponse& response) {
            // The answer is taken in first: the tests below look at what it stored, and a
            // successful one has by then cleared the refreshing flag that would make refresh
            // return early.
            keepResponse(section, response);
            // The reader may have chosen another section meanwhile, whose fetch was refused; a failure here is no
            // reason to leave that one empty.
            if (section != m_selectedSectionIndex && !selectedSectionResponse())
                return refresh();
            // Cleared before reporting, so later refreshes of the same section don't count as new
            // page views. After a failed first load the view stays owed until a load succeeds.
            if (m_pendingPageViewTracking && selectedSectionResponse()) {
                m_pendingPageViewTracking = false;
                trackPageViewWithSectionResponse(selectedSectionResponse());
            }
        }));
}

void Screen::keepResponse(int section, const VZTDataProviderResponse& response)
{
    // The overridden processDataProviderResponse has no parameter for the section, so it is handed
    // over in this member, which must be set just before the call.
    m_respondingSection = section;
    processDataProviderResponse(response);
}

void Screen::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    // Returns before anything is stored, so a section that had loaded keeps its earlier feed.
    if (response.hasError())
        return endRefreshWithError(response);
    // An answer without a feed is one without channels.
    const auto feed = response.dataObjectAs<VZTSectionResponse>();
    // Stored under the section that asked, not the selected one. If Sections was requested and the
    // reader has moved to Shows, the feed goes to m_sectionsSection while the rows below are
    // rebuilt for Shows. It must be stored before the rebuild, which reads these members.
    setSectionResponse(m_respondingSection, feed ? feed : make<VZTSectionResponse>());
    setLastRefreshTime(clock::now());
    regenerateChannelViewRenderers();
    collectionView()->reloadData();
    updateScrollViewInsets();
    setIsDataPopulated(true);
    if (isCurrentlyPresented())
        loadBannerAd();
    // Cleared last, so a refresh requested during the steps above is turned away instead of
    // starting a second load.
    setIsCurrentlyRefreshing(false);
}

void Screen::trackPageViewWithSectionResponse(const std::shared_ptr<VZTSectionResponse>&)
{
    // The argument is ignored in favour of the selected section's feed, so whoever calls this,
    // nothing is reported until that section has loaded.
    if (const auto response = selectedSectionResponse())
        VZTBasicVideoIndexViewController::trackPageViewWithSectionResponse(response);
}

// Renderers

void Screen::regenerateChannelViewRenderers()
{
    VZTRendererList renderers;
    switch (Section(m_selectedSectionIndex)) {
    case Section::Featured: renderers = regenerateChannelViewRenderersForFeatured(); break;
    case Section::Sections: renderers = regenerateChannelViewRenderersForSections(); break;
    case Section::Shows: renderers = regenerateChannelViewRenderersForShows(); break;
    }
    // Both lists get the same renderers. The move has to come second, as it may leave the local
    // list empty.
    setChannelRenderers(renderers);
    setActiveChannelRenderers(std::move(renderers));
    if (!m_showFeaturedOnly)
        fillSectionSwitcher();
    pullToRefreshControl()->endRefreshing();
    collectionView()->reloadData();
}

VZTRendererList Screen::regenerateChannelViewRenderersForFeatured()
{
    const auto response = m_featuredSection;
    // Featured uses the first channel of its feed only. Without a feed or a channel the list is
    // built empty, so the screen still has one renderer.
    const auto channel = response && !response->channels().empty() ? response->channels().front() : nullptr;
    const auto list = make<VZTVideoIndexViewRenderer>(channel ? channel->items() : VZTItemList{}, collectionView());
    list->setChannelTitle(channel ? channel->title() : QString());
    list->setChannelIdentifier(VZTBaseChannelViewRenderer::identifierOfChannel(channel.get()));
    list->setDisableHeaderLink(m_showFeaturedOnly);

    VZTRendererList renderers;
    const auto hero = list->heroItem();
    // The first item leads as a large picture only if it has a video; otherwise it stays in the
    // list. A channel on a screen of its own gets no large picture and shows its title as a header
    // instead.
    if (firstVideoOf(hero) && !m_showFeaturedOnly)
        renderers.push_back(heroRenderer(list->removeHeroItem(), 0));
    // The list is section 1 below a large picture and section 0 without one. This number comes
    // back with a tap and has to match the renderer's place in the active list.
    list->setSectionIndex(int(renderers.size()));
    list->setShowAllVideos(true);
    list->setShowHeader(m_showFeaturedOnly);
    adoptRenderer(*list);
    renderers.push_back(list);
    return renderers;
}

VZTRendererList Screen::regenerateChannelViewRenderersForSections()
{
    return regeneretateChannelViewRenderersForSectionResponse(m_sectionsSection);
}

VZTRendererList Screen::regenerateChannelViewRenderersForShows()
{
    return regeneretateChannelViewRenderersForSectionResponse(m_showsSection);
}

VZTRendererList Screen::regeneretateChannelViewRenderersForSectionResponse(
    const std::shared_ptr<VZTSectionResponse>& response)
{
    VZTRendererList renderers;
    if (!response)
        return renderers;
    for (const auto& channel : response->channels()) {
        if (!channel->allItemsAreVideos())
            continue;
        const auto renderer = make<VZTVideoIndexViewRenderer>(channel->items(), collectionView());
        renderer->setChannelTitle(channel->title());
        renderer->setChannelIdentifier(VZTBaseChannelViewRenderer::identifierOfChannel(channel.get()));
        // Counts the renderers made so far, not the channels, so skipped channels leave no gaps.
        // If the second of three channels holds something other than videos, the first and third
        // become sections 0 and 1.
        renderer->setSectionIndex(int(renderers.size()));
        renderer->setShowAllVideos(false);
        renderer->setShowHeader(true);
        adoptRenderer(*renderer);
        renderer->setChannelAssistantDelegate(weak(this));
        renderers.push_back(renderer);
    }
    return renderers;
}

// The strip

void Screen::fillSectionSwitcher()
{
    reCreateSectionSwitcher();
    for (const QString& title : sectionTitles())
        sectionSwitcher()->addSectionWithTitle(title);
    resizeContainerScrollView();
    // Selecting the current index again can't start a reload, as sectionViewDidChangeToSection
    // returns when the index is unchanged.
    sectionSwitcher()->setSection(m_selectedSectionIndex, true);
    sectionSwitcherFilled();
}

void Screen::resizeContainerScrollView()
{
    const auto strip = selectorScrollViewContainer();
    const auto& buttons = sectionSwitcher();
    strip->setFrame({0, navigationBarHeight(), view()->width(), stripHeight()});
    // Centres the buttons: a view 390 wide puts them at x = (390 - 210) / 2 = 90.
    buttons->setFrame({(view()->width() - kButtonsWidth) / 2, kButtonsTop, kButtonsWidth, kButtonsHeight});
    strip->scrollView()->setContentSize({kButtonsWidth + 2 * kMargin, kStripHeight});
    // The list starts below both bars. For a channel alone stripHeight() is 0, so only the
    // navigation bar is left clear.
    collectionView()->setContentInset({.top = navigationBarHeight() + stripHeight()});
}

void Screen::sectionViewDidChangeToSection(KPSectionView&, int index)
{
    // The lookup gives an empty title for an index out of range, so such an index is dropped
    // before it can be stored and cast to Section.
    if (index == m_selectedSectionIndex || !sectionTitles().value(index, {}).size())
        return;
    setShouldSendAnalytics(true);
    m_selectedSectionIndex = index;
    if (selectedSectionResponse()) {
        trackPageViewWithSectionResponse(selectedSectionResponse());
        regenerateChannelViewRenderers();
    } else {
        // Must be set before refresh, whose answer looks at it. If another section is still
        // loading, refresh returns at once and that load's answer asks again for this one.
        m_pendingPageViewTracking = true;
        refresh();
    }
}

// Opening a channel

void Screen::showSection(const QString& title)
{
    const auto response = selectedSectionResponse();
    const auto page = videoPageItem();
    const auto navigation = navigationController();
    if (!response || !page)
        return;
    // The first linked channel with this title wins, so of two that share a title the second can't
    // be opened from here. Channels without a link are passed over even when their title matches.
    for (const auto& channel : response->channels()) {
        const auto linked = std::dynamic_pointer_cast<VZTLinkedChannel>(channel);
        if (!linked || linked->title() != title)
            continue;
        // The screen's own page keeps loading its Featured feed.
        const auto channelPage = copyOf(*page);
        // A new screen starts on Featured, so replacing this one address is enough to make it load
        // the channel.
        channelPage->setFeatureURL(linked->feedLink());
        const auto screen = make<VZTVideoIndexViewController>(channelPage);
        screen->setShowFeaturedOnly(true);
        screen->setTitle(title);
        if (navigation)
            navigation->pushViewController(screen, true);
        return;
    }
}

// Playing

void Screen::playVideo(const std::shared_ptr<VZTVideo>&, int section, int index)
{
    setUsePlayerForLiveVideo(false);
    startPlayingVideosFromSection(section, index);
}

void Screen::showItem(const std::shared_ptr<VZTItemModel>&, int section, int index)
{
    startPlayingVideosFromSection(section, index);
}

void Screen::showItemWithContext(
    const std::shared_ptr<VZTItemModel>&, int section, int index, const std::shared_ptr<VZTGeneralAnalyticsContext>&)
{
    startPlayingVideosFromSection(section, index);
}

void Screen::startPlayingVideosFromSection(int section, int index)
{
    if (liveTray().isTrayOpen())
        liveTray().closeTray(false);
    VZTVideoList videos;
    // Runs until a section has no renderer. With a large picture in section 0 and five videos in
    // section 1, a tap on the picture queues all 6, while a tap at index 2 of section 1 queues the
    // last 3.
    for (int s = section; const auto renderer = activeRendererForSection(s); ++s) {
        if (dynamic_cast<VZTImageCarouselViewRenderer*>(renderer.get())) {
            if (const auto video = firstVideoOf(renderer->items().empty() ? nullptr : renderer->items().front()))
                videos.push_back(video);
            continue;
        }
        // Every item counts, also those beyond the rows shown.
        const VZTItemList& items = renderer->items();
        // The index applies to the tapped section only; later sections are taken from their first
        // item. It is a position among the items, without the header row.
        for (int i = s == section ? std::max(index, 0) : 0; i < int(items.size()); ++i) {
            if (items[i]->isVideo() && firstVideoOf(items[i]))
                videos.push_back(firstVideoOf(items[i]));
        }
    }
    if (videos.empty())
        return;
    setAutoPlayVideo(true);
    playVideos(videos);
}

// Insets

ui::EdgeInsets Screen::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    // Tested before the first section, so a lone section gets the last one's insets: 10 above and
    // 20 below.
    const bool isLast = section + 1 == int(activeChannelRenderers().size());
    if (isLast)
        return {.top = kMargin, .bottom = 2 * kMargin};
    if (section == 0) {
        // With an inline ad on Sections or Shows, the first section gets 20 below instead of 10.
        const bool adBelow = isShowingInlineAd() && m_selectedSectionIndex != int(Section::Featured);
        return {.top = kMargin, .bottom = adBelow ? 2 * kMargin : kMargin};
    }
    return {.top = kMargin, .left = kMargin, .bottom = kMargin, .right = kMargin};
}

} // namespace vzt
