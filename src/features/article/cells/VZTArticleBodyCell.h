#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"
#include "kit/widgets/VZTRichTextViewDataSource.h"

namespace vzt {

class VZTEmbed;

/// One text segment of an article's body.
class VZTArticleBodyCell : public VZTCollectionViewCell {
public:
    using LinkProcessor = VZTAttributedTextViewTextDelegateLinkProcessor;

    // For text that the body builder has formatted. Blank text has no height.
    void configureCellForiOS7PreformattedHTML(const ui::AttributedString& text, std::weak_ptr<LinkProcessor> processor);
    static QSizeF sizeForiOS7PreformattedHTML(const ui::AttributedString& text, unsigned width);

    // For a segment's HTML, which is formatted on the spot and one point smaller than `fontSize`.
    void configureCellForBodyContent(const VZTEmbed& embed, std::weak_ptr<LinkProcessor> processor, unsigned fontSize);
    static QSizeF sizeForText(const QString& html, unsigned fontSize, unsigned width);

    void blankOut();

    /// Whether a segment's HTML is one of the story's headers, which the body builder makes a paragraph that is all one
    /// bold phrase.
    static bool isHeader(const QString& html);
    /// Readers take the text shown as a heading, or else as a paragraph of the story.
    void setIsHeader(bool isHeader);

private:
    std::shared_ptr<VZTRichTextViewDataSource> m_textViewManager;
};

} // namespace vzt
