/*
 * Keeps a row of item views at the bottom of a bar and rebuilds it whenever the bar enters a
 * window or an item changes. `reloadItems` drives this: the subclass adds its views through
 * `addItemView` and `addToRow`, those not added again are removed, and the rest is laid out
 * without animation. Keyboard focus is taken from the old views first and given back at the end.
 */
#include "platform/ui/bars/Bar.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"

#include <cmath>

namespace vzt::ui {
namespace {

const QColor kBackgroundColor(248, 248, 248);

/// Lets touches between the items through, to the bar and to what a subclass has put behind.
class Row : public View {
public:
    using View::View;

    View* hitTest(const QPointF& point) override
    {
        View* hit = View::hitTest(point);
        if (hit != this)
            return hit;
        // An item's own subviews may reach beyond it, towards the screen's edge.
        for (const auto& item : subviews()) {
            // The parts are asked directly below, past the item's own hit test, so its hidden and
            // disabled states have to be checked here.
            if (item->isHidden() || !item->isUserInteractionEnabled())
                continue;
            for (const auto& part : item->subviews()) {
                if (View* outlier = part->hitTest(convertPointToView(point, part.get())))
                    return outlier;
            }
        }
        return nullptr;
    }
};

} // namespace

// A frame with either side at zero counts as empty and loses both sides, but keeps its corner.
Bar::Bar(const QRectF& frame)
    : View(frame.isEmpty() ? QRectF(frame.topLeft(), QSizeF(screen::width(), kBarHeight)) : frame)
{
}

void Bar::setUp()
{
    View::setUp();
    setBackgroundColor(kBackgroundColor);
    m_row = add<Row>();
}

void Bar::reloadItems()
{
    // An item that is pressed by keys, such as Edit that becomes Cancel, keeps the keyboard in the view made for it.
    std::weak_ptr<BarButtonItem> focusedItem;
    std::optional<keyboard::FocusMark> focus;
    size_t focusedPlace = 0;
    for (const auto& [item, view] : std::exchange(m_itemViews, {})) {
        const auto shown = view.lock();
        if (!focus && shown && (focus = keyboard::takeFocusFrom(*shown)))
            focusedItem = item;
        // Counts the items before the focused one: if the third has the focus, this stops at 2.
        // Spaces count too, as they have entries without a view.
        focusedPlace += !focus;
    }
    performWithoutAnimation([&] {
        m_staleViews = m_row->subviews();
        addItemViews();
        for (const auto& view : std::exchange(m_staleViews, {}))
            view->removeFromSuperview();
        Bar::layoutSubviews();
        m_row->layoutIfNeeded();
    });
    const auto item = focusedItem.lock();
    // The check for null matters, since a vanished item would otherwise equal any other vanished
    // one. A match also implies that `focus` is set.
    const auto stays
        = std::ranges::find_if(m_itemViews, [&](const auto& each) { return item && each.first.lock() == item; });
    if (stays != m_itemViews.end()) {
        if (const auto shown = stays->second.lock())
            keyboard::returnFocus(*shown, *focus);
    } else if (focus && handsKeysOnInPlace() && focusedPlace < m_itemViews.size()) {
        if (const auto shown = m_itemViews[focusedPlace].second.lock())
            keyboard::returnFocus(*shown, *focus);
    }
}

std::shared_ptr<View> Bar::addItemView(const std::shared_ptr<BarButtonItem>& item)
{
    if (!item)
        return nullptr;
    item->m_bar = weak(this);
    auto view = item->makeView();
    addToRow(view);
    m_itemViews.emplace_back(item, view);
    return view;
}

void Bar::addToRow(const std::shared_ptr<View>& view)
{
    // A view found among the stale ones is struck off that list, which saves it from removal, and
    // is not added a second time.
    if (view && !std::erase(m_staleViews, view))
        m_row->addSubview(view);
}

void Bar::layoutSubviews()
{
    // In a bar 64 high the row starts at 20.
    m_row->setFrame({0, bounds().height() - kBarHeight, bounds().width(), kBarHeight});
    layoutItemViews();
}

void Bar::didMoveToWindow()
{
    if (window())
        reloadItems();
}

qreal Bar::alignedWidth(const View& view)
{
    return view.width() - view.alignmentRectInsets().horizontal();
}

void Bar::place(View& view, qreal x) const
{
    // With x = 16 and a left inset of 8, the view's origin is at 8, and a height of 22 puts it 11
    // down.
    view.setOrigin({std::round(x - view.alignmentRectInsets().left), std::round((kBarHeight - view.height()) / 2)});
}

} // namespace vzt::ui
