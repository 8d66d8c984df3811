/*
 * Builds the sections of the home page and ties the live blog, inline video and ads to its life
 * cycle. Regeneration makes a fresh renderer list with the live blog in front and then goes
 * through the channels, picking a renderer by kind; the layout methods later look at those
 * renderer types to choose insets and spacing. Polling starts when the view appears and stops when
 * it disappears or the app resigns active. Scrolling drives both the pausing of inline video and
 * the live blog's update.
 */
#include "features/home/top_stories/VZTTopNewsViewController.h"

#include "content/access/VZTPrefetchManager.h"
#include "content/config/VZTConfig.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "content/settings/VZTAppSettings.h"
#include "features/home/playlist/VZTWeekendPlaylistViewRenderer.h"
#include "features/sections/big_story/VZTBigStoryChannelViewRenderer.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "kit/links/Handoff.h"
#include "kit/screens/RadioControl.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/UserDefaults.h"

#include <numeric>

namespace vzt {
namespace {

using Screen = VZTTopNewsViewController;

} // namespace

void Screen::viewDidLoad()
{
    VZTHomeScreenViewController::viewDidLoad();
    addLiveBlogUpdatedButton();
    openRadioIfDue();
}

void Screen::openRadioIfDue()
{
    // The handoff flag takes precedence over a radio that is already playing. It is cleared after
    // use, so a later visit does not open the radio again.
    if (UserDefaults::standard().boolean(VZTHandoffKeyRadioOpenedFromHandoff)) {
        liveTray().openRadioInAudioMode();
        liveTray().changePersistentVideoToFinalState(LiveTray::State::Video, true);
        UserDefaults::standard().setValue(VZTHandoffKeyRadioOpenedFromHandoff, false);
    } else if (radioControl().isPlaying()) {
        liveTray().openPlayingRadioInExpandedVideoMode();
    }
}

void Screen::viewDidAppear(bool animated)
{
    VZTHomeScreenViewController::viewDidAppear(animated);
    // Asks at once on every appearance, and the answer starts the timer again after
    // viewDidDisappear has stopped it.
    refetchLiveBlog();
    m_willResignActive = notifications().observe(
        kApplicationWillResignActiveNotification, [this](auto&) { m_liveBlogPollingTimer.stop(); });
}

void Screen::viewDidDisappear(bool animated)
{
    VZTHomeScreenViewController::viewDidDisappear(animated);
    m_willResignActive.cancel();
    m_liveBlogPollingTimer.stop();
}

void Screen::navigationBarDidChangeHeight(VZTNavigationBar& bar)
{
    VZTHomeScreenViewController::navigationBarDidChangeHeight(bar);
    // The button hangs below the bar, so its position has to follow the bar's height.
    updateLiveBlogUpdatedButtonFrameAnimated(true);
}

QString Screen::getSectionUrl()
{
    // Only the two weekend mornings have addresses of their own; any other day part uses the
    // page's general one.
    switch (VZTAppSettings::currentDayPartAdjustedForSettingsPreferences()) {
    case VZTDaypartType::SaturdayMorningEdition: return pageItem()->saturdayMorningUrl();
    case VZTDaypartType::SundayMorningEdition: return pageItem()->sundayMorningUrl();
    default: return pageItem()->url();
    }
}

void Screen::refresh()
{
    refreshWithSubclassableRefreshFunctionality([this] { refetchLiveBlog(); });
}

void Screen::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    VZTHomeScreenViewController::processDataProviderResponse(response);
    // The section is read after the base has handled the response, and may still be null.
    if (theSection())
        VZTPrefetchManager::sharedInstance().prefetchImagesForChannels(theSection()->channels());
}

std::shared_ptr<VZTBaseChannelViewRenderer> Screen::makeRenderer(
    const std::shared_ptr<VZTChannel>& channel, bool& needsAdRow)
{
    // The first match wins, so the order of these checks decides for a channel that fits several
    // kinds.
    if (channel->channelIsWeekendPlaylist())
        return make<VZTWeekendPlaylistViewRenderer>(channel, collectionView());
    if (channel->channelIsTopCarousel())
        return make<VZTTopNewsCarouselViewRenderer>(channel, collectionView());
    if (channel->channelIsBigStory())
        return make<VZTBigStoryChannelViewRenderer>(channel, collectionView());

    // The first standard channel takes the ad row and clears the caller's flag. With a playlist
    // followed by two standard channels, the first of those gets true and the second false.
    const auto renderer = standardRenderer(channel, std::exchange(needsAdRow, false));
    renderer->setShowHeader(!channel->channelIsTopStories());
    return renderer;
}

