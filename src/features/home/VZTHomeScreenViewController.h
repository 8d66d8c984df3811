#pragma once

#include "features/sections/VZTIndexViewController.h"

namespace vzt {

namespace ui {
class CollectionViewFlowLayout;
}

/// What the three home screens share.
class VZTHomeScreenViewController : public VZTIndexViewController {
public:
    using VZTIndexViewController::VZTIndexViewController;

    /// Opens sections on this screen's behalf.
    void setChannelAssistantDelegate(std::weak_ptr<VZTChannelAssistantDelegate> menu)
    {
        m_channelAssistantDelegate = std::move(menu);
    }

    void showSection(const QString& ref) override;
    bool isCurrentlyPlayingVideo() override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int sectionIndexForAd() override { return 0; }
    bool shouldAppendTimeZoneToAnalytics() const override { return true; }

    virtual QString homeScreenTitle() const = 0;
    /// At every appearance.
    virtual void setupNavigationBarAppearance() { }
    /// For a screen that stands alone in its stack: the menu and inbox buttons, the bar's tone, and the drawer's drag.
    void takeOverNavigationBar(bool isDark);
    /// The list's layout.
    virtual std::shared_ptr<ui::CollectionViewFlowLayout> makeLayout() const;

private:
    std::weak_ptr<VZTChannelAssistantDelegate> m_channelAssistantDelegate;
};

} // namespace vzt
