#pragma once

#include "platform/ui/lists/CollectionViewLayout.h"

namespace vzt::ui {

/// The views of a collection view that wait to be shown again, and the means to make more.
class ReusePool {
public:
    void registerFactory(const QString& kind, const QString& identifier, ReusableViewFactory factory);
    /// A waiting view prepared for reuse, a new one, or null. The view that last showed `indexPath` is preferred, so
    /// that a reload which changes little repaints little.
    std::shared_ptr<CollectionReusableView> take(const QString& kind, const QString& identifier, IndexPath indexPath);
    /// Takes a view off the screen and keeps it.
    void put(const std::shared_ptr<CollectionReusableView>& view, const LayoutAttributes& lastPlace);
    /// For a view that its data source kept and hands back without dequeuing.
    void withdraw(const CollectionReusableView& view);

private:
    struct Waiting {
        std::shared_ptr<CollectionReusableView> view;
        IndexPath lastIndexPath;
    };
    struct Shelf {
        ReusableViewFactory factory;
        std::vector<Waiting> views;
    };

    std::map<std::pair<QString, QString>, Shelf> m_shelves;
};

} // namespace vzt::ui
