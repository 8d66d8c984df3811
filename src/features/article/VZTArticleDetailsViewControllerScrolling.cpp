// How the navigation bar, the player, the banner and the insets follow one another.

#include "features/article/VZTArticleDetailsViewController.h"

#include "features/video/VZTVideoController.h"
#include "features/video/VZTVideoView.h"
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"
#include "kit/widgets/LiveTray.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/CollectionView.h"

namespace vzt {

namespace {

// This near the end of the content the bar comes back. The wider margin holds only for the page on the screen.
constexpr qreal kEndMargin = 20;
constexpr qreal kWideEndMargin = 50;

// Samples lie more than this far apart, so the limits below amount to speeds: 5 points is at most
// about 50 points a second, 100 points about 1000.
constexpr Seconds kSampleInterval = 100ms;
// In points from one sample to the next.
constexpr qreal kTravelThatHidesBar = 5;
constexpr qreal kTravelThatShowsBar = 100;

/// A page that is pulled down this far springs back when its insets change.
constexpr qreal kSpringBackOffset = -118;

} // namespace

// Sets the top inset to whatever covers the list. With a bar of 64 and no player in view it is 64.
// A minimised player of 60 sits under the bar and makes it 124. An expanded player counts without
// the bar, so 211 of video and 44 of drawer header make 255.
void VZTArticleDetailsViewController::updateScrollViewInset()
{
    if (!m_collectionView)
        return;
    // Changing insets or offset can itself report a scroll. The flag makes scrollViewDidScroll
    // drop the next callback, so that this shift isn't taken for the reader's movement.
    m_ignoreScrolling = true;

    const auto player = currentPlayer<VZTVideoController>();
    const bool isMinimized = player && player->headerIsMinimized();
    const qreal bar = navigationBarHeight();
    int top = int(bar);
    if (player && isInviewVideoAndNotInlined()) {
        if (isMinimized)
            top += int(player->intrinsicSize().height());
        else
            top = int(player->playingSize().height()) + int(player->drawerHeaderSize().height());
    }
    m_collectionView->setContentInset({.top = qreal(top), .bottom = m_bannerContainerView->height()});
    m_collectionView->setScrollIndicatorInsets({.top = qreal(top)});

    const auto navigation = navigationController();
    const bool isBarAway = navigation && navigation->isNavigationBarHidden() && m_isViewCurrentlyAppeared;
    const qreal offset = m_collectionView->contentOffset().y();
    // A list resting at its top moves along with the new inset, while a reader further down keeps
    // their place. With the bar away a minimised player sits at the screen's top, so for a bar of
    // 64 and a player of 60 the offset becomes -60 rather than -124.
    if (offset <= 0 && (isMinimized || offset <= kSpringBackOffset))
        m_collectionView->setContentOffset({0, (isBarAway && isMinimized ? bar : 0) - top}, true);
}

void VZTArticleDetailsViewController::scrollViewDidScroll(ui::ScrollView& list)
{
    if (std::exchange(m_ignoreScrolling, false))
        return;

    const qreal offset = list.contentOffset().y();
    // What is left below the visible part. Content of 2000 on a screen of 667 with a status bar of
    // 20, scrolled to 1310, leaves 43: within the wide margin, so the bar returns and speed no
    // longer moves it.
    const qreal remaining = list.contentSize().height() - (ui::screen::height() - statusBarHeight()) - offset;
    const bool isNearEnd = remaining <= (m_isViewCurrentlyAppeared ? kWideEndMargin : kEndMargin);
    if (isNearEnd && navBarHidden())
        showNavBar();
    if (!m_isViewCurrentlyAppeared || remaining <= kEndMargin)
        return;

    const qreal previous = std::exchange(m_samples.lastOffset, offset);
    if (!isNearEnd)
        moveBarForScrollSpeed(offset, offset >= previous);
}

// Takes the direction from the last two callbacks but the distance from the last two samples.
// Going down from 400 to 406 hides the bar, going up from 400 to 290 shows it, and slower movement
// leaves it alone.
void VZTArticleDetailsViewController::moveBarForScrollSpeed(qreal offset, bool isMovingDown)
{
    const Seconds now = clock::uptime();
    if (m_samples.lastOffsetCapture && now - *m_samples.lastOffsetCapture <= kSampleInterval)
        return;
    m_samples.lastOffsetCapture = now;

    const qreal travel = std::abs(offset - std::exchange(m_samples.lastIntervalOffset, offset));
    if (isMovingDown && offset > 0) {
        // Movement down that is still at or above the top, such as a spring back from -200 to -60,
        // takes the other branch and can show the bar but not hide it.
        if (travel > kTravelThatHidesBar)
            hideNavBar();
    } else if (travel > kTravelThatShowsBar || (offset < 0 && offset < m_samples.lastHeightOffset)) {
        showNavBar();
    }
    m_samples.lastHeightOffset = offset;
}

// Moves bar, player and banner together. An expanded or playing player blocks the whole change, so
// the three can't get out of step.
void VZTArticleDetailsViewController::showNavigationBarHidden(bool hidden)
{
    const auto player = currentPlayer<VZTVideoController>();
    if (player && ((player->view()->superview() && !player->headerIsMinimized()) || player->isCurrentlyPlayingVideo()))
        return;

    if (const auto navigation = navigationController())
        navigation->setNavigationBarHidden(hidden, true);
    setNavBarHidden(hidden);
    if (player) {
        // The player moves for as long as the bar does, which keeps its top edge against the bar's
        // lower edge.
        ui::animate({.duration = ui::kNavigationBarHideShowDuration, .allowUserInteraction = true}, [&] {
            player->view()->setOrigin({0, hidden ? 0 : navigationBarHeight()});
        });
    }
    if (hidden)
        hideBannerAd(true);
    else
        showBannerAd(true);
}

void VZTArticleDetailsViewController::navigationBarDidChangeHeight(VZTNavigationBar&)
{
    m_videoHelper->updatePlayerForNavBarHeightChange();
}

// The order matters: the insets are computed from the bar's state, and the offset from the new
// insets. With an inset of 64, a list at its top lands on -64.
void VZTArticleDetailsViewController::videoHeaderDidCollapse()
{
    showNavBar();
    updateScrollViewInset();
    if (m_collectionView->contentOffset().y() <= 0)
        m_collectionView->setContentOffset({0, -m_collectionView->contentInset().top}, false);
}

void VZTArticleDetailsViewController::embeddedVideoTapped()
{
    if (!m_collectionView->isScrolling() && liveTray().isTrayOpen())
        liveTray().closeTray(true);
}

void VZTArticleDetailsViewController::setupNavigationBarHelperForDefaultContent()
{
    m_navigationBarHelper->setItemModel(m_newsArticle);
    // A player that closes because its page has left must not take the buttons from the page that came.
    if (m_isViewCurrentlyAppeared)
        m_navigationBarHelper->setupRightHandButtons();
}

void VZTArticleDetailsViewController::setupNavigationBarHelperForVideo(const std::shared_ptr<VZTVideo>& video)
{
    // Without a video the bar keeps the buttons it has.
    if (!video)
        return;
    m_navigationBarHelper->setItemModel(VZTItemModel::videoItemForVideo(video));
    m_navigationBarHelper->setupRightHandButtons();
}

} // namespace vzt
