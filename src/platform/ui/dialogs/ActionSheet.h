#pragma once

#include "platform/ui/dialogs/Dialog.h"

namespace vzt::ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) { }
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& sheet, int index) { }
};

/// Choices that rise from the bottom of the screen. A tap beside them counts as the cancel button, or as index -1.
class ActionSheet : public Dialog {
public:
    /// The other buttons count from 0. The cancel button, unless its title is empty, follows them.
    explicit ActionSheet(
        const QString& title, const QString& cancelButtonTitle = {}, const QStringList& otherButtonTitles = {});

    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::shared_ptr<View> makePanel() override;
    void setPanelAway(View& panel, bool entering) override;
    void tappedOutside() override { click(cancelButtonIndex()); }
    void reportClick(int index) override;
    void reportDismissal(int index) override;

    std::shared_ptr<View> makeChoices(qreal width);
    std::shared_ptr<View> makeButton(int index, const QRectF& frame);

    std::weak_ptr<ActionSheetDelegate> m_delegate;
};

} // namespace vzt::ui
