/*
 * Shows local stations as a list with a strip of city buttons, and plays their videos in sequence.
 * A refresh loads the feed and builds a renderer for each station; when all of them have fetched,
 * the strip is rebuilt and the saved city is chosen again. The full set of station renderers is
 * kept apart from the active ones, which are what the list draws: either all stations or a copy of
 * one, perhaps under a hero. City index 0 stands for all cities, and index n for station n - 1.
 */
#include "features/video_index/VZTLocalVideoViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/video_index/VZTLocalVideoViewRenderer.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "platform/ui/controllers/NavigationController.h"

namespace vzt {
namespace {

using Screen = VZTLocalVideoViewController;

constexpr qreal kMargin = 10;
/// Room at the end of the list for the controls of an open player.
constexpr qreal kBottomWithPlayer = 50;
constexpr qreal kStripScrollMargin = 10;

} // namespace

QString Screen::getSectionUrl()
{
    return pageItem()->nakedUrl();
}

std::shared_ptr<VZTLocalVideoViewRenderer> Screen::stationRenderer(int index) const
{
    // Null outside the range lets loops over stations stop at the end, and makes the index -1 that
    // "All Cities" gives harmless.
    const auto& renderers = channelRenderers();
    const bool exists = index >= 0 && index < int(renderers.size());
    return exists ? std::dynamic_pointer_cast<VZTLocalVideoViewRenderer>(renderers[index]) : nullptr;
}

// Loading

void Screen::refresh()
{
    // An open player holds off the refresh, so the list that it plays from isn't replaced.
    if (getSectionUrl().isEmpty() || isPlayerVisible())
        return pullToRefreshControl()->endRefreshing();
    if (isCurrentlyRefreshing())
        return;
    // Stays set until the feed has been processed, or until `allStationsLoaded` runs for a single
    // city. City 3 reloads station 2 of the full set, whose completion block is still in place,
    // unlike that of the copy on screen.
    setIsCurrentlyRefreshing(true);

    // A city reloads its own station; the list is rebuilt once that has answered.
    if (const auto station = m_selectedCityIndex > 0 ? stationRenderer(m_selectedCityIndex - 1) : nullptr)
        return station->refreshChannel();
    VZTDataProvider::defaultProvider().remoteLocalNewsAtUrl(
        getSectionUrl(), [screen = weak(this)](const VZTDataProviderResponse& response) {
            if (const auto self = screen.lock())
                self->processDataProviderResponse(response);
        });
}

void Screen::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    if (response.hasError())
        return endRefreshWithError(response);
    // An answer without a feed is one without stations.
    const auto stations = response.dataObjectAs<VZTLocalVideoChannel>();
    // An empty channel in place of null lets the code below ask for its items without a check.
    m_localVideoChannel = stations ? stations : make<VZTLocalVideoChannel>();
    setLastRefreshTime(clock::now());
    regenerateChannelViewRenderers();
    setShowingInlineAd(false);
    collectionView()->reloadData();
    updateScrollViewInsets();
    // Without stations no station answers, so nothing else would end the refresh.
    if (m_localVideoChannel->items().empty())
        pullToRefreshControl()->endRefreshing();
    // The flag drops once the feed is in place, while the refresh control goes on until
    // `allStationsLoaded` ends it.
    setIsCurrentlyRefreshing(false);
}

void Screen::regenerateChannelViewRenderers()
{
    VZTRendererList renderers;
    if (!m_localVideoChannel)
        m_localVideoChannel = make<VZTLocalVideoChannel>();
    for (const auto& station : m_localVideoChannel->items()) {
        const auto renderer = VZTLocalVideoViewRenderer::localVideoRenderForLocalItem(station, collectionView());
        // The size before the push is the station's place in the full list: 0, 1, 2 and so on.
        renderer->setSectionIndex(int(renderers.size()));
        adoptRenderer(*renderer);
        renderer->setShowHeader(true);
        renderer->setRendererFetchedCompletionBlock(
            guarded(this, [this](VZTLocalVideoViewRenderer&) { allStationsLoaded(); }));
        renderers.push_back(renderer);
    }
    // A feed without stations leaves the last ones on screen.
    if (!renderers.empty())
        setChannelRenderers(std::move(renderers));
    // The active renderers are a separate list, so they have to be set again from the new
    // stations.
    updateListView();
}

