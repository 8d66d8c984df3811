#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"

namespace vzt {

class VZTBigStoryBaseImageGridView;
class VZTItemModel;

/// The base of the cards that stand for a whole big story: its title, its label on green, and a grid of its members.
class VZTBigStoryCardCell : public VZTBasicChannelItemCell {
public:
    using Item = std::shared_ptr<VZTItemModel>;

    VZTBigStoryCardCell();

    /// Null empties the card.
    void configureForItem(const Item& item);

    const std::shared_ptr<ui::Label>& title() const { return m_title; }
    const std::shared_ptr<ui::Label>& label() const { return m_label; }
    const std::shared_ptr<VZTBigStoryBaseImageGridView>& gridView() const { return m_gridView; }

protected:
    static constexpr qreal kTextMargin = 12;

    void setUp() override;
    void layoutSubviews() override;

    virtual QString titleForItem(const VZTItemModel& item) const;
    /// Places the views in a card of that width, and answers the height that they take.
    virtual qreal layOutForWidth(qreal width) = 0;
    /// Takes the item's texts, so it is for a cell that is never shown.
    int measure(const Item& item, int width);

    std::shared_ptr<ui::View> m_labelBackgroundView;
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::View> m_gridViewContainer;

private:
    void configureTextsForItem(const Item& item);
    void createAndPopulateGridViewForItem(const Item& item);

    std::shared_ptr<VZTBigStoryBaseImageGridView> m_gridView;
};

} // namespace vzt
