#pragma once

#include "features/article/body/VZTEmbed.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt {

/// Turns an article's HTML into segments, and those into styled text. Safe on any thread.
class VZTEmbedBuilderUtil {
public:
    using Strings = std::vector<ui::AttributedString>;

    /// The dateline, if there is one, goes before the first text segment.
    static VZTEmbeds buildEmbedsForDecodedHTMLString(const QString& html, const QString& itemDateLine);
    /// Makes bold paragraphs of the first three levels of headings.
    static QString removeHTMLHeaderTagsFromString(QString html);

    /// `fontSize` is the reader's step, not points.
    static Strings buildAttributedStringContentForArticleAsEmbeds(const VZTEmbeds& embeds, int fontSize);
    static void updateAttributedStringFontSizeForAttributedStrings(Strings& strings, int fontSize);
    static int pointSizeForStep(int step) { return 2 * step + 18; }
};

} // namespace vzt
