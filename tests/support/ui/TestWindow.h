#pragma once

#include "platform/ui/core/Window.h"
#include "tests/support/Testing.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QSizeF& size, std::ostream* out);
void PrintTo(const QRectF& rect, std::ostream* out);
void PrintTo(const QColor& color, std::ostream* out);
QT_END_NAMESPACE

namespace vzt::test {

/// Takes every dialog off the screen, the one showing and those waiting behind it, as the application's end does:
/// dialogs are the process's, and would otherwise stand over whatever window the next test opens.
void dismissDialogs();

/// A white key window on the real screen, worked through real input events. It freezes the clock, and its gestures
/// advance it, so that they do not depend on the machine's load. Points are screen points. It takes the dialogs that
/// the test left with it.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();

    ui::Window& window() const { return *m_window; }
    ui::Window* operator->() const { return m_window.get(); }

    /// Adds a view, at the screen's size if it has none, and lays it out.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> view)
    {
        addView(view);
        return view;
    }

    /// Lets time pass, then runs pending layout.
    void advance(Seconds span);

    void press(const QPointF& point);
    /// Moves the pressed mouse there in even steps.
    void moveTo(const QPointF& point, Seconds duration = 200ms);
    void release();
    void tap(const QPointF& point);
    void tap(const ui::View& view);
    void doubleTap(const QPointF& point);
    void hold(const QPointF& point, Seconds duration = 700ms);
    /// Lets go while still moving, so a short duration flings.
    void drag(const QPointF& from, const QPointF& to, Seconds duration = 200ms);
    void pinch(const QPointF& center, qreal factor);

    /// What a screen reader reads of each element now, in its order: its name, and a page also by its text.
    QStringList texts();
    /// Two pixels to a point.
    QImage grab();
    QColor colorAt(const QPointF& point);
    /// Saves NAME.png in the folder that VZT_SHOTS names. Does nothing without that variable.
    void saveScreenshot(const QString& name);

private:
    void addView(const std::shared_ptr<ui::View>& view);

    std::shared_ptr<ui::Window> m_window;
    QPointF m_mouse;
};

} // namespace vzt::test
