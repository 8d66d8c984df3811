/*
 * Stacks a story's player from top to bottom: the movie or its cover, the owner's annotation, the
 * drawer header and the table of other videos. The view starts hidden; expandDrawer shows it,
 * sizes it and puts up the cover. Removing the cover uncovers the movie, and close brings the
 * cover back. Header and table are placed from the heights of player and annotation, and the table
 * also from the view's own height, so resetAnnotationView has to follow a change of the frame.
 */
#include "features/video/variants/VZTVideoStoryVideoView.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTVideo.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/LiveTray.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kFooterHeight = 100;
constexpr qreal kPlayIconSide = 52;
constexpr qreal kPlayIconMargin = 14;
// The table begins this far above the header's lower edge.
constexpr qreal kTableOverlap = 2;
/// Without other videos, the drawer's header slides this far behind the annotation and the view is this much shorter.
constexpr qreal kHiddenHeaderRise = 25;
constexpr qreal kHiddenDrawerHeight = 150;

const QString kDrawerTitle = "Watch next";

} // namespace

void VZTVideoStoryVideoView::didInitialize()
{
    setHidden(true);
    setDrawerFooterHeight(kFooterHeight);
    drawerHeaderView()->setImage(ui::Image::named("watchmoreBackground_vidonly"));
    m_expandButton->removeFromSuperview();
    makeCover();
}

// Builds the cover without adding it to the view. showCover adds it and removeThumbnail takes it
// off, and m_coverView keeps it alive in between.
void VZTVideoStoryVideoView::makeCover()
{
    // Rounded up so that a fractional player height leaves no gap at the lower edge: a player
    // 210.9 high gets a cover of 211.
    m_coverView = make<ui::ImageView>(QRectF(0, 0, ui::screen::width(), std::ceil(videoPlayerHeight())));
    m_coverView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_coverView->setClipsToBounds(true);
    m_coverView->setUserInteractionEnabled(true);
    m_coverView->setAccessibilityLabel("Play video");
    m_coverView->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
        if (const auto listener = delegate())
            listener->videoThumbnailTapped();
    }));

    // Places the icon at the lower left: in a player 211 high its top is at 211 - 14 - 52 = 145.
    const qreal iconTop = videoPlayerHeight() - kPlayIconMargin - kPlayIconSide;
    m_coverView->add<ui::ImageView>(QRectF(kPlayIconMargin, iconTop, kPlayIconSide, kPlayIconSide))
        ->setImage(ui::Image::named("ic_thumbplay_lg"));
}

// Geometry

qreal VZTVideoStoryVideoView::videoPlayerHeight() const
{
    return ui::screen::width() / kAspectRatio;
}

qreal VZTVideoStoryVideoView::topSpace() const
{
    const auto listener = delegate();
    // A missing delegate and an empty answer both count as no space.
    return listener ? listener->heightForTopSpaceAboveVideo().value_or(0) : 0;
}

qreal VZTVideoStoryVideoView::unusedHeight() const
{
    return m_hidesMoreDrawer ? kHiddenDrawerHeight : 0;
}

qreal VZTVideoStoryVideoView::annotationBottom() const
{
    return videoPlayerHeight() + m_annotationHeight;
}

QRectF VZTVideoStoryVideoView::drawerHeaderFrame()
{
    // With a player 211 high and an annotation of 80, the header's top is at 291, or at 266 when
    // there are no other videos.
    const qreal top = annotationBottom() - (m_hidesMoreDrawer ? kHiddenHeaderRise : 0);
    return {0, top, ui::screen::width(), kDrawerHeaderHeight};
}

// The annotation and the drawer

