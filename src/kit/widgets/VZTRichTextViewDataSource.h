#pragma once

#include "kit/theme/Colors.h"
#include "platform/ui/controls/TextView.h"

namespace vzt {

class VZTAttributedTextViewTextDelegateLinkProcessor {
public:
    virtual ~VZTAttributedTextViewTextDelegateLinkProcessor() = default;
    /// The address of a tapped link, as the HTML gave it.
    virtual void processLinkWithURL(const QString& url) = 0;
};

class VZTRichTextViewDataSourceDelegate {
public:
    virtual ~VZTRichTextViewDataSourceDelegate() = default;
    /// The HTML given to `setupTextWithHTML` is now in the text view.
    virtual void textIsFormatted() = 0;
};

/// Owns a text view that shows a piece of HTML in the house style, measures it, and passes on taps on its links.
class VZTRichTextViewDataSource : public Object, public ui::TextViewDelegate {
public:
    using LinkProcessor = VZTAttributedTextViewTextDelegateLinkProcessor;

    explicit VZTRichTextViewDataSource(std::weak_ptr<LinkProcessor> linkProcessor = {});

    /// Safe on any thread.
    static ui::AttributedString vztFormattedHTMLFromHTML(const QString& html, int fontSize, const QColor& textColor);

    const std::shared_ptr<ui::TextView>& getTextView() const { return m_textView; }
    void setLinkProcessor(std::weak_ptr<LinkProcessor> processor) { m_linkProcessor = std::move(processor); }
    void setRichTextDelegate(std::weak_ptr<VZTRichTextViewDataSourceDelegate> delegate);

    /// Formats in the background, unless the HTML is that of the last call. Text set meanwhile wins over the result.
    void setupTextWithHTML(const QString& html, int fontSize);
    void iOS7setupPreformatedAttributedTextWithHTML(const ui::AttributedString& text);
    QString text() const { return m_textView->text(); }
    void clearText();

    /// The rectangle's width, by the height that the text needs between the side insets.
    QSizeF sizeOfTextToFitRect(const QRectF& rect, const ui::EdgeInsets& edgeInset);
    /// Gives the text view the insets, and the rectangle at the measured height.
    void fitTextToRect(const QRectF& rect, const ui::EdgeInsets& edgeInset);

    void textViewDidTapLink(ui::TextView& view, const QString& link, ui::TextRange range) override;

protected:
    void setUp() override;
    virtual QColor textColor() const { return colors::darkGrey(); }
    virtual QColor hyperlinkColor() const { return colors::mainDarkBlue(); }

private:
    std::shared_ptr<ui::TextView> m_textView;
    std::weak_ptr<LinkProcessor> m_linkProcessor;
    std::weak_ptr<VZTRichTextViewDataSourceDelegate> m_richTextDelegate;
    std::optional<QString> m_oldHtml;
    /// Counts the changes of text, so that formatting which has been overtaken is dropped.
    int m_revision = 0;
};

} // namespace vzt
