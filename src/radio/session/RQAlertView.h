#pragma once

#include "platform/foundation/Object.h"

#include <QStringList>

namespace vzt::ui {
class AlertView;
class View;
} // namespace vzt::ui

namespace vzt::radio {

class RQAlertView;

/// The buttons of an alert, in order. The first is the one that answers no.
struct RQAlertChoices {
    QStringList buttons;
};

struct RQAlertChoices_OK {
    static RQAlertChoices choices() { return {{QStringLiteral("OK")}}; }
};

/// "Cancel", then "Try Again".
struct RQAlertChoices_TryAgain {
    static constexpr int kTryAgain = 1;
    static RQAlertChoices choices() { return {{QStringLiteral("Cancel"), QStringLiteral("Try Again")}}; }
};

class RQAlertViewDelegate {
public:
    virtual ~RQAlertViewDelegate() = default;
    /// The index is the button's place in the choices.
    virtual void alertViewHandleButtonIndex(RQAlertView& alert, int index) = 0;
};

/// One of the radio's alerts. Until the listener has turned to the radio, alerts are only logged, so that the news is
/// never covered by a message about a radio nobody asked for. Main thread only.
class RQAlertView : public Object {
public:
    static std::shared_ptr<RQAlertView> alertWithTitle(const QString& title, const QString& message,
        std::weak_ptr<RQAlertViewDelegate> delegate, const RQAlertChoices& choices);

    RQAlertView(QString title, QString message, std::weak_ptr<RQAlertViewDelegate> delegate, RQAlertChoices choices);
    ~RQAlertView() override;

    /// Does nothing while alerts are suppressed, or while this one is shown.
    virtual void show();
    bool isVisible() const;
    /// As if the button at `index` was tapped.
    void dismissWithButtonIndex(int index);

    const QString& title() const { return m_title; }
    const QString& message() const { return m_message; }
    const RQAlertChoices& choices() const { return m_choices; }

    static void setSuppressingAlerts(bool suppressing);
    static bool isSuppressingAlerts();
    /// The alerts on the screen or waiting for it, oldest first.
    static std::vector<std::shared_ptr<RQAlertView>> visibleAlerts();

protected:
    /// Shown under the message. May be null.
    virtual std::shared_ptr<ui::View> makeAccessoryView() { return nullptr; }
    virtual void didDismissWithButtonIndex(int index) { }

private:
    void buttonTapped(int index);

    QString m_title;
    QString m_message;
    std::weak_ptr<RQAlertViewDelegate> m_delegate;
    RQAlertChoices m_choices;
    std::shared_ptr<ui::AlertView> m_alert;
};

/// An alert with a "Don't show again" box. Once the box has been ticked, or the alert dismissed as often as its
/// prompt allows, it no longer shows.
class RQAlertViewDontShowAgain : public RQAlertView {
public:
    /// How often a new prompt shows before it disables itself.
    static constexpr int kDefaultReshow = 3;

    RQAlertViewDontShowAgain(QString title, QString message, std::weak_ptr<RQAlertViewDelegate> delegate,
        RQAlertChoices choices, QString promptId);

    void show() override;
    bool isDontShowAgainChecked() const;
    void setDontShowAgainChecked(bool checked);

protected:
    void setUp() override;
    std::shared_ptr<ui::View> makeAccessoryView() override;
    void didDismissWithButtonIndex(int index) override;

private:
    class CheckBox;

    QString m_promptId;
    std::shared_ptr<CheckBox> m_checkBox;
};

} // namespace vzt::radio