void VZTVideoStoryVideoView::resetAnnotationView()
{
    const auto listener = delegate();
    // With no one to ask, the old annotation and the frames stay as they are.
    if (!listener)
        return;

    // The old annotation must come off before its pointer is replaced, or it would stay on screen
    // with nothing here left to remove it.
    if (m_annotationView)
        m_annotationView->removeFromSuperview();
    m_annotationView = listener->viewForAnnotationOfVideo(currentVideo());
    // Asked for apart from the view: this number places the header and the table, while the
    // annotation keeps the height its own view came with.
    m_annotationHeight = listener->heightForAnnotationOfVideo(currentVideo());
    if (m_annotationView) {
        m_annotationView->setAutoresizingMask(ui::FlexibleRightMargin | ui::FlexibleBottomMargin);
        m_annotationView->setBackgroundColor(Qt::white);
        m_annotationView->setFrame({0, videoPlayerHeight(), ui::screen::width(), m_annotationView->height()});
        addSubview(m_annotationView);
    }

    const qreal tableTop = annotationBottom() + kDrawerHeaderHeight;
    drawerHeaderView()->setFrame(drawerHeaderFrame());
    moreVideosTableView()->setFrame(
        {0, tableTop - kTableOverlap, ui::screen::width(), height() - tableTop - unusedHeight()});
}

void VZTVideoStoryVideoView::setHidesMoreDrawer(bool hides)
{
    m_hidesMoreDrawer = hides;
    m_drawerHeaderInfoLabel->setHidden(hides);
    // The header has to lie behind the annotation, since without other videos it is raised 25 into
    // it. Its order can only be changed once it has a superview.
    if (drawerHeaderView()->superview())
        sendSubviewToBack(drawerHeaderView());
}

void VZTVideoStoryVideoView::expandDrawer()
{
    // The exchange sets the flag and returns what it was, so a second call leaves the frame alone
    // and does not put the cover over a playing movie.
    if (std::exchange(m_drawerExpanded, true))
        return;
    setHidden(false);
    // Comes before resetAnnotationView, which works out the table's height from this view's
    // height.
    setFrame({0, topSpace(), ui::screen::width(), ui::screen::height() - unusedHeight()});
    resetAnnotationView();
    persistentLiveVideoHeightDidChange();
    showCover();
}

void VZTVideoStoryVideoView::persistentLiveVideoHeightDidChange()
{
    // Either reason hides both header and table: there are no other videos, or the live tray is
    // open while the video is expanded.
    const bool isHidden = m_hidesMoreDrawer || (liveTray().isTrayOpen() && m_videoViewExpanded);
    drawerHeaderView()->setHidden(isHidden);
    moreVideosTableView()->setHidden(isHidden);
}

// The cover and the movie

void VZTVideoStoryVideoView::setVideoThumbnailUrl(const QString& address)
{
    remote_image::load(*m_coverView, address, {.placeholder = ui::Image::named(kVZTDefaultImage)});
}

void VZTVideoStoryVideoView::showCover()
{
    addSubview(m_coverView);
    m_drawerHeaderInfoLabel->setText(kDrawerTitle);
}

void VZTVideoStoryVideoView::removeThumbnail()
{
    m_coverView->removeFromSuperview();
    videoContainerView()->setHidden(false);
    placeTappableViewOverMovie();
}

void VZTVideoStoryVideoView::animateExpansionOfVideo()
{
    revealMovie();
    setFrame({0, topSpace(), ui::screen::width(), videoPlayerHeight() + kDrawerHeaderHeight});
    drawerHeaderView()->setFrame(drawerHeaderFrame());
    videoContainerView()->setFrame(movieFrame());
    // From here on an open live tray counts against the drawer in
    // persistentLiveVideoHeightDidChange.
    m_videoViewExpanded = true;
    placeTappableViewOverMovie();
    videoControlsView()->setVideoPlaying(true);
    // The owner is told last, when frames and flags are settled, because it calls back into the
    // view: the story controller sets the cover's picture from here.
    if (const auto listener = delegate())
        listener->videoDidExpand();
}

void VZTVideoStoryVideoView::beginPlayerPolling()
{
    VZTVideoView::beginPlayerPolling();
    // The annotation goes with the current video, so it is asked for again when polling starts.
    resetAnnotationView();
}

void VZTVideoStoryVideoView::close()
{
    goToFullScreen(false);
    endPlayerPolling();
    stopPlaying();
    // A video without a picture leaves the cover as it was.
    if (currentVideo() && !currentVideo()->thumbnail().isEmpty())
        setVideoThumbnailUrl(currentVideo()->thumbnail());
    showCover();
    hideControlsOverlay(true, true);
    if (const auto listener = delegate())
        listener->stopVideoAd();
}

} // namespace vzt
