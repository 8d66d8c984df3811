#pragma once

#include "kit/screens/VZTViewController.h"
#include "platform/ui/scrolling/ScrollViewDelegate.h"

namespace vzt {

namespace ui {
class Button;
class PageControl;
} // namespace ui

/// Four pages that introduce the application. It dismisses itself.
class VZTTutorialViewController : public VZTViewController, public virtual ui::ScrollViewDelegate {
public:
    /// The nearest one. The page after the last is empty.
    int currentPage() const;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void addScrollView();
    void addControls();
    std::shared_ptr<ui::Button> addButton(const QString& title, bool isProminent, std::function<void()> action);
    void loadTutorial();

    void scrollToPageNumber(int page, bool animated);
    void updateControls();
    /// Takes readers to a page that has come.
    void tellTurnedPage();
    void nextButtonTapped();
    void close();

    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<ui::View> m_containerView;
    std::shared_ptr<ui::PageControl> m_pageIndicator;
    std::shared_ptr<ui::Button> m_previousButton;
    std::shared_ptr<ui::Button> m_skipButton;
    std::shared_ptr<ui::Button> m_nextButton;
    /// Their pictures.
    std::vector<std::shared_ptr<ui::View>> m_pages;
    /// The page that readers were last taken to; the first comes with the screen.
    int m_toldPage = 0;
    /// The dots have already moved to where the pages are going.
    bool m_userTappedPageControl = false;
    bool m_isClosing = false;
};

} // namespace vzt
