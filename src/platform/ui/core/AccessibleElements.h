#pragma once

#include "platform/ui/core/View.h"

#include <QAccessibleObject>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The elements as the desktop's readers see them: our views, and the window that holds them, behind the interfaces of
// the toolkit's bridge.

namespace vzt::ui {

/// The desktop window, whose children are the elements that readers were last told of. An element that goes is let go
/// of on the next turn of the loop, as a question about it may be being answered.
class AccessibleScreen : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override { return QAccessible::Window; }
    QRect rect() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::State state() const override;

    QAccessibleInterface* interfaceFor(const View& view) const;
    /// The interface that readers were given for the view when it last was an element, whether or not it is now.
    QAccessibleInterface* formerInterfaceFor(const std::shared_ptr<View>& view) const;
    /// The role that readers were told for the view's element, while it has one, in sight or out of it.
    std::optional<AccessibilityRole> toldRoleOf(const std::shared_ptr<View>& view) const;
    /// The views within this one, itself included, that have elements, in sight or out of it.
    std::vector<std::shared_ptr<View>> elementViewsWithin(const View& view) const;
    /// The view of an element that readers were given, while it lives.
    std::shared_ptr<View> viewOf(QAccessible::Id element) const;
    /// Lets go of the view's element, of which readers have been told that it went: the view is given a new one.
    void forget(const View& view) const;
    /// Lets go of the elements whose views have gone, or have left the shown windows: each stays whole, as one that is
    /// going, until the next turn of the loop, while readers hear that it went. Answers them, for readers to be told.
    /// One that is only out of sight stays the element that readers may hold.
    std::vector<QAccessibleInterface*> forgetGone() const;
    /// Takes the elements that show now as the window's children. For the reports, never for a question.
    void refresh() const;

private:
    /// The elements of one reading, and where each stands, so that readers and reports find one in constant time.
    struct Children {
        unsigned long long version = 0;
        QList<QAccessibleInterface*> list;
        std::unordered_map<const QAccessibleInterface*, int> indexOf;
        std::unordered_map<const View*, QAccessibleInterface*> byView;
    };

    const Children& children() const;

    mutable std::optional<Children> m_children;
    mutable std::map<std::weak_ptr<View>, QAccessible::Id, std::owner_less<>> m_ids;
};

/// While one stands, readers are being told what changed: what the toolkit's bridge asks of an element then, as its
/// name for a report of a new one, is no reader's question about it.
class TellingReaders {
public:
    TellingReaders();
    ~TellingReaders();
    TellingReaders(const TellingReaders&) = delete;
    TellingReaders& operator=(const TellingReaders&) = delete;
};

/// The desktop window's element while readers listen and the window is open; null otherwise.
AccessibleScreen* desktopScreen();

/// Whether the element is gone: its view was destroyed, though readers may not have been told yet, or readers were told
/// that it went, while it waits to be let go of.
bool hasGone(QAccessible::Id element);

} // namespace vzt::ui
