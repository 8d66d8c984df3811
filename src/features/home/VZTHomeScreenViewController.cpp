#include "features/home/VZTHomeScreenViewController.h"

#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt {

void VZTHomeScreenViewController::setUp()
{
    VZTIndexViewController::setUp();
    setTitle(homeScreenTitle());
    navigationItem()->setTitleView(VZTNavbarTitleView::navbarTitleView());
}

std::shared_ptr<ui::CollectionViewFlowLayout> VZTHomeScreenViewController::makeLayout() const
{
    return make<ui::CollectionViewFlowLayout>();
}

void VZTHomeScreenViewController::viewDidLoad()
{
    VZTIndexViewController::viewDidLoad();
    const auto layout = makeLayout();
    layout->setMinimumLineSpacing(0);
    collectionView()->setCollectionViewLayout(layout);
}

void VZTHomeScreenViewController::viewWillAppear(bool animated)
{
    VZTIndexViewController::viewWillAppear(animated);
    setupNavigationBarAppearance();
}

void VZTHomeScreenViewController::showSection(const QString& ref)
{
    if (const auto menu = m_channelAssistantDelegate.lock())
        menu->showSection(ref);
}

bool VZTHomeScreenViewController::isCurrentlyPlayingVideo()
{
    return currentPlayer() && currentPlayer()->isCurrentlyPlayingVideo();
}

} // namespace vzt
