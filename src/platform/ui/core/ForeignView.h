#pragma once

#include "platform/ui/core/View.h"

#include <QPointer>

class QAccessibleInterface;
class QQuickItem;

namespace vzt::ui {

/// Shows a Qt Quick item that something else made, such as a web page, below its own subviews. Touches on the view
/// reach the item as mouse events, and keys do once it has been tapped.
class ForeignView : public View {
public:
    explicit ForeignView(const QRectF& frame = {});
    ~ForeignView() override;

    /// The caller keeps ownership. The view sets the item's parent item, size and scale.
    void setItem(QQuickItem* item);
    QQuickItem* item() const;
    /// The item's units to a point. It is sized in the desktop's units so that it stays sharp, and should magnify its
    /// content by this factor.
    qreal itemZoom() const { return m_zoom; }
    /// Off at first, which leaves the wheel to the scroll views around.
    void setForwardsWheel(bool forwards) { m_forwardsWheel = forwards; }

    /// What the hosted item offers the desktop's screen readers, such as a page's own elements, which they enter as the
    /// child of this view's element. Null where it offers nothing; at first, whatever the toolkit offers for the item.
    virtual QAccessibleInterface* hostedAccessible() const;
    /// The item that the hosted item is placed in while it shows, which readers climbing up from what it offers reach
    /// first. Null while it does not show.
    QQuickItem* placedIn() const;
    /// The view whose hosted item is placed in `item`, if any.
    static std::shared_ptr<ForeignView> placedIn(const QObject* item);

    bool canBecomeFirstResponder() const override { return true; }
    bool resignFirstResponder() override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    bool wheelScrolled(const WheelEvent& event) override;
    bool keyPressed(const QKeyEvent& event) override;
    bool keyReleased(const QKeyEvent& event) override;

    /// For the renderer, before each frame.
    void placeItem(QQuickItem& parent);
    /// For the renderer, once the view no longer shows.
    void unplaceItem();

protected:
    virtual void itemZoomDidChange() { }
    void boundsDidChange(const QRectF& oldBounds) override;

private:
    void resizeItem();

    QPointer<QObject> m_item;
    QPointer<QQuickItem> m_placedIn;
    qreal m_zoom = 1;
    bool m_forwardsWheel = false;
};

} // namespace vzt::ui
