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
    /// What the data source calls the item that the view shows, or for a header or footer its section. Empty for
    /// decorations.
    QString identity;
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
    /// The element whose view the data source is being asked for.
    std::optional<LayoutAttributes> requested;

    std::optional<BatchUpdate> batch;
    std::vector<std::function<void(bool)>> batchCompletions;
    std::optional<Transition> transition;

    /// The element whose view had the keyboard's focus when it left the screen; the focus comes back with it.
    struct FocusHolder {
        ElementKey key;
        /// The item's identity, or the section's: a reload moves the focus to wherever it went, and ends it for an
        /// element without.
        QString identity;
        keyboard::FocusMark mark;
    };
    std::optional<FocusHolder> focusMark;

    std::set<IndexPath> selection;
    /// The item under the finger when it landed, followed through batches while the finger stays down. Only it can be
    /// tapped, and only while it still lies under the finger.
    std::optional<IndexPath> pressedItem;
    /// Its cell, which a reload may change.
    std::weak_ptr<CollectionViewCell> pressedCell;
    bool pressIsLit = false;
    /// The pressed item's identity, by which a reload finds where it went. Without one a reload ends the press.
    QString pressedIdentity;
    /// Everything has been reloaded since, and the data source is yet to say where the pressed item is now.
    bool pressIsSought = false;
    Timer highlightTimer;
    /// The touch began beside the cells and belongs to the views around.
    bool passesTouchOn = false;
};

} // namespace vzt::ui
