#pragma once

#include "platform/foundation/Object.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vzt::ui {

class Button;
class View;
class Window;

/// A question with buttons, in a window of its own above the application. Dialogs are shown one at a time in the order
/// of asking, and are kept alive until they have gone. One may be shown again afterwards.
class Dialog : public Object {
public:
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    /// Answers the button's index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttons.value(index); }
    /// -1 for none.
    int cancelButtonIndex() const { return m_cancelIndex; }
    void setCancelButtonIndex(int index) { m_cancelIndex = index; }
    /// The button that Escape takes: one that only dismisses. Unless set, the cancel button. -1 for none, and Escape
    /// then does nothing.
    int escapeButtonIndex() const { return m_escapeIndex.value_or(m_cancelIndex); }
    void setEscapeButtonIndex(int index) { m_escapeIndex = index; }

    /// Hears the index of the tapped button, after the delegate.
    void setHandler(std::function<void(int index)> handler) { m_handler = std::move(handler); }

    /// Does nothing while it is shown or waiting. It waits for the application to have a window, too.
    virtual void show();
    bool isVisible() const { return bool(m_window); }
    /// Takes it away, or out of the queue. The delegate hears of the dismissal but of no click.
    void dismissWithClickedButtonIndex(int index, bool animated);

    /// The one on the screen. May be null.
    static std::shared_ptr<Dialog> current();

protected:
    explicit Dialog(const QString& title);

    /// For the buttons of the panel.
    void click(int index);
    /// Makes the panel's button answer for the button at the index when tapped or pressed.
    void bindButton(Button& button, int index);

private:
    /// Makes the panel at its resting frame.
    virtual std::shared_ptr<View> makePanel() = 0;
    /// Puts the panel where it comes from or goes to.
    virtual void setPanelAway(View& panel, bool entering) = 0;
    virtual void tappedOutside() { }
    /// Read after the title, or in its place when there is none.
    virtual QString spokenMessage() const { return {}; }
    virtual void reportClick(int index) = 0;
    virtual void reportDismissal(int index) = 0;

    static void showNext();
    void appear();
    /// Names the panel for readers, as an alert that speaks for its title and message, and tells them where the keys
    /// are when it has them.
    void describeToReaders(View& panel, const View* keys) const;
    /// The button that has the keys as the dialog comes: the one that only dismisses, so that Return commits nothing by
    /// surprise, else the first in their order.
    std::shared_ptr<View> buttonForKeys() const;
    void close(int index);

    QString m_title;
    QStringList m_buttons;
    std::function<void(int)> m_handler;
    std::shared_ptr<Window> m_window;
    std::shared_ptr<View> m_backdrop;
    std::shared_ptr<View> m_panel;
    /// The panel's buttons by index, while it shows.
    std::vector<std::weak_ptr<View>> m_buttonViews;
    /// What the keyboard worked on beneath it, where readers go back to.
    std::weak_ptr<View> m_focusBeneath;
    qint64 m_tag = 0;
    int m_cancelIndex = -1;
    std::optional<int> m_escapeIndex;
    bool m_isLeaving = false;
};

} // namespace vzt::ui
