/*
 * Lays a channel's items side by side as pages of a scroll view and acts on the one in sight.
 * `setCarousel` places the pages at multiples of `intrinsicWidth()`, and `currentPage` divides the
 * scroll offset by that same width, so both must use it. Taps, follows and shares find their item
 * through `currentItem` and hand it to the weakly held presenter. A long press lays one reused
 * overlay over the page and dims the views around the carousel until it closes.
 */
#include "features/sections/carousel/VZTImageCarouselView.h"

#include "content/model/VZTChannel.h"
#include "features/sections/carousel/VZTCarouselItemView.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

constexpr qreal kDimmedAlpha = 0.1;

// On a screen 320 wide this is 300: in a page of 320 with an offset of 5, a card covers 5 to 305.
qreal cardWidth()
{
    return ui::screen::width() - 20;
}

} // namespace

void VZTImageCarouselView::setUp()
{
    ScrollView::setUp();
    setScrollsToTop(false);
    setShowsHorizontalScrollIndicator(false);
    setPagingEnabled(true);
    m_carouselContentView = add();
    // Made once and left out of the view tree until a long press; having a superview is how
    // `imageTapped` knows that it is open.
    m_controlsOverlayView = make<VZTControlsOverlayView>(bounds());
    m_controlsOverlayView->setDelegate(weak(this));
    addGesture<ui::TapGestureRecognizer>(
        guarded(this, [this](ui::GestureRecognizer& tap) { imageTapped(tap.locationInView(this)); }));
    addGesture<ui::LongPressGestureRecognizer>(guarded(this, [this](ui::GestureRecognizer& press) {
        if (press.state() == ui::GestureState::Began)
            longTap();
    }));
}

qreal VZTImageCarouselView::intrinsicWidth() const
{
    return ui::screen::width();
}

std::shared_ptr<VZTCarouselItemView> VZTImageCarouselView::makeItemView() const
{
    return make<VZTCarouselItemView>();
}

void VZTImageCarouselView::setCarousel(std::shared_ptr<VZTChannel> channel)
{
    m_carousel = channel ? std::move(channel) : make<VZTChannel>();
    m_carouselContentView->removeAllSubviews();
    qreal pageLeft = 0;
    const auto& items = m_carousel->items();
    for (size_t index = 0; index < items.size(); ++index) {
        const auto page = makeItemView();
        page->setFrame({pageLeft + xOffset(), 0, cardWidth(), bounds().height()});
        page->setItem(items[index]);
        // Readers hear where a card stands among the others, as they hear the dots.
        if (items.size() > 1)
            page->setAccessibilityHint(QString("%1 of %2").arg(index + 1).arg(items.size()));
        m_carouselContentView->addSubview(page);
        // Steps by the page, not by the card: at 320 a page the third card starts at 640 + 5, and
        // three pages leave 960 here, the content's width.
        pageLeft += intrinsicWidth();
    }
    m_carouselContentView->setFrame({0, 0, pageLeft, bounds().height()});
    setContentSize(m_carouselContentView->size());
}

int VZTImageCarouselView::currentPage() const
{
    // Rounds down, so at 320 a page an offset of 639 is still page 1. A pull before the first page
    // gives 0, but nothing here limits the upper end; `currentItem` does.
    return std::max(0, int(contentOffset().x() / intrinsicWidth()));
}

std::shared_ptr<VZTItemModel> VZTImageCarouselView::currentItem() const
{
    const int page = currentPage();
    return m_carousel && page < int(m_carousel->items().size()) ? m_carousel->items()[page] : nullptr;
}

void VZTImageCarouselView::imageTapped(const QPointF& point)
{
    // The content view starts at this view's origin, so the overlay's frame and the tap compare
    // directly. A tap beside the overlay closes it and still opens the item.
    if (m_controlsOverlayView->superview()) {
        if (ui::contains(m_controlsOverlayView->frame(), point))
            return;
        m_controlsOverlayView->close();
    }
    const auto presenter = m_presenter.lock();
    if (const auto item = currentItem(); item && presenter)
        presenter->showItem(item, 0, currentPage());
}

void VZTImageCarouselView::longTap()
{
    const auto item = currentItem();
    if (!item || item->isBigStory())
        return;
    const QRectF page(contentOffset().x(), 0, intrinsicWidth(), height());
    m_controlsOverlayView->setFrame(ui::inset(page, overlayXOffset(), 0));
    m_controlsOverlayView->prepareForAnimateIn();
    m_carouselContentView->addSubview(m_controlsOverlayView);
    m_controlsOverlayView->animateIn();
    setSiblingsAlpha(kDimmedAlpha);
}

void VZTImageCarouselView::overlayViewWillClose(VZTControlsOverlayView&)
{
    setSiblingsAlpha(1);
}

// The siblings are whatever shares the carousel's superview, such as the page dots that the
// renderer adds to the same cell.
void VZTImageCarouselView::setSiblingsAlpha(qreal alpha)
{
    if (!superview())
        return;
    for (const auto& sibling : superview()->subviews()) {
        if (sibling.get() != this)
            sibling->setAlpha(alpha);
    }
}

std::shared_ptr<VZTStorySharingDelegate> VZTImageCarouselView::sharingDelegate() const
{
    return std::dynamic_pointer_cast<VZTStorySharingDelegate>(m_presenter.lock());
}

bool VZTImageCarouselView::isCurrentlyFollowing()
{
    const auto sharing = sharingDelegate();
    return sharing && sharing->storyIsFollowed(currentItem());
}

void VZTImageCarouselView::didTapOnFollow()
{
    if (const auto sharing = sharingDelegate())
        sharing->followUnFollowStory(currentItem());
}

void VZTImageCarouselView::didTapOnShare()
{
    if (const auto sharing = sharingDelegate())
        sharing->shareStory(currentItem());
}

void VZTTopNewsCarouselView::setUp()
{
    VZTImageCarouselView::setUp();
    setCornerRadius(kCardCornerRadius);
}

qreal VZTTopNewsCarouselView::intrinsicWidth() const
{
    return cardWidth();
}

std::shared_ptr<VZTCarouselItemView> VZTTopNewsCarouselView::makeItemView() const
{
    return make<VZTTopNewsCarouselItemView>();
}

} // namespace vzt