void Screen::regenerateChannelViewRenderers()
{
    VZTRendererList renderers;
    // Comes before the channels, so that the live blog takes section 0 and the channels follow it.
    regenerateLiveBlogViewRendererForRenderers(renderers);

    const auto config = VZTConfig::current();
    bool needsAdRow = config && config->shouldDisplaySharethrough();
    if (theSection()) {
        for (const auto& channel : theSection()->channels())
            appendRenderer(renderers, makeRenderer(channel, needsAdRow));
    }
    // With nothing to show, the previous renderers stay in place instead of leaving an empty page.
    if (!renderers.empty())
        setChannelRenderers(std::move(renderers));
}

// Only the first renderer of a kind counts, so a second playlist gets false here and falls back to
// the ordinary insets and line spacing.
template <class Renderer>
bool Screen::isFirstSectionOf(int section) const
{
    const VZTRendererList& renderers = channelRenderers();
    const auto first = std::ranges::find_if(
        renderers, [](const auto& renderer) { return dynamic_cast<Renderer*>(renderer.get()) != nullptr; });
    return first != renderers.end() && first - renderers.begin() == section;
}

ui::EdgeInsets Screen::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    const bool isPlaylist = isFirstSectionOf<VZTWeekendPlaylistViewRenderer>(section);
    const bool endsFlush = isPlaylist || isFirstSectionOf<VZTLiveBlogViewRenderer>(section)
        || isFirstSectionOf<VZTTopNewsCarouselViewRenderer>(section) || isSectionABigStorySection(section);
    // The extra point on each side matches the 2 points that the playlist's renderer takes off the
    // row width.
    const qreal side = kSectionMargin + (isPlaylist ? 1 : 0);
    return {0, side, (endsFlush ? 0 : kSectionMargin) + extraBottomInsetForSection(section), side};
}

qreal Screen::collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int section)
{
    return isFirstSectionOf<VZTWeekendPlaylistViewRenderer>(section) ? kSPACE_BETWEEN_WEEKEND_PLAYLIST_WIDGETS : 0;
}

qreal Screen::collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int)
{
    // The playlist's renderer subtracts this same gap twice when it sizes its three columns, so
    // the two must stay equal or a row would no longer fit.
    return kSPACE_BETWEEN_WEEKEND_PLAYLIST_WIDGETS;
}

void Screen::reloadSharethroughAd()
{
    if (!shouldAttemptToShowSharethrough())
        return;
    loadNextSharethroughAd();

    // The first section keeps its place in the carousel.
    std::vector<int> sections(std::max(collectionView()->numberOfSections() - 1, 0));
    // Fills in the sections from 1 on: 4 sections give 1, 2 and 3. With one section or none the
    // list is empty and nothing is reloaded.
    std::iota(sections.begin(), sections.end(), 1);
    if (!sections.empty())
        collectionView()->reloadSections(sections);
}

void Screen::scrollViewDidScroll(ui::ScrollView& list)
{
    if (auto* rows = dynamic_cast<ui::CollectionView*>(&list))
        followInlineVideo(*rows);
    VZTHomeScreenViewController::scrollViewDidScroll(list);
    // Out of view, the update would only refresh the button, which the next step does anyway. That
    // step comes last because the update can change what counts as shown.
    if (isLiveBlogAreaOnScreen())
        updateUIForLiveBlog();
    updateLiveBlogUpdatedButtonFrameAnimated(true);
}

void Screen::finishedTransitioningToNextOrPreviousViewController()
{
    VZTHomeScreenViewController::finishedTransitioningToNextOrPreviousViewController();
    stopAndCollapseExpandedCell();
}

void Screen::followInlineVideo(ui::CollectionView& list)
{
    // Only visible cells are searched, so a known row that has scrolled away is not met and gets
    // paused below. A different row found playing inline takes its place as the known one.
    bool isInView = false;
    for (const auto& cell : list.visibleCells()) {
        const auto row = std::dynamic_pointer_cast<VZTVideoPlayerItemCell>(cell);
        if (!row)
            continue;
        if (row == m_playingVideo) {
            isInView = true;
        } else if (row->isInlineAndPlaying()) {
            m_playingVideo = row;
            isInView = true;
        }
    }
    // The row stays known after a pause; nothing here resumes it.
    if (!isInView && m_playingVideo)
        m_playingVideo->pauseVideoInBackground();
}

std::shared_ptr<ui::CollectionViewCell> Screen::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath indexPath)
{
    // Cells are reused, so the remembered one may be about to show another item. Forgetting it
    // keeps a later scroll from pausing the wrong row.
    m_playingVideo = nullptr;
    return VZTHomeScreenViewController::collectionViewCellForItemAtIndexPath(list, indexPath);
}

void Screen::stopAndCollapseExpandedCell()
{
    // The player is stopped while it can still be reached; after that both the row and the player
    // are forgotten.
    if (const auto player = currentPlayer())
        player->stopPlaying();
    m_playingVideo = nullptr;
    setCurrentPlayer(nullptr);
}

} // namespace vzt
