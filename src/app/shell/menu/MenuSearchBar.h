#pragma once

#include "app/shell/menu/VZTMainMenuViewDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controls/TextField.h"

namespace vzt {

/// The search field at the top of the menu. Idle, it shows a hint; active, a button to cancel.
class MenuSearchBar : public ui::View, public ui::TextFieldDelegate {
public:
    using View::View;

    void setDelegate(std::weak_ptr<VZTMainMenuViewDelegate> delegate) { m_delegate = std::move(delegate); }

    void searchShouldBegin();
    /// What was typed stays in the field.
    void searchCancelButtonTapped();
    /// Ends the editing and, when nothing was typed, the search.
    void finishEditing();

    void textFieldDidBeginEditing(ui::TextField&) override { searchShouldBegin(); }
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textFieldShouldClear(ui::TextField&) override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void buildField();
    void buildButtons();
    void fadeCancelControls(qreal alpha, std::function<void(bool)> completion = {});
    void hideCancelControls(bool hidden);
    void orientationChanged();

    std::weak_ptr<VZTMainMenuViewDelegate> m_delegate;
    std::shared_ptr<ui::TextField> m_searchField;
    std::shared_ptr<ui::Button> m_searchInstructionsButton;
    std::shared_ptr<ui::Button> m_searchCancelButton;
    std::shared_ptr<ui::View> m_dividerLine;
    Subscription m_orientationChanged;
};

} // namespace vzt
