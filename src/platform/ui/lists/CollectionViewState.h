#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/lists/BatchUpdate.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/ReusePool.h"

namespace vzt::ui {

/// What tells one element from another. Cells sort first, in ascending order.
struct ElementKey {
    ElementCategory category = ElementCategory::Cell;
    IndexPath indexPath;
    QString kind;

    static ElementKey of(const LayoutAttributes& place) { return {place.category, place.indexPath, place.kind}; }
    bool operator==(const ElementKey&) const = default;
    bool operator<(const ElementKey& other) const
    {
        return std::tie(category, indexPath, kind) < std::tie(other.category, other.indexPath, other.kind);
    }
};

struct ShownElement {
    LayoutAttributes attributes;
    /// Null where the data source gave none.
    std::shared_ptr<CollectionReusableView> view;
};

/// Shared by the files that make up `CollectionView`.
struct CollectionView::State {
    /// Exists while the animation of a batch is being set up.
    struct Transition {
        /// Where the elements that were near the screen lay before the batch, under their new keys.
        std::map<ElementKey, QRectF> formerFrames;
        std::vector<ShownElement> leaving;
    };

    std::weak_ptr<CollectionViewDataSource> dataSource;
    std::weak_ptr<CollectionViewDelegate> delegate;
    ReusePool pool;

    /// The number of items in each section.
    std::vector<int> counts;
    bool hasCounts = false;
    bool needsReload = true;
    EdgeInsets laidOutInset;

    std::map<ElementKey, ShownElement> shown;
    /// The data source may call back while it is asked for views.
    bool isUpdatingViews = false;
    /// While the views of a reload are shown: every element may show something else than before.
    bool isReloading = false;
    /// The element whose view the data source is being asked for.
    std::optional<LayoutAttributes> requested;

    std::optional<BatchUpdate> batch;
    std::vector<std::function<void(bool)>> batchCompletions;
    std::optional<Transition> transition;

    /// The element whose view had the keyboard's focus when it left the screen; the focus comes back with it.
    std::optional<std::pair<ElementKey, keyboard::FocusMark>> focusMark;

    std::set<IndexPath> selection;
    /// The item under the finger when it landed, followed through batches while the finger stays down. Only it can be
    /// tapped, and only while it still lies under the finger.
    std::optional<IndexPath> pressedItem;
    /// Its cell, which a reload may change.
    std::weak_ptr<CollectionViewCell> pressedCell;
    bool pressIsLit = false;
    /// What the pressed cell showed when a reload under the finger took it away. The item that then takes its place
    /// is the one pressed only if it shows the same; until it is shown, the press hangs on that.
    std::optional<QString> pressedShowed;
    Timer highlightTimer;
    /// The touch began beside the cells and belongs to the views around.
    bool passesTouchOn = false;
};

} // namespace vzt::ui
