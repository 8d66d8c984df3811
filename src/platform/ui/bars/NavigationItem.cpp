/*
 * Holds one screen's contribution to the bar; the setters store through `change`, which has the
 * bar rebuild its views at once.
 */
#include "platform/ui/bars/NavigationItem.h"

#include "platform/ui/bars/Bar.h"

namespace vzt::ui {

template <class Value>
void NavigationItem::change(Value& property, Value value)
{
    property = std::move(value);
    // Without a living bar the value is just stored.
    if (const auto bar = m_bar.lock())
        bar->reloadItems();
}

void NavigationItem::setTitle(const QString& title)
{
    change(m_title, title);
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    // Recorded before `change`, whose reload already needs it. Setting the same view again keeps
    // the first size, as the bar may since have squeezed the view from 200 to 150.
    if (view && view != m_titleView)
        m_titleViewSize = view->size();
    change(m_titleView, std::move(view));
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    change(m_left, std::move(item));
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    change(m_right, std::move(item));
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    change(m_back, std::move(item));
}

void NavigationItem::setHidesBackButton(bool hides)
{
    change(m_hidesBackButton, hides);
}

} // namespace vzt::ui
