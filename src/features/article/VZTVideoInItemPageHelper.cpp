/*
 * Opens, places and closes the player at the top of a page, and carries messages between the
 * player and the screen. It doesn't hold the player but looks it up through the screen each time.
 * A view height of 0 marks a player that hasn't been shown yet, and the setup steps rely on that
 * to show it once. Screen and delegate are held weakly, and once the screen is gone the calls end
 * early or return an empty answer.
 */
#include "features/article/VZTVideoInItemPageHelper.h"

#include "features/article/cells/VZTArticleDetailTitleCell.h"
#include "features/video/VZTVideoView.h"
#include "features/video/variants/VZTVideoStoryVideoController.h"
#include "kit/screens/VZTViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"

namespace vzt {

namespace {

constexpr Seconds kAutoplayDelay = 500ms;
constexpr Seconds kHeaderDelay = 1s;
constexpr Seconds kHeaderFadeDuration = 300ms;

// With the bar hidden the player starts at 0, otherwise right below the bar. A screen without a
// navigation controller counts as having its bar visible.
QPointF originUnderBar(const VZTViewController& screen)
{
    const auto navigation = screen.navigationController();
    return {0, navigation && navigation->isNavigationBarHidden() ? 0 : screen.navigationBarHeight()};
}

} // namespace

std::shared_ptr<VZTVideoController> VZTVideoInItemPageHelper::currentPlayer() const
{
    const auto screen = m_viewController.lock();
    return screen ? screen->currentPlayer<VZTVideoController>() : nullptr;
}

std::shared_ptr<VZTVideoController> VZTVideoInItemPageHelper::makePlayer(const VZTVideoList& videos) const
{
    if (m_isInherentlyVideo)
        return make<VZTVideoStoryVideoController>(videos, m_sectionId);
    return make<VZTVideoController>(videos, m_sectionId);
}

// May be called again with the same videos: an existing player is kept, and setupVideoExperience
// leaves one that is already shown alone.
void VZTVideoInItemPageHelper::setupCurrentPlayerWithVideos(const VZTVideoList& videos)
{
    const auto screen = m_viewController.lock();
    if (screen && !videos.empty() && !screen->currentPlayer()) {
        const auto player = makePlayer(videos);
        screen->setCurrentPlayer(player);
        player->setDelegate(weak(this));
        player->setAutoPlay(true);
        // The height must be 0 here, because setupVideoExperience takes any other height to mean
        // that the header is already on the page.
        player->view()->setFrame({0, 0, screen->view()->width(), 0});
    }
    setupVideoExperience();
}

void VZTVideoInItemPageHelper::setupVideoExperience()
{
    const auto player = currentPlayer();
    if (!player || player->view()->height() != 0)
        return;

    if (!m_isInherentlyVideo) {
        // A page that appears twice within the delay must not fold a player that has opened meanwhile.
        return after(kHeaderDelay, guarded(this, [this] {
            if (const auto waiting = currentPlayer(); waiting && waiting->view()->height() == 0)
                showVideoHeaderView();
        }));
    }
    // The header has to be on the page, with its frame set, before it expands. The drawer waits
    // until the current call has finished, and its call is bound to the player's lifetime rather
    // than the helper's.
    showVideoHeaderView();
    player->expand(false);
    after(0s, guarded(player.get(), [opening = player.get()] { opening->openDrawer(); }));
}

void VZTVideoInItemPageHelper::showVideoHeaderView()
{
    const auto player = currentPlayer();
    if (!player)
        return;

    // Needs no check of its own: currentPlayer found a player through this same screen a moment
    // ago. The delegate is the same object, so it is there too.
    const auto screen = m_viewController.lock();
    ui::View* const page = screen->view().get();
    page->addSubview(player->view());
    // Touches are off while the header fades in, and the completion turns them on again. Any new
    // way out of this method after this line must do so as well, or the page stays dead to touch.
    page->setUserInteractionEnabled(false);
    player->view()->setAlpha(0);
    ui::animate(
        {.duration = kHeaderFadeDuration, .allowUserInteraction = true},
        [&] {
            // The frame grows from height 0 to the header's own size within the animation. The
            // owner is told inside the same block, so changes it makes in answer can animate
            // along.
            player->view()->setFrame({originUnderBar(*screen), player->intrinsicSize()});
            player->view()->setAlpha(1);
            m_delegate.lock()->playerFrameMayHaveChanged();
        },
        guarded(page, [page](bool) { page->setUserInteractionEnabled(true); }));
}

void VZTVideoInItemPageHelper::startPlayingVideo()
{
    after(kAutoplayDelay, guarded(this, [this] {
        // The reader may have swiped on by now, and nothing would ever stop a video on a page that has left.
        if (const auto screen = m_viewController.lock(); screen && screen->view()->window())
            playVideo();
    }));
}

void VZTVideoInItemPageHelper::playVideo()
{
    if (const auto player = currentPlayer())
        player->startPlayingVideoAtIndex(VZTVideoStoryVideoController::kMainVideoIndex);
}

void VZTVideoInItemPageHelper::closeVideo()
{
    if (const auto player = currentPlayer())
        player->closeVideo();
}

// The owner calls this when its bar changes height. It is told in return even if no player had to
// move, because its insets depend on the bar as well.
void VZTVideoInItemPageHelper::updatePlayerForNavBarHeightChange()
{
    const auto screen = m_viewController.lock();
    if (!screen)
        return;
    if (screen->isInviewVideoAndNotInlined())
        screen->currentPlayer()->playerView()->setOrigin(originUnderBar(*screen));
    m_delegate.lock()->playerFrameMayHaveChanged();
}

void VZTVideoInItemPageHelper::cleanUpForDealloc()
{
    // The player can be reached only through the screen, so it must be detached before the screen
    // is forgotten.
    if (const auto player = currentPlayer())
        player->setDelegate({});
    m_viewController.reset();
    m_delegate.reset();
}

qreal VZTVideoInItemPageHelper::heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video)
{
    const auto screen = m_viewController.lock();
    if (!screen)
        return 0;
    const auto item = m_delegate.lock()->fallbackItemModelForPopulatingAnnotationView();
    // The width loses its fraction here: 375.5 is measured as 375.
    return VZTArticleDetailTitleCell::sizeForWidth(unsigned(screen->view()->width()), item.get(), video.get()).height();
}

