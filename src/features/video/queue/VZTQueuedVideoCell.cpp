/*
 * Shows a queued video as a title with a move-up button beside it. configureWithVideo stores the
 * video and its delegate and asks for layout; layout then asks the delegate whether the video is
 * first, which decides both the title's width and whether the button shows. A tap hands the stored
 * video back to the delegate.
 */
#include "features/video/queue/VZTQueuedVideoCell.h"

#include "content/model/VZTVideo.h"
#include "features/video/queue/QueueRowParts.h"
#include "kit/theme/Fonts.h"

namespace vzt {

namespace {

constexpr qreal kMargin = 10;
constexpr qreal kButtonSide = 25;
constexpr qreal kButtonTop = 7.5;

} // namespace

void VZTQueuedVideoCell::setUp()
{
    VZTCollectionViewCell::setUp();
    contentView()->setBackgroundColor(Qt::white);
    m_titleLabel = queue_row::addTitleLabel(*contentView(), fonts::queuedVideoTitle());
    m_moveUpButton = queue_row::addMoveUpButton(*contentView(), guarded(this, [this] {
        // The delegate gets a copy of the pointer, so the video stays alive through the call even
        // if the cell is configured anew meanwhile.
        if (const auto delegate = m_delegate.lock())
            delegate->didTapOnMoveUpButton(std::shared_ptr(m_video));
    }));
}

void VZTQueuedVideoCell::configureWithVideo(
    std::shared_ptr<VZTVideo> video, std::weak_ptr<VZTQueuedVideoCellDelegate> delegate)
{
    m_video = std::move(video);
    m_delegate = std::move(delegate);
    m_titleLabel->setText(m_video ? m_video->titleAttr() : QString());
    setNeedsLayout();
}

void VZTQueuedVideoCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    const auto delegate = m_delegate.lock();
    const bool isFirst = delegate && delegate->isFirstVideo(m_video);
    // In a cell 320 wide the title gets 320 - 20 - 35 = 265, or the full 300 when the video is
    // first and needs no button.
    const qreal buttonColumn = isFirst ? 0 : kButtonSide + kMargin;

    m_titleLabel->setFrame({kMargin, kMargin / 2, width() - 2 * kMargin - buttonColumn, height() - kMargin});
    m_moveUpButton->setFrame({m_titleLabel->maxX() + kMargin, kButtonTop, kButtonSide, kButtonSide});
    m_moveUpButton->setHidden(isFirst);
}

} // namespace vzt
