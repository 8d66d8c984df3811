/*
 * Shows a big story's title over as many lines as it needs. Measuring and drawing share
 * layOutForWidth, which places the label and returns the full height, so both agree as long as
 * they pass it the same width.
 */
#include "features/sections/big_story/VZTBigStoryHeaderView.h"

#include "kit/theme/Fonts.h"
#include "kit/widgets/ViewUtilities.h"

#include <cmath>

namespace vzt {

namespace {

constexpr ui::EdgeInsets kTitleMargins{.top = 16, .left = 12, .bottom = 4, .right = 12};
/// The list stretches a header over its whole width, but measures it at that of the rows.
constexpr qreal kRowMargins = 20;

} // namespace

qreal VZTBigStoryHeaderView::heightForTitle(const QString& title, qreal width)
{
    auto& sizingHeader = sharedInstanceOf<VZTBigStoryHeaderView>();
    // The shared header still holds the title measured last, so the new one must be set before the
    // layout.
    sizingHeader.configureForTitle(title);
    return std::ceil(sizingHeader.layOutForWidth(width));
}

void VZTBigStoryHeaderView::setUp()
{
    CollectionReusableView::setUp();
    m_title = add<ui::Label>();
    m_title->setNumberOfLines(0);
    m_title->setFont(fonts::bigStoryCollectionTitleFont());
    m_title->setTextColor(Qt::white);
}

void VZTBigStoryHeaderView::configureForTitle(const QString& title)
{
    m_title->setText(title);
    setNeedsLayout();
}

void VZTBigStoryHeaderView::layoutSubviews()
{
    // A header stretched to 375 lays its title out at 355, which leaves 331 for the text after the
    // title margins.
    layOutForWidth(width() - kRowMargins);
}

qreal VZTBigStoryHeaderView::layOutForWidth(qreal width)
{
    const qreal textWidth = width - kTitleMargins.horizontal();
    m_title->setFrame({kTitleMargins.left, kTitleMargins.top, textWidth, HeightThatFits(*m_title, textWidth)});
    return m_title->maxY() + kTitleMargins.bottom;
}

} // namespace vzt
