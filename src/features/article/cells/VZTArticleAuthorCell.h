/*
 * A collection cell for an article's authors, which reports taps to a delegate it doesn't keep
 * alive.
 */
#pragma once

#include "features/article/cells/CellDelegates.h"
#include "kit/widgets/VZTCollectionViewCell.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt {

namespace ui {
class Label;
}

class VZTItemModel;

/// An article's byline.
class VZTArticleAuthorCell : public VZTCollectionViewCell {
public:
    void configureCellForArticle(const VZTItemModel& article);
    void setAuthorTappedDelegate(std::weak_ptr<VZTAuthorTappedDelegate> delegate) { m_delegate = std::move(delegate); }

    // Needs no cell, so a row can be measured before one exists. The width is that of the whole
    // row, margins included.
    static QSizeF sizeForAuthorString(const ui::AttributedString& authors, unsigned width);

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_authorLabel;
    std::weak_ptr<VZTAuthorTappedDelegate> m_delegate;
};

} // namespace vzt