std::shared_ptr<ui::View> VZTVideoInItemPageHelper::viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video)
{
    const auto screen = m_viewController.lock();
    if (!screen)
        return nullptr;
    const auto item = m_delegate.lock()->fallbackItemModelForPopulatingAnnotationView();
    const auto title = make<VZTArticleDetailTitleCell>();
    // Uses the same height that heightForAnnotationOfVideo reports, so the title fills exactly the
    // room measured for it.
    title->setFrame({0, 0, screen->view()->width(), heightForAnnotationOfVideo(video)});
    title->configureLogoDateViewForArticle(item.get(), video.get());
    return title;
}

// A video-first page keeps its bar while the player expands, so the video needs room for it.
// Elsewhere videoHeaderWillExpand hides the bar and no room is needed.
qreal VZTVideoInItemPageHelper::heightForTopSpaceAboveVideo()
{
    const auto screen = m_viewController.lock();
    return screen && m_isInherentlyVideo ? screen->navigationBarHeight() : 0;
}

void VZTVideoInItemPageHelper::videoHeaderWillExpand(InlinePlayer& player)
{
    const auto screen = m_viewController.lock();
    if (!screen)
        return;
    // Requested ahead of the expansion, because the article screen ignores such requests while its
    // player is expanded or playing.
    screen->showNavigationBarHidden(!m_isInherentlyVideo);
    screen->setPlayerVisible(true);
    // The live flag is read when the player opens and cleared when it collapses, so it must be set
    // afresh for each live opening.
    player.setCurrentlyUsedForLiveContent(screen->usePlayerForLiveVideo());
}

void VZTVideoInItemPageHelper::videoHeaderDidExpand(InlinePlayer&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->playerFrameMayHaveChanged();
}

void VZTVideoInItemPageHelper::videoHeaderWillCollapse(InlinePlayer& player)
{
    const auto screen = m_viewController.lock();
    if (!screen)
        return;
    const auto delegate = m_delegate.lock();
    // While the page still has a video, the player's view stays as a header to open again. With no
    // video left it is taken off the page.
    if (!delegate->isThereAnyVideo())
        player.playerView()->removeFromSuperview();
    screen->setPlayerVisible(false);
    screen->setUsePlayerForLiveVideo(false);
    // Undoes startedPlayingVideo and followVideo, which made the bar's buttons stand for one
    // video.
    delegate->setupNavigationBarHelperForDefaultContent();
}

void VZTVideoInItemPageHelper::videoHeaderDidCollapse(InlinePlayer&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->videoHeaderDidCollapse();
}

void VZTVideoInItemPageHelper::shareVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto screen = m_viewController.lock())
        screen->shareVideo(video);
}

void VZTVideoInItemPageHelper::followVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto screen = m_viewController.lock()) {
        screen->followVideo(video);
        // Follows the change rather than preceding it, so that the buttons are built on the new
        // state.
        m_delegate.lock()->setupNavigationBarHelperForVideo(video);
    }
}

bool VZTVideoInItemPageHelper::videoIsFollowed(const std::shared_ptr<VZTVideo>& video)
{
    const auto screen = m_viewController.lock();
    return screen && screen->videoIsFollowed(video);
}

// Called for each video that starts, so the buttons follow the player from one video to the next.
void VZTVideoInItemPageHelper::startedPlayingVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (const auto delegate = m_delegate.lock())
        delegate->setupNavigationBarHelperForVideo(video);
}

} // namespace vzt
