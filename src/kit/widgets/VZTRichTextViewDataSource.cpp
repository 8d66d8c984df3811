/*
 * Formats HTML on a background queue and shows the result in a text view that it owns. Each change
 * of text raises `m_revision`, so a result that arrives late can tell that it has been overtaken.
 * The text view also does the measuring, so sizes are those of the text it holds at that moment.
 */
#include "kit/widgets/VZTRichTextViewDataSource.h"

#include "content/text/Strings.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/text/Html.h"

namespace vzt {

VZTRichTextViewDataSource::VZTRichTextViewDataSource(std::weak_ptr<LinkProcessor> linkProcessor)
    : m_linkProcessor(std::move(linkProcessor))
{
}

void VZTRichTextViewDataSource::setUp()
{
    m_textView = make<ui::TextView>();
    m_textView->setLinkTextAttributes({.color = hyperlinkColor(), .underline = true});
    m_textView->setDelegate(shared(this));
}

ui::AttributedString VZTRichTextViewDataSource::vztFormattedHTMLFromHTML(
    const QString& html, int fontSize, const QColor& textColor)
{
    const auto text = ui::attributedStringFromHtml(
        html, {.fontFamily = fonts::kHouseFamily, .fontSize = qreal(fontSize), .textColor = textColor});
    // Trimming looks at the plain characters, but the cut is made in the attributed text, so what
    // remains keeps its styles.
    const KeptRange kept = trimCharactersInSet(text.string(), [](QChar character) { return character.isSpace(); });
    return text.substring({kept.location, kept.length});
}

void VZTRichTextViewDataSource::setRichTextDelegate(std::weak_ptr<VZTRichTextViewDataSourceDelegate> delegate)
{
    m_richTextDelegate = std::move(delegate);
}

void VZTRichTextViewDataSource::setupTextWithHTML(const QString& html, int fontSize)
{
    // The stored HTML is empty at first and after text is set directly; the comparison then fails
    // even for an empty string, and formatting goes ahead.
    if (std::exchange(m_oldHtml, html) == html)
        return;

    // If calls 1 and 2 finish in reverse order, the result of 1 finds the revision at 2 and is
    // dropped, without telling the delegate.
    auto show = guarded(this, [this, revision = ++m_revision](const ui::AttributedString& text) {
        if (revision != m_revision)
            return;
        m_textView->setAttributedText(text);
        if (const auto delegate = m_richTextDelegate.lock())
            delegate->textIsFormatted();
    });
    // The colour is read here, before the work leaves this thread, so formatting runs on copies.
    globalQueue().post([html, fontSize, color = textColor(), show] {
        // The HTML is formatted as an argument, so that happens on the background queue; only
        // `show` waits for the main one.
        mainQueue().post(std::bind_front(show, vztFormattedHTMLFromHTML(html, fontSize, color)));
    });
}

void VZTRichTextViewDataSource::iOS7setupPreformatedAttributedTextWithHTML(const ui::AttributedString& text)
{
    // Overtakes any formatting under way, and forgets the old HTML so that the same HTML can be
    // set again later.
    ++m_revision;
    m_oldHtml.reset();
    m_textView->setAttributedText(text);
}

void VZTRichTextViewDataSource::clearText()
{
    iOS7setupPreformatedAttributedTextWithHTML({});
}

// For a rectangle 300 wide with side insets of 10 each, and 5 each in the view, it asks for 290.
// The view takes off its 10, which leaves 280 for the text.
QSizeF VZTRichTextViewDataSource::sizeOfTextToFitRect(const QRectF& rect, const ui::EdgeInsets& edgeInset)
{
    // The view takes its own side insets off the width, and keeps its lines for as long as text and width stay.
    const qreal width = rect.width() - edgeInset.horizontal() + m_textView->textContainerInset().horizontal();
    return {rect.width(), m_textView->sizeThatFits({width, ui::kUnlimited}).height()};
}

void VZTRichTextViewDataSource::fitTextToRect(const QRectF& rect, const ui::EdgeInsets& edgeInset)
{
    // The insets go in first, so the two side terms cancel out and the text is measured at the
    // width it will have.
    m_textView->setTextContainerInset(edgeInset);
    m_textView->setFrame({rect.topLeft(), sizeOfTextToFitRect(rect, edgeInset)});
}

void VZTRichTextViewDataSource::textViewDidTapLink(ui::TextView&, const QString& link, ui::TextRange)
{
    if (const auto processor = m_linkProcessor.lock())
        processor->processLinkWithURL(link);
}

} // namespace vzt
