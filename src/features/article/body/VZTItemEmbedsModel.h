#pragma once

#include "features/article/body/VZTEmbed.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt {

/// The built body of one item.
struct VZTItemEmbedsModel {
    VZTEmbeds newsArticleAsEmbeds;
    /// One for each segment, and empty unless that is text.
    std::vector<ui::AttributedString> newsArticleAsAttributtedStrings;
    /// The reader's font-size step that the strings were made at.
    int currentFontSize = 0;
    /// The item's `lastModDate`.
    QString lastModifiedDate;

    bool isNewsArticleEmbedContentLoaded() const
    {
        return newsArticleAsAttributtedStrings.size() == newsArticleAsEmbeds.size();
    }
};

} // namespace vzt
