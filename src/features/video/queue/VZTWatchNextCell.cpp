/*
 * Builds and lays out a drawer row of thumbnail, title and move-up button, and reports taps to its
 * delegate. A tap on the title is not reported at once: the title lights up, a timer runs, and the
 * delegate hears of the tap when the timer fires. Reuse stops that timer, so a tap is not reported
 * for the video the cell shows next.
 */
#include "features/video/queue/VZTWatchNextCell.h"

#include "clients/images/RemoteImage.h"
#include "features/video/queue/QueueRowParts.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

namespace {

constexpr qreal kMargin = 10;
// Sets the row's height: 10 above, 48 of picture and 10 below make the 68 of kHeight.
constexpr QRectF kThumbnailFrame{kMargin, kMargin, 64, 48};
constexpr qreal kButtonSide = 48;
constexpr Seconds kHighlightTime = 200ms;

} // namespace

void VZTWatchNextCell::setUp()
{
    TableViewCell::setUp();
    setSelectionStyle(ui::SelectionStyle::None);

    m_videoTitleLabel = queue_row::addTitleLabel(*contentView(), fonts::bodyCopy());
    // The title alone gets this gesture, so a tap on the picture does not reach labelTapped.
    m_videoTitleLabel->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { labelTapped(); }));

    m_videoThumbnailImageView = contentView()->add<ui::ImageView>(kThumbnailFrame);
    m_videoThumbnailImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_videoThumbnailImageView->setClipsToBounds(true);
    m_videoThumbnailImageView->setCornerRadius(3);

    m_separator = contentView()->add();
    m_separator->setBackgroundColor(colors::grey());
    m_moveUpButton = queue_row::addMoveUpButton(*contentView(), guarded(this, [this] { moveUp(); }));
}

void VZTWatchNextCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The picture ends at 10 + 64 = 74, so the title starts at 84. A row 320 wide leaves it 320 -
    // 84 - 48 - 20 = 168, and the button spans 262 to 310.
    const qreal titleLeft = kThumbnailFrame.right() + kMargin;
    m_separator->setFrame({0, height() - 1, width(), 1});
    m_videoTitleLabel->setFrame(
        {titleLeft, kMargin, width() - titleLeft - kButtonSide - 2 * kMargin, height() - 2 * kMargin});
    m_moveUpButton->setFrame(
        {m_videoTitleLabel->maxX() + kMargin, (height() - kButtonSide) / 2, kButtonSide, kButtonSide});
}

void VZTWatchNextCell::setVideoTitle(const QString& title)
{
    m_videoTitleLabel->setText(title);
}

void VZTWatchNextCell::setVideoThumbnailURL(const QString& address)
{
    remote_image::load(*m_videoThumbnailImageView, address,
        {.placeholder = ui::Image::named(kVZTDefaultImage), .coverSize = kThumbnailFrame.size()});
}

void VZTWatchNextCell::setReorderingEnabled(bool enabled)
{
    m_moveUpButton->setHidden(m_index == 0 || !enabled);
}

void VZTWatchNextCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_highlight.stop();
    // The timer that would have cleared the highlight has just been stopped, so it is cleared
    // here.
    m_videoTitleLabel->setHighlighted(false);
    setVideoTitle({});
}

void VZTWatchNextCell::labelTapped()
{
    m_videoTitleLabel->setHighlighted(true);
    m_highlight.start(kHighlightTime, guarded(this, [this] { unHighlight(); }));
}

void VZTWatchNextCell::unHighlight()
{
    // Cleared before the delegate is called, so that the row is back to normal whatever the
    // delegate then does with it.
    m_videoTitleLabel->setHighlighted(false);
    if (const auto delegate = m_delegate.lock())
        delegate->didTapOnCell(*this);
}

void VZTWatchNextCell::moveUp()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didTapOnMoveUpCell(*this);
}

} // namespace vzt
