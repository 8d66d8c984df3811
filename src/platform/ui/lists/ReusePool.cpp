#include "platform/ui/lists/ReusePool.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt::ui {

void ReusePool::registerFactory(const QString& kind, const QString& identifier, ReusableViewFactory factory)
{
    m_shelves[{kind, identifier}].factory = std::move(factory);
}

std::shared_ptr<CollectionReusableView> ReusePool::take(
    const QString& kind, const QString& identifier, IndexPath indexPath)
{
    Shelf& shelf = m_shelves[{kind, identifier}];
    const auto made = [&] {
        auto view = shelf.factory ? shelf.factory() : nullptr;
        if (view)
            view->m_reuseIdentifier = identifier;
        return view;
    };
    auto waiting = std::ranges::find(shelf.views, indexPath, &Waiting::lastIndexPath);
    if (waiting == shelf.views.end()) {
        // The view that left last, unless a reader still holds what it showed, as one reading it aloud holds the part
        // it reads while it brings in what follows: that part keeps its view until it comes back in it, and what comes
        // takes another. Readers hold few, so few wait that long.
        const auto free = std::find_if(shelf.views.rbegin(), shelf.views.rend(),
            [](const Waiting& each) { return !readersHoldWithin(*each.view); });
        if (free == shelf.views.rend())
            return made();
        waiting = std::prev(free.base());
    }
    const auto view = std::move(waiting->view);
    if (waiting->lastIndexPath != indexPath)
        reportElementReplaced(*view);
    shelf.views.erase(waiting);

    view->removeAllAnimations();
    view->setAlpha(1);
    if (auto* cell = dynamic_cast<CollectionViewCell*>(view.get())) {
        if (cell->isHighlighted())
            cell->setHighlighted(false);
        if (cell->isSelected())
            cell->setSelected(false);
    } else {
        view->setHidden(false);
    }
    view->prepareForReuse();
    view->setNeedsLayout();
    return view;
}

void ReusePool::put(const std::shared_ptr<CollectionReusableView>& view, const LayoutAttributes& lastPlace)
{
    // Hiding is cheaper than removing, but headers must not be found among the subviews once they are gone.
    if (lastPlace.category == ElementCategory::Cell && !view->reuseIdentifier().isEmpty())
        view->setHidden(true);
    else
        view->removeFromSuperview();
    if (!view->reuseIdentifier().isEmpty())
        m_shelves[{lastPlace.kind, view->reuseIdentifier()}].views.push_back({view, lastPlace.indexPath});
}

void ReusePool::withdraw(const CollectionReusableView& view)
{
    for (auto& [name, shelf] : m_shelves)
        std::erase_if(shelf.views, [&](const Waiting& waiting) { return waiting.view.get() == &view; });
}

} // namespace vzt::ui
