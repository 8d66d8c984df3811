/*
 * Keeps the drawer for code that reaches it through the shared coordinator, and forwards calls to
 * it, with a defined result while no drawer is set.
 */
#pragma once

#include "app/shell/VZTViewDeckController.h"

namespace vzt {

/// Answers the open sequence's questions for code that does not hold the drawer.
class VZTNavigationCoordinator : public Object {
public:
    static VZTNavigationCoordinator& defaultCoordinator() { return sharedInstanceOf<VZTNavigationCoordinator>(); }

    const std::shared_ptr<VZTViewDeckController>& viewDeckController() const { return m_viewDeckController; }
    void setViewDeckController(std::shared_ptr<VZTViewDeckController> deck) { m_viewDeckController = std::move(deck); }

    /// True without a drawer.
    bool indexPageIsPresented() const { return !m_viewDeckController || m_viewDeckController->indexPageIsPresented(); }

    void prepareForAppOpenSequence()
    {
        // Without a drawer there is nothing to close, so the call does nothing.
        if (m_viewDeckController)
            m_viewDeckController->prepareForAppOpenSequence();
    }

    QString homeScreenViewControllerSectionTitle() const
    {
        // A static method, so the title is available without a drawer too.
        return VZTViewDeckController::homeScreenViewControllerSectionTitle();
    }

private:
    // A strong reference: the drawer lives at least until another one, or null, is set here.
    std::shared_ptr<VZTViewDeckController> m_viewDeckController;
};

} // namespace vzt
