#pragma once

#include "platform/ui/lists/TableViewCell.h"

namespace vzt {

namespace ui {
class Label;
}
class VZTSearchResult;

/// A hit's title above its date and kind.
class VZTSearchCell : public ui::TableViewCell {
public:
    static QSizeF sizeForCellWithWidth(qreal width, const VZTSearchResult& result);

    void configureCellWithSearchResult(const VZTSearchResult& result);
    /// The text lies outside the row, which then has no height.
    void configureCellForNoResults();
    void prepareForReuse() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_searchTitleLabel;
    std::shared_ptr<ui::Label> m_searchSubtitleLabel;
};

} // namespace vzt
