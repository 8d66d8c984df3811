#pragma once

#include "platform/ui/dialogs/Dialog.h"

namespace vzt::ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alert, int index) { }
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) { }
};

/// A message in the middle of the screen: `make<ui::AlertView>("Error", "Page not found", "OK")->show();`
class AlertView : public Dialog {
public:
    /// The cancel button, unless its title is empty, has index 0. The others follow.
    AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle = {},
        const QStringList& otherButtonTitles = {});

    const QString& message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Shown below the message at its own height and the text's width, such as a text field or a check box.
    void setAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); }

private:
    std::shared_ptr<View> makePanel() override;
    void setPanelAway(View& panel, bool entering) override;
    void reportClick(int index) override;
    void reportDismissal(int index) override;
    QString spokenMessage() const override { return m_message; }

    std::shared_ptr<View> makeText() const;
    std::shared_ptr<View> makeButtons();

    QString m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::shared_ptr<View> m_accessory;
};

} // namespace vzt::ui
