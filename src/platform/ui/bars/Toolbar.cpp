/*
 * Lays items out from left to right in two passes: the first measures what the row has to spare,
 * the second places the views and hands that out to flexible spaces.
 */
#include "platform/ui/bars/Toolbar.h"

#include <algorithm>

namespace vzt::ui {
namespace {

/// Between two items that are not spaces, whatever spaces stand between them.
constexpr qreal kGap = 10;

} // namespace

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items)
{
    // Layout dereferences the items unchecked.
    std::erase(items, nullptr);
    m_items = std::move(items);
    reloadItems();
}

void Toolbar::addItemViews()
{
    m_views.clear();
    for (const auto& item : m_items)
        m_views.push_back(addItemView(item));
}

void Toolbar::layoutItemViews()
{
    const auto lengthAt
        = [&](size_t index) { return m_views[index] ? alignedWidth(*m_views[index]) + kGap : m_items[index]->width(); };

    // The added gap makes up for the one counted after the last item. With 300 between the
    // margins, views of 40 and 60 around a flexible space of width 0 leave 310 - 50 - 70 = 190.
    qreal spare = row().width() - 2 * kBarMargin + kGap;
    for (size_t index = 0; index < m_views.size(); ++index)
        spare -= lengthAt(index);
    const auto flexibleCount = std::ranges::count_if(m_items, &BarButtonItem::isFlexibleSpace);

    qreal x = kBarMargin;
    for (size_t index = 0; index < m_views.size(); ++index) {
        if (holds(m_views[index]))
            place(*m_views[index], x);
        x += lengthAt(index);
        // Reached only with a flexible space, so the count is not zero. An overfull row adds
        // nothing.
        if (m_items[index]->isFlexibleSpace())
            x += std::max<qreal>(0, spare) / flexibleCount;
    }
}

} // namespace vzt::ui
