#pragma once

#include "platform/ui/animation/Tracks.h"
#include "platform/ui/core/View.h"

#include <optional>

namespace vzt::ui {

class Layer;

/// Everything a view holds. Only the toolkit's core includes this, so that it can change without rebuilding the rest.
struct ViewState {
    explicit ViewState(View& owner)
        : view(owner)
    {
    }

    // Hierarchy and layout
    void insert(const std::shared_ptr<View>& subview, std::size_t index);
    void unlink();
    void announceWindow(Window* target);
    void enterWindow(Window* target);
    void adoptWindow(Window* target);
    void spreadTint();
    void askAncestorsForLayout();
    void layOut();

    /// The one way in which a pose changes: it animates, resizes the subviews and tells the view.
    void setPose(const Pose& next);
    Pose presentation() const { return tracks.apply(pose); }
    QTransform toWindow() const;

    // Drawing
    /// Whether the view's class overrides `draw`.
    bool drawsContent();
    void draw(QPainter& painter) { view.draw(painter); }
    bool clips() const { return clipsToBounds || maskCorners != NoCorners; }
    void appearanceChanged();
    void requestFrame() const;

    View& view;
    View* superview = nullptr;
    Window* window = nullptr;
    /// The window that the view last heard of through `didMoveToWindow`.
    Window* reportedWindow = nullptr;
    bool hasBeenInWindow = false;
    std::vector<std::shared_ptr<View>> subviews;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    std::weak_ptr<ViewOwner> owner;
    qint64 tag = 0;

    Pose pose;
    Tracks tracks;
    AutoresizingMask autoresizingMask = FlexibleNone;
    /// How far autoresizing would have shrunk the view below nothing, so that growing again restores its margins.
    QSizeF sizeDeficit{0, 0};
    bool autoresizesSubviews = true;
    bool needsLayout = true;
    bool subviewNeedsLayout = false;
    bool isLayingOut = false;

    bool isHidden = false;
    bool clipsToBounds = false;
    Corners maskCorners = NoCorners;
    qreal maskRadius = 0;
    qreal borderWidth = 0;
    QColor borderColor = Qt::black;
    Shadow shadow;
    QColor tintColor;
    QImage contents;
    EdgeInsets capInsets;
    bool contentsAreLive = false;
    ContentMode contentMode = ContentMode::ScaleToFill;
    /// These count changes, so that the renderer can tell what is stale.
    unsigned appearanceVersion = 0;
    unsigned drawingVersion = 0;
    std::optional<bool> overridesDraw;
    /// Made when the view is first shown.
    std::shared_ptr<Layer> layer;

    bool isUserInteractionEnabled = true;
    bool isExclusiveTouch = false;
    QString accessibilityLabel;
    QString accessibilityHint;
    AccessibilityRole accessibilityRole = AccessibilityRole::None;
    std::optional<bool> isAccessibilityElement;
    bool accessibilityElementsHidden = false;
    bool accessibilityViewIsModal = false;
    bool accessibilityOutlastsScreens = false;
    bool accessibilityReadsThrough = false;
    std::optional<bool> accessibilityChecked;
    std::optional<bool> accessibilityExpanded;
};

/// A view fainter than this is neither seen nor touched.
inline constexpr qreal kLeastVisibleAlpha = 0.01;

} // namespace vzt::ui
