/*
 * Shows an article's byline in a label that wraps, passes a tap on the row to a delegate, and
 * measures the row. Layout and measurement share kMargins, so the text fits the height that
 * sizeForAuthorString gives for the same string and width.
 */
#include "features/article/cells/VZTArticleAuthorCell.h"

#include "features/article/cells/ArticleMetrics.h"
#include "kit/theme/AuthorLines.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt {

namespace {

/// The first paragraph brings the room below.
constexpr ui::EdgeInsets kMargins{.top = 12, .left = kArticleTextMargin, .right = kArticleTextMargin};

} // namespace

void VZTArticleAuthorCell::setUp()
{
    VZTCollectionViewCell::setUp();
    m_authorLabel = contentView()->add<ui::Label>();
    m_authorLabel->setNumberOfLines(0);
    m_authorLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    // The whole row takes the tap, because the line is much lower than a finger.
    contentView()->addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
        // The delegate is held weakly, so a tap after its end does nothing.
        if (const auto delegate = m_delegate.lock())
            delegate->authorTapped();
    }));
}

void VZTArticleAuthorCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    m_authorLabel->setFrame(ui::inset(bounds(), kMargins));
}

void VZTArticleAuthorCell::configureCellForArticle(const VZTItemModel& article)
{
    m_authorLabel->setAttributedText(attributedStringForAuthors(article));
}

QSizeF VZTArticleAuthorCell::sizeForAuthorString(const ui::AttributedString& authors, unsigned width)
{
    if (authors.isEmpty())
        return QSizeF(width, 1);
    // In a row 320 wide the text wraps at 320 - 2 * 14 = 292, the width that layoutSubviews leaves
    // to the label.
    return QSizeF(width, ui::textSize(authors, width - kMargins.horizontal()).height() + kMargins.vertical());
}

} // namespace vzt
