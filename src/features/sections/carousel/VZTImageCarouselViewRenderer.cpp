/*
 * Shows a channel as a single list row that holds a paged carousel and its dots. The carousel is
 * built for the first cell and then kept here, so whichever cell is dequeued later receives the
 * same view at the same page. The renderer is the carousel's scroll delegate, which moves the dots
 * and tells the screen of the page, and also its presenter, which passes an opened item on to the
 * renderer's own presenter.
 */
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"

#include "features/sections/carousel/VZTCarouselItemView.h"
#include "features/sections/carousel/VZTImageCarouselView.h"
#include "kit/screens/ListIdentity.h"
#include "kit/widgets/VZTPageIndicatorView.h"
#include "platform/ui/core/Screen.h"

namespace vzt {
namespace {

const QString kVZTImageCarouselCellID = QStringLiteral("kVZTImageCarouselCellID");
constexpr qreal kDotsLeft = 10;
/// From the middle of the dots to the picture's lower edge.
constexpr qreal kDotsRise = 8;

} // namespace

QString VZTImageCarouselViewRenderer::identifierForItemAtIndex(int) const
{
    QString channel = channelIdentifier();
    if (channel.isEmpty())
        channel = listIdentity::ofItem(itemAt(0).get());
    // With neither a channel nor an item to name it, the row stays nameless instead of sharing a
    // bare "carousel" identity with others like it.
    return channel.isEmpty() ? QString() : listIdentity::ofPart("carousel", channel);
}

void VZTImageCarouselViewRenderer::registerReusableCells()
{
    collectionView()->registerClass<ui::CollectionViewCell>(kVZTImageCarouselCellID);
}

std::shared_ptr<VZTImageCarouselView> VZTImageCarouselViewRenderer::makeCarouselView(const QRectF& frame) const
{
    return make<VZTImageCarouselView>(frame);
}

qreal VZTImageCarouselViewRenderer::carouselViewWidth() const
{
    return ui::screen::width();
}

qreal VZTImageCarouselViewRenderer::carouselViewHeight()
{
    return VZTCarouselItemView::itemHeight();
}

QSizeF VZTImageCarouselViewRenderer::sizeForItemAtIndex(int)
{
    return {carouselViewWidth(), carouselViewHeight()};
}

std::shared_ptr<ui::CollectionViewCell> VZTImageCarouselViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    const auto cell = dequeue(kVZTImageCarouselCellID, index);
    // Each card is an element of its own.
    cell->setIsAccessibilityElement(false);
    if (!m_imageCarouselView)
        buildCarousel();
    // The cell may still hold the carousel and the dots of an earlier renderer.
    cell->contentView()->removeAllSubviews();
    cell->contentView()->addSubview(m_imageCarouselView);
    // Added after the carousel, so that the dots lie over the picture.
    cell->contentView()->addSubview(m_pageControl);
    return cell;
}

void VZTImageCarouselViewRenderer::buildCarousel()
{
    m_imageCarouselView = makeCarouselView({0, 0, carouselViewWidth(), carouselViewHeight()});
    m_imageCarouselView->setPresenterShowDelegate(weak(this));
    m_imageCarouselView->setDelegate(weak(this));
    m_imageCarouselView->setCarousel(channel());
    if (items().size() < 2)
        return;

    m_pageControl = make<VZTPageIndicatorView>(0, int(items().size()));
    m_pageControl->sizeToFit();
    // The headline box takes the foot of the card. With a card of 250 and a box of 70, the picture
    // ends at 180, and dots 6 high start at 180 - 8 - 3 = 169, which puts their middle at 172.
    const qreal pictureBottom = carouselViewHeight() - VZTCarouselItemView::kHeadlineBoxHeight;
    m_pageControl->setOrigin({kDotsLeft, pictureBottom - kDotsRise - m_pageControl->height() / 2});
    setPage(m_currentPageIndex);
}

int VZTImageCarouselViewRenderer::currentPage() const
{
    return m_imageCarouselView ? m_imageCarouselView->currentPage() : 0;
}

void VZTImageCarouselViewRenderer::setPage(int page)
{
    // Without dots there is one page at most, or no carousel yet. A page set before the first cell
    // is therefore dropped; `setCurrentPageIndex` is what keeps one for the build.
    if (!m_pageControl)
        return;
    // Dots exist only for two items or more, so the upper bound is at least 1. Of three pages, 7
    // becomes 2 and -1 becomes 0.
    page = std::clamp(page, 0, m_pageControl->totalNumberOfPages() - 1);
    m_imageCarouselView->setContentOffset({page * m_imageCarouselView->intrinsicWidth(), 0}, false);
    m_pageControl->setSelectedPage(page);
}

// The end of a drag and the end of the glide after it both come here, so the screen may hear the
// same page twice. It is told even when there are no dots.
void VZTImageCarouselViewRenderer::updateCurrentPageIndicator()
{
    if (const auto screen = delegate())
        screen->carouselPageUpdatedTo(currentPage());
    if (m_pageControl)
        m_pageControl->setSelectedPage(currentPage());
}

void VZTImageCarouselViewRenderer::showItem(const Item& item, int section, int index)
{
    const auto presenter = presenterShowDelegate();
    if (!presenter)
        return;
    // An item with analytics is also passed as its own context.
    if (item && item->analytics())
        presenter->showItemWithContext(item, section, index, item);
    else
        presenter->showItem(item, section, index);
}

std::shared_ptr<VZTImageCarouselView> VZTTopNewsCarouselViewRenderer::makeCarouselView(const QRectF& frame) const
{
    return make<VZTTopNewsCarouselView>(frame);
}

} // namespace vzt
