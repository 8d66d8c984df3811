#pragma once

#include "platform/ui/core/View.h"

#include <QPointer>

#include <functional>
#include <optional>

class QAccessibleInterface;
class QKeyEvent;
class QQuickItem;

namespace vzt::ui {

/// Shows a Qt Quick item that something else made, such as a web page, below its own subviews. Touches on the view
/// reach the item as mouse events, and keys do once it has been tapped or the keyboard's focus has come to it. Keys
/// that the item does not use go on to the responders around the view and to the keyboard.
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
    /// Whether readers are told as the focus moves within what the item offers: only while the item has the focus, by
    /// the keys or by a reader's own request. Not once the keys have left this view: a page tells of its focus late,
    /// as its process answers after the keys have gone on, and readers told then would be taken back into a page that
    /// no key reaches. Nor while the keyboard has only just come to this view and no key has gone into the item since:
    /// the item then moves its focus by itself, as a page does from its document to a player and back, and readers,
    /// told of this view as the keyboard came, would hear each of those places for the one key.
    bool tellsHostedFocus() const { return hasHostedFocus() && !m_isLanding; }
    /// Whether the keyboard has just come to this view, by Tab or Shift+Tab, and no key has gone into the item since:
    /// the item then puts its focus on its first place or its last at once, as a page does on its first control or
    /// its last, which readers are told of as the keys are there.
    bool isLanding() const { return m_isLanding; }
    /// The view whose hosted item is placed in `item`, if any.
    static std::shared_ptr<ForeignView> placedIn(const QObject* item);

    /// What a foreign view needs of the keyboard, which stands above views and tells it as it enters and leaves:
    /// whether the keyboard's focus is on a view, and taking a key as it takes those that no responder used.
    struct Keyboard {
        std::function<bool(const View&)> isOn;
        std::function<bool(const QKeyEvent&)> handleKey;
    };
    /// For the desktop window, which hands the keyboard its keys, as it opens.
    static void setKeyboard(Keyboard keyboard);

    /// For the keyboard, as its focus comes to the view by Tab (`forward`) or Shift+Tab: the item takes the focus and
    /// the keys, and the next Tab or Shift+Tab moves its own focus to its first place or its last, until it gives the
    /// focus back and Tab goes on from the view.
    void keyboardDidEnter(bool forward);
    /// For the keyboard, as its focus comes back to the view that had it, as a list that reloads takes it away from
    /// its views and gives it back: the item takes the keys again where it had them, and readers are told of the focus
    /// within it as they were before, such as a player's control that the keys are on.
    void keyboardDidReturn();
    /// For the keyboard, as its focus leaves the view.
    void keyboardDidLeave();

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
    class KeysBack;

    /// What the keys were doing within the item as the view last let them go.
    struct KeysLeft {
        std::optional<bool> tabbedForward;
        bool isLanding = false;
    };

    /// Whether the keys are on this view, or the item has the window's focus that something else gave it.
    bool hasHostedFocus() const;
    void resizeItem();
    /// The item takes the focus, at once where it is placed, else as it is placed, which a view that has just come
    /// back to the screen waits for.
    void focusItem(Qt::FocusReason reason);
    void itemFocusDidChange(bool hasFocus);
    /// What the item handed back: a key that it did not use.
    void keyWasNotUsed(const QKeyEvent& event);

    QPointer<QObject> m_item;
    QPointer<QQuickItem> m_placedIn;
    std::unique_ptr<KeysBack> m_keysBack;
    /// Just before the item and just after it, where it gives the focus away to as Shift+Tab leaves its first place or
    /// Tab its last: so the focus never goes on from it to another view's item, such as the next page of a story.
    std::unique_ptr<QQuickItem> m_wayBack;
    std::unique_ptr<QQuickItem> m_wayOn;
    /// The way that the last Tab given to the item went, while the keyboard's focus is on the view.
    std::optional<bool> m_tabbedForward;
    /// From the keyboard's coming to the view until the next key goes into the item, or the keyboard leaves.
    bool m_isLanding = false;
    KeysLeft m_keysLeft;
    /// Why the item takes the focus once it is placed, while the view has the keys.
    std::optional<Qt::FocusReason> m_focusOnPlacing;
    qreal m_zoom = 1;
    bool m_forwardsWheel = false;
};

} // namespace vzt::ui
