#pragma once

#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/core/View.h"

namespace vzt::ui {

inline constexpr qreal kBarHeight = 44;
/// Between a bar's edge and its outermost item.
inline constexpr qreal kBarMargin = 16;

/// What navigation bars and toolbars share. The items stand in the lowest 44 points, above whatever a subclass inserts
/// at index 0. The background is the view's own: its colour, near white at first, and its contents.
class Bar : public View {
public:
    /// An empty frame stands for the screen's width and the standard height.
    explicit Bar(const QRectF& frame = {});

    QSizeF sizeThatFits(const QSizeF& limit) const override { return {width(), kBarHeight}; }

    /// For items, when they have changed.
    void reloadItems();

protected:
    void setUp() override;
    void layoutSubviews() override;
    void didMoveToWindow() override;

    View& row() const { return *m_row; }
    /// Puts an item's view in the row and answers it. Null for a space, or for no item.
    std::shared_ptr<View> addItemView(const std::shared_ptr<BarButtonItem>& item);
    /// Puts a view in the row. One that was there before the reload stays in place, so a touch on it goes on.
    void addToRow(const std::shared_ptr<View>& view);
    /// Leaves a view alone once another bar has taken it.
    bool holds(const std::shared_ptr<View>& view) const { return view && view->superview() == m_row.get(); }
    static qreal alignedWidth(const View& view);
    /// Centres it vertically, with its aligned left edge at `x`.
    void place(View& view, qreal x) const;

    /// Whether an item that another replaces in its place hands that one the keyboard, as a page's Reload that gives
    /// way to Stop while the page loads. Not on a bar whose items go with their screen.
    virtual bool handsKeysOnInPlace() const { return false; }

private:
    virtual void addItemViews() = 0;
    virtual void layoutItemViews() = 0;

    std::shared_ptr<View> m_row;
    std::vector<std::shared_ptr<View>> m_staleViews;
    /// The view that each item was last given, so that the keyboard stays with an item whose view is made again.
    std::vector<std::pair<std::weak_ptr<BarButtonItem>, std::weak_ptr<View>>> m_itemViews;
};

} // namespace vzt::ui