void Screen::allStationsLoaded()
{
    // Runs at each station's completion and goes on only when none is outstanding. A station whose
    // fetch failed counts as fetched, so it doesn't hold up the others.
    for (const auto& renderer : channelRenderers()) {
        const auto* station = dynamic_cast<VZTLocalVideoViewRenderer*>(renderer.get());
        if (station && !station->channelHasBeenFetched())
            return;
    }
    // Buttons are appended, so filling the old strip again would double them.
    reCreateSectionSwitcher();
    const auto& buttons = sectionSwitcher();
    buttons->addSectionWithTitle(kAllCities);
    for (int index = 0; const auto station = stationRenderer(index); ++index)
        buttons->addSectionWithTitle(station->localVideoItem()->city());
    resizeContainerScrollView();
    // The saved city is looked up by button title, so the buttons must be there first.
    selectFavoriteLocalStationName();
    sectionSwitcherFilled();

    // The button before the chosen one shows too, so that the reader sees there is more.
    selectorScrollViewContainer()->layoutIfNeeded();
    // With city 3 chosen, the strip scrolls to button 2.
    if (m_selectedCityIndex > 0)
        scrollStripToButton(m_selectedCityIndex - 1, -kStripScrollMargin, false);
    else
        selectorScrollViewContainer()->scrollView()->setContentOffset({0, 0}, false);

    // Comes after the choice, because the strip's selected index decides which renderers become
    // active.
    updateListView();
    pullToRefreshControl()->endRefreshing();
    setIsCurrentlyRefreshing(false);
    updateScrollViewInsets();
    // The fades then settle for where the strip rests.
    const auto& strip = selectorScrollViewContainer();
    strip->enableGradientEdges(true);
    strip->scrollViewDidScroll(*strip->scrollView());
}

void Screen::selectFavoriteLocalStationName()
{
    const int found = sectionSwitcher()->indexOfSectionWithTitle(VZTAppSettings::nameOfFavoriteLocalStation());
    // A saved city that is no longer in the strip falls back to "All Cities". The index is stored
    // before the strip moves, so a change reported for it would match and be ignored by
    // `sectionViewDidChangeToSection`.
    m_selectedCityIndex = found == KPSectionView::kNotFound ? 0 : found;
    sectionSwitcher()->setSection(m_selectedCityIndex, true);
}

// The list

void Screen::updateListView()
{
    // Until the stations have loaded the strip has no buttons, and all stations show.
    const bool allCities = sectionSwitcher()->sectionButtons().empty() || sectionSwitcher()->selectedIndex() == 0;
    setActiveChannelRenderers(allCities ? channelRenderers() : buildChannelRenderersForSelectedCity());
    collectionView()->reloadData();
}

VZTRendererList Screen::buildChannelRenderersForSelectedCity()
{
    const auto selected = stationRenderer(sectionSwitcher()->selectedIndex() - 1);
    if (!selected)
        return {};
    // The changes below are made to a copy, so the station keeps its header, its hero item and its
    // row limit for "All Cities".
    const auto city = selected->copy();

    VZTRendererList renderers;
    const auto first = city->heroItem();
    // A missing thumbnail height counts as 0 and gives no hero. Removing the item from the copy
    // keeps it from showing again among the rows.
    if (first && first->thumbnailHeight().value_or(0) >= kHeroThumbnailHeight)
        renderers.push_back(heroRenderer(VZTItemModel::videoItemForVideo(city->removeHeroItem()), 0));
    // The city's rows are section 1 below a hero, else section 0.
    city->setSectionIndex(int(renderers.size()));
    city->setShowAllVideos(true);
    city->setShowHeader(false);
    // Without a block, the copy can't set off `allStationsLoaded`.
    city->setRendererFetchedCompletionBlock({});
    renderers.push_back(city);
    return renderers;
}

