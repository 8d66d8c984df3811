#pragma once

#include "platform/ui/dialogs/ActionSheet.h"

namespace vzt {

namespace ui {
class ViewController;
}

class VZTAuthor;

/// Opens an author's page on the social network. Its owner keeps it while the reader chooses among several authors.
class VZTTwitterAuthorPresenter : public Object, public ui::ActionSheetDelegate {
public:
    /// Keeps those who have a name and an account there.
    explicit VZTTwitterAuthorPresenter(std::vector<std::shared_ptr<VZTAuthor>> authors);

    const std::vector<std::shared_ptr<VZTAuthor>>& authors() const { return m_authors; }
    /// Presents the browser.
    void setViewController(std::weak_ptr<ui::ViewController> screen) { m_viewController = std::move(screen); }

    /// Asks which author, unless there is only one.
    void present();
    /// In the network's own application, or else in the browser at the setting "embeds/postsHost".
    void showTwitterPageForScreenName(const QString& screenName);
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) override;

private:
    std::vector<std::shared_ptr<VZTAuthor>> m_authors;
    std::weak_ptr<ui::ViewController> m_viewController;
};

} // namespace vzt
