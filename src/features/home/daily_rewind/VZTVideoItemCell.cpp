/*
 * Draws a video's row and reports what is done to it. The inner view shows picture, logo and
 * title, while the cell around it adds the move-to-top button and the long-press menu. Taps on the
 * play and move buttons go through tell to the video delegate, and the menu's choices go to the
 * item delegate. Whether the row is marked as playing is never decided here but asked of the video
 * delegate in updateNowPlayingStatus, after each new item and whenever the list calls for it.
 */
#include "features/home/daily_rewind/VZTVideoItemCell.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "features/sections/carousel/VZTCarouselItemView.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

/// The picture with its play icon and show logo, over a dark box with the title.
class VZTVideoItemView : public VZTCarouselItemView {
public:
    // Space above the title in the layout, counted twice in intrinsicHeightForTitle to leave as
    // much below it.
    static constexpr qreal kTitlePadding = 12;

    /// It leaves room for the row's move-to-top button.
    static qreal widthForTitleLabel() { return ui::screen::width() - 60; }

    ui::Button& playButton() const { return *m_playButton; }
    void showNowPlaying(bool isPlaying) { m_nowPlayingLabel->setHidden(!isPlaying); }

    void setItem(const std::shared_ptr<VZTItemModel>& newItem) override
    {
        VZTCarouselItemView::setItem(newItem);
        const auto logo = item()->logo();
        // Set both ways, because a reused row may have hidden the logo for the item before.
        m_circleLogoView->setHidden(!logo || logo->circleLogo().isEmpty());
        remote_image::load(*m_circleLogoView, Url(percentEscape(logo ? logo->circleLogo() : QString())),
            {.placeholder = ui::Image::named(kVZTDefaultImage)});
    }

    qreal titleHeight() const override
    {
        // Uses the same cleaned text and label width as the row's measured height, so the two must
        // change together or the title will not fit its row. Without an item it is 0.
        return item() ? titleHeightForTitle(cleanedText(item()->title()), {}, widthForTitleLabel()) : 0;
    }

protected:
    void commonInit() override
    {
        VZTCarouselItemView::commonInit();
        m_containerView->setBackgroundColor(colors::charcoal());
        m_showLogoImageView->setAlpha(0);
        m_circleLogoView = add<ui::ImageView>();
        m_circleLogoView->setContentMode(ui::ContentMode::ScaleAspectFit);

        // The button has no picture of its own. It is a tap area that layoutSubviews puts over the
        // type icon.
        m_playButton = add<ui::Button>();
        m_playButton->setAccessibilityLabel("Play video");
        m_nowPlayingLabel = add<ui::Label>();
        m_nowPlayingLabel->setText("Now playing");
        m_nowPlayingLabel->setFont(fonts::nowPlaying());
        m_nowPlayingLabel->setTextColor(colors::nowPlaying());
    }

    void setHeadlineWithTitle(const QString& title, const Date&) override
    {
        // An empty date is passed on in place of the given one, so the headline is set without it.
        // White is applied after the base call, to have the last word on the colour.
        VZTCarouselItemView::setHeadlineWithTitle(title, {});
        m_titleLabel->setTextColor(Qt::white);
    }

    void layoutSubviews() override
    {
        constexpr qreal kLogoSide = 34;
        constexpr qreal kPlayReach = 20;

        VZTCarouselItemView::layoutSubviews();
        m_circleLogoView->setFrame({width() - kLogoSide - 20, 10, kLogoSide, kLogoSide});
        ui::ImageView& icon = *m_itemTypeIconImageView;
        // The icon sits 8 above the bottom of the picture: with the bottom at 180 and an icon 30
        // high, its y is 142. The base layout must have run, since this reads the picture's frame.
        icon.setOrigin({16, m_imageView->maxY() - 8 - icon.height()});
        // Reaches 20 beyond the icon on each side, so an icon of 30 by 30 gets a tap area of 70 by
        // 70.
        m_playButton->setFrame(icon.frame().adjusted(-kPlayReach, -kPlayReach, kPlayReach, kPlayReach));
        m_nowPlayingLabel->setFrame({icon.maxX() + 10, icon.y() + 5, 200, 20});
        m_titleLabel->setFrame({10, kTitlePadding, widthForTitleLabel(), titleHeight()});
        m_containerView->setHeight(containerHeight());
        // Rounded last, once the container has its final height.
        applyRoundedCornersForBottom(*m_containerView);
    }

private:
    std::shared_ptr<ui::ImageView> m_circleLogoView;
    std::shared_ptr<ui::Button> m_playButton;
    std::shared_ptr<ui::Label> m_nowPlayingLabel;
};

