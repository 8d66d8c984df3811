#pragma once

#include "tests/support/Testing.h"

#include <QDBusConnection>
#include <QRect>
#include <QSet>

#include <vector>

namespace vzt::test {

/// One element as the desktop's screen readers take it.
struct DesktopElement {
    QString role;
    QString name;
    /// On the display, in pixels.
    QRect extents;
    QSet<uint> states;

    bool operator==(const DesktopElement&) const = default;
};

/// The accessibility states that the checks ask about, by the desktop's numbers.
namespace desktop_state {
inline constexpr uint kChecked = 4;
inline constexpr uint kFocusable = 11;
inline constexpr uint kFocused = 12;
inline constexpr uint kShowing = 25;
} // namespace desktop_state

/// A desktop of a test's own: a display server, a session bus, and the accessibility bus with its registry, which the
/// session bus starts when an application or a reader first asks for it. It reads the applications there as a screen
/// reader does, over the accessibility bus.
class DesktopReader {
public:
    DesktopReader();

    /// Empty once the display and the buses answer; else what went wrong.
    const QString& complaint() const { return m_complaint; }
    /// What a process needs to show itself on this desktop (see `relaunchAlongside`).
    QStringList environment() const;
    /// The elements of the windows of every application that has joined the registry, depth first, in the order
    /// that they give them. Empty while none has.
    std::vector<DesktopElement> read();
    /// The environment that the accessibility bus runs in, as "NAME=value". Empty when it does not run.
    QStringList accessibilityBusEnvironment() const;

private:
    struct Reference {
        QString service;
        QString path;
    };

    QString startDisplay();
    QString startSessionBus();
    QString connectToReaders();
    void readBelow(const Reference& parent, std::vector<DesktopElement>& elements);
    DesktopElement readElement(const Reference& element);
    QList<Reference> childrenOf(const Reference& parent);
    QDBusMessage call(
        const Reference& target, const QString& interface, const QString& method, const QVariantList& arguments = {});

    QString m_busAddress;
    ChildProcess m_display;
    ChildProcess m_sessionBus;
    QString m_displayName;
    QString m_complaint;
    QDBusConnection m_readers;
};

} // namespace vzt::test
