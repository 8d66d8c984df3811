/*
 * Shows a related story as a row with its title, a mark in front for a video, the author behind,
 * and a line beneath. The same builder supplies the text to configureForTitle and heightForTitle,
 * so both must get the same title, author and flags for the text to fit its row.
 */
#include "features/article/cells/VZTArticleDetailsRelatedStoryCell.h"

#include "features/article/cells/ArticleMetrics.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt {

namespace {

constexpr qreal kVerticalMargin = 12;
constexpr qreal kSeparatorHeight = 1;
constexpr qreal kLeastHeight = 50;
constexpr qreal kLeastLineHeight = 15;
constexpr qreal kVideoMarkSize = 20;

} // namespace

void VZTArticleDetailsRelatedStoryCell::setUp()
{
    VZTCollectionViewCell::setUp();
    const auto pressed = make<ui::View>();
    pressed->setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    setSelectedBackgroundView(pressed);
    m_label = contentView()->add<ui::Label>();
    m_label->setNumberOfLines(0);
    m_separator = contentView()->add();
    m_separator->setBackgroundColor(colors::bkgndLTBlue());
}

void VZTArticleDetailsRelatedStoryCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    const QRectF column = ui::inset(bounds(), kArticleTextMargin, 0);
    m_label->setFrame(ui::inset(column, 0, kVerticalMargin));
    // An inset from the top alone leaves the last unit of the row: at a height of 50 the line
    // starts at 49.
    m_separator->setFrame(ui::inset(column, {.top = height() - kSeparatorHeight}));
}

void VZTArticleDetailsRelatedStoryCell::configureForTitle(
    const QString& title, const QString& author, bool isLast, bool isVideo)
{
    m_label->setAttributedText(attributedStringForTitle(title, author, isVideo));
    m_separator->setHidden(isLast);
}

unsigned VZTArticleDetailsRelatedStoryCell::heightForTitle(
    const QString& title, const QString& author, bool isLast, bool isVideo, unsigned width)
{
    const qreal textWidth = qreal(width) - 2 * kArticleTextMargin;
    const qreal text = ui::textSize(attributedStringForTitle(title, author, isVideo), textWidth).height();
    // Rounded up, since the cast alone would cut off a fraction that the text needs. Text of 33.2
    // gives 33.2 + 24 + 1 = 58.2 and so 59, while a single line of 15 comes to 40 and is raised to
    // 50.
    return unsigned(std::ceil(std::max(text + 2 * kVerticalMargin + (isLast ? 0 : kSeparatorHeight), kLeastHeight)));
}

ui::AttributedString VZTArticleDetailsRelatedStoryCell::attributedStringForTitle(
    const QString& title, const QString& author, bool isVideo)
{
    ui::AttributedString text;
    if (isVideo)
        text.append("▸ ", {.font = fonts::proximaNovaFontOfSize(kVideoMarkSize), .color = colors::relatedTitle()});
    text.append(title, {.font = fonts::headline(), .color = colors::relatedTitle()});
    // The author follows on the title's own line and wraps with it, so a long name can add a line
    // to the row.
    if (!author.isEmpty())
        text.append("  " + author.toUpper(), {.font = fonts::authors(), .color = colors::relatedAuthor()});
    // Comes after the last append, so that the line height covers the mark, the title and the
    // author alike.
    text.addAttributes({.paragraphStyle = ui::ParagraphStyle{.minimumLineHeight = kLeastLineHeight}});
    return text;
}

} // namespace vzt
