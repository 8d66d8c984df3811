/*
 * Shows one search hit as a title of up to two lines above a line with date and kind. The row's
 * height and the labels' frames both come from `titleHeight`, so what `sizeForCellWithWidth`
 * promises is what `layoutSubviews` fills. The configure methods set the text and then ask for a
 * new layout, because the title's height moves the subtitle.
 */
#include "features/search/VZTSearchCell.h"

#include "features/search/VZTSearchResult.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/controls/Label.h"

namespace vzt {
namespace {

constexpr qreal kSideMargin = 14;
constexpr qreal kVerticalMargin = 10;
constexpr qreal kGap = 4;
constexpr qreal kSubtitleHeight = 16;
constexpr qreal kTallestTitle = 36;

/// Set tightly, so that two lines fit.
ui::AttributedString titleText(const QString& title)
{
    return ui::AttributedString(title,
        {.font = fonts::headline(),
            .color = QColor(Qt::white),
            .paragraphStyle = ui::ParagraphStyle{.maximumLineHeight = kTallestTitle / 2}});
}

// Takes the width of the whole cell and subtracts the margins itself: 320 leaves 292 for the text.
// The result lies between 0 and 36, two lines of 18.
qreal titleHeight(const QString& title, qreal cellWidth)
{
    if (title.isEmpty())
        return 0;
    return std::min(ui::textSize(titleText(title), cellWidth - 2 * kSideMargin).height(), kTallestTitle);
}

} // namespace

QSizeF VZTSearchCell::sizeForCellWithWidth(qreal width, const VZTSearchResult& result)
{
    // An empty title gives 0 + 4 + 16 + 20 = 40, the tallest 36 + 4 + 16 + 20 = 76.
    return {width, titleHeight(result.title(), width) + kGap + kSubtitleHeight + 2 * kVerticalMargin};
}

void VZTSearchCell::setUp()
{
    TableViewCell::setUp();
    m_searchTitleLabel = add<ui::Label>();
    // No limit on lines here; the frame's height, capped by `titleHeight`, bounds the title.
    m_searchTitleLabel->setNumberOfLines(0);

    m_searchSubtitleLabel = add<ui::Label>();
    m_searchSubtitleLabel->setFont(fonts::storyDate());
    m_searchSubtitleLabel->setTextColor(QColor(170, 170, 170));
}

void VZTSearchCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const qreal cellWidth = bounds().width();
    const qreal textWidth = cellWidth - 2 * kSideMargin;
    m_searchTitleLabel->setFrame(
        {kSideMargin, kVerticalMargin, textWidth, titleHeight(m_searchTitleLabel->text(), cellWidth)});
    m_searchSubtitleLabel->setFrame({kSideMargin, m_searchTitleLabel->maxY() + kGap, textWidth, kSubtitleHeight});
}

void VZTSearchCell::configureCellWithSearchResult(const VZTSearchResult& result)
{
    const auto date = result.pubDate();
    m_searchTitleLabel->setAttributedText(titleText(result.title()));
    // A hit without a date shows its kind alone, with no bullet.
    m_searchSubtitleLabel->setText(date
            ? DateFormat::mediumDateAndShortTime().format(*date) + " \u2022 " + result.typeString()
            : result.typeString());
    setNeedsLayout();
}

void VZTSearchCell::configureCellForNoResults()
{
    m_searchTitleLabel->setAttributedText(titleText("No Results"));
    setNeedsLayout();
}

void VZTSearchCell::prepareForReuse()
{
    // Clears both labels, since `configureCellForNoResults` sets only the title and would
    // otherwise keep an earlier hit's subtitle.
    TableViewCell::prepareForReuse();
    m_searchTitleLabel->setText({});
    m_searchSubtitleLabel->setText({});
}

} // namespace vzt