// Static, so that a row can be sized before any cell exists. A picture 180 high and a title of 40
// give 180 + 40 + 24 = 244.
qreal VZTVideoItemCell::intrinsicHeightForTitle(const QString& title)
{
    using View = VZTVideoItemView;
    return View::imageHeight() + View::titleHeightForTitle(title, {}, View::widthForTitleLabel())
        + 2 * View::kTitlePadding;
}

void VZTVideoItemCell::setUp()
{
    using Delegate = VZTVideoItemCellDelegate;
    VZTAbstractItemCell::setUp();
    // The card within is what readers press, named by its headline: the row around it is no button of its own, which
    // readers would hear without a name.
    setIsAccessibilityElement(false);
    m_videoItemView = contentView()->add<VZTVideoItemView>();
    m_videoItemView->playButton().onTap(guarded(this, [this] { tell(&Delegate::playVideoForCell); }));

    // Only made here; it joins the view tree when a long press shows it.
    m_controlsOverlayView = make<VZTControlsOverlayView>();
    m_controlsOverlayView->setDelegate(shared(this));
    addGesture<ui::LongPressGestureRecognizer>(guarded(this, [this](ui::GestureRecognizer& press) {
        // A long press reports several states. Acting on the first alone keeps the menu from
        // opening again as the finger moves or lifts.
        if (press.state() != ui::GestureState::Began)
            return;
        m_controlsOverlayView->showOver(*contentView());
        tell(&Delegate::didShowOverlayMenu);
    }));

    // Added to the cell and not to its content view, so neither the card's dimming nor hiding the
    // content view affects it.
    m_moveToTopButton = add<ui::Button>();
    m_moveToTopButton->setImage(ui::Image::named("ic_drMoveToTop"));
    m_moveToTopButton->setImage(ui::Image::named("ic_drMoveToTopSelected"), ui::ControlState::Highlighted);
    m_moveToTopButton->setAccessibilityLabel("Move to top");
    m_moveToTopButton->setHidden(true);
    m_moveToTopButton->onTap(guarded(this, [this] { tell(&Delegate::moveToTopInPlaylistForCell); }));
}

// Calls the given delegate method with this cell. The delegate is held weakly, and once it is gone
// the message is dropped.
void VZTVideoItemCell::tell(void (VZTVideoItemCellDelegate::*message)(VZTVideoItemCell&))
{
    if (const auto listener = m_videoDelegate.lock())
        (*listener.*message)(*this);
}

void VZTVideoItemCell::layoutSubviews()
{
    constexpr qreal kButtonSide = 48;
    VZTAbstractItemCell::layoutSubviews();
    m_videoItemView->setFrame(bounds());
    m_moveToTopButton->setFrame(
        {bounds().width() - kButtonSide - 4, bounds().height() - kButtonSide, kButtonSide, kButtonSide});
}

void VZTVideoItemCell::setItem(const std::shared_ptr<VZTItemModel>& item)
{
    m_videoItemView->setItem(item);
    // Must follow the line above, because the status is asked for the item the inner view now
    // holds.
    updateNowPlayingStatus();
}

// There are three outcomes. If this item is playing, the card is labelled and dimmed to 0.4, with
// no move button. If another one is playing, the move button shows. If nothing plays or there is
// no delegate, the card is plain and the button hidden.
void VZTVideoItemCell::updateNowPlayingStatus()
{
    const auto playlist = m_videoDelegate.lock();
    m_showingNowPlaying = playlist && playlist->isAnyOfItemVideosPlaying(m_videoItemView->item());
    m_videoItemView->showNowPlaying(m_showingNowPlaying);
    m_videoItemView->setAlpha(m_showingNowPlaying ? 0.4 : 1);
    m_moveToTopButton->setHidden(!playlist || !playlist->isCurrentlyPlayingVideo() || m_showingNowPlaying);
}

void VZTVideoItemCell::prepareForReuse()
{
    VZTAbstractItemCell::prepareForReuse();
    // Taken out directly, so that a menu left open does not turn up over the next item.
    m_controlsOverlayView->removeFromSuperview();
}

void VZTVideoItemCell::hideOverlayMenu()
{
    // Having a superview is what tells that the menu is open, so closing twice does no harm.
    if (m_controlsOverlayView->superview())
        m_controlsOverlayView->close();
}

bool VZTVideoItemCell::isCurrentlyFollowing()
{
    return delegate() && delegate()->itemIsFollowedForCell(*this);
}

void VZTVideoItemCell::didTapOnFollow()
{
    // The menu closes even when no delegate is left to take the tap. Sharing works the same way.
    if (const auto owner = delegate())
        owner->followButtonTappedForCell(*this);
    hideOverlayMenu();
}

void VZTVideoItemCell::didTapOnShare()
{
    if (const auto owner = delegate())
        owner->shareButtonTappedForCell(*this);
    hideOverlayMenu();
}

} // namespace vzt