void Screen::sectionViewDidChangeToSection(KPSectionView& view, int index)
{
    if (index == m_selectedCityIndex)
        return;
    if (const auto button = view.sectionAtIndex(index))
        VZTAppSettings::setNameOfFavoriteLocalStation(button->title());
    // Must be set before the list reloads, as the section insets depend on it.
    m_selectedCityIndex = index;
    updateListView();
    scrollStripToButton(index, kStripScrollMargin, true);
}

ui::EdgeInsets Screen::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    // Tested first, so a lone section gets the end-of-list inset: 20 points at the bottom, or 50
    // with a player open.
    const bool isLast = section + 1 == int(activeChannelRenderers().size());
    if (isLast)
        return {.top = kMargin, .bottom = isPlayerExpanded() ? kBottomWithPlayer : 2 * kMargin};
    // In a city's list this is the hero, which leaves no gap of its own above the city's rows.
    if (section == 0)
        return {.top = kMargin, .bottom = m_selectedCityIndex == 0 ? kMargin : 0};
    const auto* renderer = dynamic_cast<VZTBasicVideoIndexViewRenderer*>(activeRendererForSection(section).get());
    return renderer ? renderer->insetForSectionAtIndex(section) : ui::EdgeInsets{};
}

void Screen::viewDidAppear(bool animated)
{
    VZTBasicVideoIndexViewController::viewDidAppear(animated);
    const auto navigation = navigationController();
    if (navigation && navigation->isNavigationBarHidden()) {
        setNavBarHidden(true);
        showNavigationBarHidden(false);
    } else {
        updateScrollViewInsets();
    }
}

// Playing

void Screen::showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index)
{
    showItemWithContext(item, section, index, nullptr);
}

void Screen::showItemWithContext(
    const std::shared_ptr<VZTItemModel>&, int section, int index, const std::shared_ptr<VZTGeneralAnalyticsContext>&)
{
    // The item to play is taken from the section's renderer, not from the argument.
    const auto hero = activeRendererForSection(section);
    const auto item = hero && !hero->items().empty() ? hero->items().front() : nullptr;
    setAutoPlayVideo(true);
    playVideo(item && !item->videos().empty() ? item->videos().front() : nullptr, section, index);
}

void Screen::playVideo(const std::shared_ptr<VZTVideo>&, int section, int index)
{
    // Section and index alone decide what plays; the video passed in isn't used.
    setUsePlayerForLiveVideo(false);
    setAutoPlayVideo(true);
    startPlayingVideosFromSection(section, index);
}

void Screen::startPlayingVideosFromSection(int section, int index)
{
    // The queue runs from the chosen row through all later sections. Under "All Cities", with
    // three stations of five videos, index 1 in section 1 queues that video and then the first two
    // of section 2, three in all.
    VZTVideoList videos;
    for (int s = section; const auto renderer = activeRendererForSection(s); ++s) {
        if (dynamic_cast<VZTImageCarouselViewRenderer*>(renderer.get())) {
            // A hero adds its one video whatever the index, and the city's own videos follow it.
            const auto item = renderer->items().empty() ? nullptr : renderer->items().front();
            if (item && !item->videos().empty())
                videos.push_back(item->videos().front());
            continue;
        }
        const auto* station = dynamic_cast<VZTLocalVideoViewRenderer*>(renderer.get());
        if (!station)
            continue;
        // Under "All Cities" a station offers the videos that its rows show.
        const auto stationVideos = station->allVideos();
        const int count = int(stationVideos.size());
        const int limit
            = m_selectedCityIndex > 0 ? count : std::min(count, VZTLocalVideoViewRenderer::kMostRowsInGroup);
        // The index applies to the starting section alone; later ones begin at their first video.
        for (int i = s == section ? std::max(index, 0) : 0; i < limit; ++i) {
            stationVideos[i]->setIsLocalVideo(true);
            videos.push_back(stationVideos[i]);
        }
    }
    // With nothing to play, the player is left as it is.
    if (!videos.empty())
        playVideos(videos);
}

} // namespace vzt
