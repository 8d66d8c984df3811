/*
 * Shows pages as a row of tagged image views and rebuilds them all when the selection or the count
 * changes. They are added in page order, which `layoutSubviews` relies on to set them from left to
 * right. Measuring uses the images and the count, not the subviews.
 */
#include "kit/widgets/VZTPageIndicatorView.h"

#include "platform/ui/controls/ImageView.h"

namespace vzt {

namespace {

constexpr qreal kGap = 4;
constexpr int kFirstDotTag = 1000;

ui::Image dotImage(bool selected)
{
    return ui::Image::named(selected ? "pageDotSelected" : "pageDot");
}

} // namespace

VZTPageIndicatorView::VZTPageIndicatorView(int currentPage, int totalNumberOfPages)
    : m_selectedPage(currentPage)
    , m_totalNumberOfPages(totalNumberOfPages)
{
}

void VZTPageIndicatorView::setUp()
{
    View::setUp();
    initializeDots();
}

void VZTPageIndicatorView::setSelectedPage(int page)
{
    m_selectedPage = page;
    initializeDots();
}

void VZTPageIndicatorView::setTotalNumberOfPages(int count)
{
    m_totalNumberOfPages = count;
    initializeDots();
}

void VZTPageIndicatorView::initializeDots()
{
    removeAllSubviews();
    // Page 3 gets tag 1003. A selected page outside the range leaves every dot plain.
    for (int page = 0; page < m_totalNumberOfPages; ++page)
        add<ui::ImageView>(dotImage(page == m_selectedPage))->setTag(kFirstDotTag + page);
}

void VZTPageIndicatorView::layoutSubviews()
{
    qreal x = 0;
    for (const auto& dot : subviews()) {
        dot->setOrigin({x, 0});
        x = dot->maxX() + kGap;
    }
}

QSizeF VZTPageIndicatorView::sizeThatFits(const QSizeF&) const
{
    if (m_totalNumberOfPages < 1)
        return {0, 0};
    // One selected dot, then a plain dot and a gap for each other page. If both images are 8 wide,
    // five pages take 8 + 4 * 12 = 56.
    return dotImage(true).size() + QSizeF((m_totalNumberOfPages - 1) * (dotImage(false).width() + kGap), 0);
}

} // namespace vzt
