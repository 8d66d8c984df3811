#pragma once

#include "platform/ui/core/View.h"

namespace vzt::ui {

class ViewController;

/// The top of a tree of views. Every window fills the screen, and all share one window of the desktop.
class Window : public View {
public:
    enum class Level { Normal = 0, StatusBar = 1000, Alert = 2000 };

    explicit Window(Level level = Level::Normal);

    /// The application's main window. May be null.
    static Window* keyWindow();
    /// The application's shown windows, back to front.
    static std::vector<std::shared_ptr<Window>> all();

    Level level() const { return m_level; }
    /// Puts the window above the others of its level. The screen keeps it alive until `close`.
    void show();
    void makeKeyAndVisible();
    void close();

    std::shared_ptr<ViewController> rootViewController() const { return m_rootViewController; }
    /// Fills the window with the controller's view, below any other subviews.
    void setRootViewController(std::shared_ptr<ViewController> controller);

private:
    Level m_level;
    std::shared_ptr<ViewController> m_rootViewController;
};

/// The view that a finger landing at a point of the screen would reach now. Null while interaction is ignored.
View* viewTakingTouchAt(const QPointF& point);

} // namespace vzt::ui
