/*
 * Shows one text segment in a text view and measures the same text for its row. HTML and
 * ready-made attributed text share one path: the HTML methods format with the same helper and then
 * call their preformatted counterparts. Both sides use the same margin, inset and rectangle, and a
 * change to one alone would make rows too high or too low.
 */
#include "features/article/cells/VZTArticleBodyCell.h"

#include "features/article/body/VZTEmbed.h"

#include <QRegularExpression>

namespace vzt {

namespace {

constexpr QPointF kMargin(8, 2);
constexpr ui::EdgeInsets kTextInset{.top = 8};

QRectF textRectForWidth(qreal width)
{
    return {kMargin, QSizeF(width - 2 * kMargin.x(), ui::kUnlimited)};
}

ui::AttributedString formatted(const QString& html, unsigned fontSize)
{
    // The cast comes before the subtraction, because an unsigned 0 would wrap round to a huge
    // size.
    return VZTRichTextViewDataSource::vztFormattedHTMLFromHTML(html, int(fontSize) - 1, colors::darkGrey());
}

} // namespace

void VZTArticleBodyCell::configureCellForiOS7PreformattedHTML(
    const ui::AttributedString& text, std::weak_ptr<LinkProcessor> processor)
{
    // Comes before the check for empty text, so that a reused cell doesn't go on showing its last
    // segment.
    blankOut();
    if (text.isEmpty())
        return;

    if (!m_textViewManager)
        m_textViewManager = make<VZTRichTextViewDataSource>();
    m_textViewManager->setLinkProcessor(std::move(processor));
    m_textViewManager->iOS7setupPreformatedAttributedTextWithHTML(text);
    m_textViewManager->fitTextToRect(textRectForWidth(width()), kTextInset);
    addSubview(m_textViewManager->getTextView());
}

QSizeF VZTArticleBodyCell::sizeForiOS7PreformattedHTML(const ui::AttributedString& text, unsigned width)
{
    if (QStringView(text.string()).trimmed().isEmpty())
        return QSizeF(width, 0);

    auto& measurer = sharedInstanceOf<VZTRichTextViewDataSource>();
    // The measurer is shared between calls, so the text has to be set before each measurement.
    measurer.iOS7setupPreformatedAttributedTextWithHTML(text);
    return QSizeF(width, measurer.sizeOfTextToFitRect(textRectForWidth(width), kTextInset).height() + 2 * kMargin.y());
}

void VZTArticleBodyCell::configureCellForBodyContent(
    const VZTEmbed& embed, std::weak_ptr<LinkProcessor> processor, unsigned fontSize)
{
    if (!embed.isText() || embed.content().isEmpty())
        return;
    configureCellForiOS7PreformattedHTML(formatted(embed.content(), fontSize), std::move(processor));
    // Must follow the configuring call, which creates the text view that takes the role.
    setIsHeader(isHeader(embed.content()));
}

bool VZTArticleBodyCell::isHeader(const QString& html)
{
    // No strong tag may stand inside the phrase, so <strong>A</strong> is a header, but
    // <strong>A</strong> b <strong>C</strong> is not.
    static const QRegularExpression header(R"(^\s*<strong\b[^>]*>((?!</?strong\b).)*</strong>\s*$)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return header.match(html).hasMatch();
}

void VZTArticleBodyCell::setIsHeader(bool isHeader)
{
    // Readers go from header to header as from one part of the story to the next.
    if (m_textViewManager) {
        m_textViewManager->getTextView()->setAccessibilityRole(
            isHeader ? ui::AccessibilityRole::Heading : ui::AccessibilityRole::None);
    }
}

QSizeF VZTArticleBodyCell::sizeForText(const QString& html, unsigned fontSize, unsigned width)
{
    return sizeForiOS7PreformattedHTML(formatted(html, fontSize), width);
}

void VZTArticleBodyCell::blankOut()
{
    if (m_textViewManager)
        m_textViewManager->getTextView()->removeFromSuperview();
}

} // namespace vzt
