#pragma once

#include "platform/foundation/Clock.h"

#include <QPointF>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <optional>

namespace vzt::drive {

/// How a command went. In a test: `ASSERT_TRUE(driver.tap("Inbox"))`, or `ASSERT_EQ(driver.run(...), drive::kDone)` to
/// see the complaint.
struct [[nodiscard]] Outcome {
    /// Empty on success.
    QString complaint;

    explicit operator bool() const { return complaint.isEmpty(); }
    bool operator==(const Outcome&) const = default;
};

inline const Outcome kDone;

std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

/// Works whatever is on the screen as a reader would, through real input events, and runs the main loop while it waits.
/// A screen test needs only a window with a root controller:
///
///     test::TestWindow window;
///     window->setRootViewController(make<InboxViewController>());
///     EXPECT_EQ(drive::Driver().run("tap Edit\n wait '0 Selected'"), drive::kDone);
///
/// Gestures move the platform clock instead of taking real time. A frozen clock is moved along while the driver waits:
/// quickly through animations, and otherwise at the pace of real time. Limits are in real time.
class Driver {
public:
    static constexpr Seconds kPatience = 10s;

    /// Runs a script, one command to a line, up to the first that fails. The complaint then holds that line and the
    /// visible texts. Blank lines and lines that begin with # are passed over.
    Outcome run(const QString& script);
    /// The same for an open file or pipe. Each line runs as soon as it is read, and the application runs meanwhile.
    Outcome runFile(int descriptor);
    /// Where `texts`, `tree` and `watch` print. Standard output at first.
    void setPrinter(std::function<void(const QString&)> printer) { m_printer = std::move(printer); }
    /// How long a command waits for its target to appear or to take touches when its line names no limit.
    void setPatience(Seconds patience) { m_patience = patience; }

    /// Until some visible text or accessible name contains `text`, or none does.
    Outcome wait(const QString& text, Seconds limit = kPatience);
    Outcome gone(const QString& text, Seconds limit = kPatience);
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Seconds limit = kPatience);
    /// Gives animations a moment to end.
    void settle();

    /// These wait for the target to stand still and take touches. An exact match beats a partial one. A tap on a text
    /// that moves or changes while the finger is down is taken back and tried again.
    Outcome tap(const QString& text, Seconds limit = kPatience);
    Outcome tap(const QPointF& point);
    Outcome hold(const QString& text);
    Outcome hold(const QPointF& point);
    Outcome doubleTap(const QString& text);
    Outcome doubleTap(const QPointF& point);
    /// Lets go while still moving, so a short duration flings.
    Outcome drag(const QPointF& from, const QPointF& to, Seconds duration = 300ms);
    Outcome pinch(const QPointF& center, qreal factor);
    void type(const QString& text);
    /// "Return", "Backspace", "Escape", "Ctrl+R" and so on.
    Outcome key(const QString& name);

    void skip(Seconds span);
    void sleep(Seconds span);

    /// Back to front, without what is covered or off the screen.
    QStringList texts();
    /// Whether one of them contains `text` at this moment.
    bool sees(const QString& text);
    QString tree();
    Outcome shot(const QString& path);

private:
    enum class Stroke { Tap, Hold, DoubleTap };

    Outcome runLine(const QString& line);
    Outcome runCommand(const QString& name, const QStringList& arguments);
    Outcome runTouchCommand(Stroke stroke, const QStringList& arguments);
    Outcome runSystemCommand(const QString& name, const QStringList& arguments);
    Outcome touch(Stroke stroke, const QString& text, Seconds limit);
    Outcome touch(Stroke stroke, const QPointF& point);
    void prepareToTouch();
    Outcome awaitTouchable(const QPointF& point);
    /// Whether the target is still under the finger.
    using Steadiness = std::function<bool()>;
    /// False when the target did not stay put, and the finger was taken away without a tap.
    [[nodiscard]] bool perform(Stroke stroke, const QPointF& point, const Steadiness& staysPut = {});
    void print(const QString& text) const;

    std::function<void(const QString&)> m_printer;
    std::optional<Seconds> m_lastTapTime;
    Seconds m_patience = kPatience;
};

} // namespace vzt::drive
