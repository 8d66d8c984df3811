/*
 * Runs a big story's page, which first lists the story's short records and later the items of the
 * channel in its feed. Rows, title and walkset all go through memberChannel(), so they change
 * source together once a section with a channel is there. A tap before that stores its row in
 * m_indexToLoad, shows a progress overlay and refreshes; the response then opens the row or
 * reports it as unavailable. Appearance is tracked by a flag, because it can be reported more than
 * once.
 */
#include "features/sections/big_story/VZTBigStoryViewController.h"

#include "content/access/VZTDataProviderResponse.h"
#include "content/access/VZTOfflineExperienceManager.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "content/text/Strings.h"
#include "features/sections/big_story/VZTBigStoryHeaderView.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"
#include "kit/theme/Colors.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/AlertView.h"

namespace vzt {

namespace {

const QString kVZTBigStoryHeaderID = QStringLiteral("kVZTBigStoryHeaderID");

} // namespace

VZTBigStoryViewController::VZTBigStoryViewController(std::shared_ptr<VZTItemModel> bigStoryItem)
    : VZTIndexViewController(VZTPageItem::pageItemWithUrl(bigStoryItem->dataLink()))
    , m_initialBigStory(std::move(bigStoryItem))
{
}

void VZTBigStoryViewController::setUp()
{
    VZTIndexViewController::setUp();
    // The qualified call is needed because this class overrides the method with an empty body,
    // which would swallow the setting.
    VZTViewController::setShowingInlineAd(false);
}

void VZTBigStoryViewController::viewDidLoad()
{
    const auto titleView = VZTNavbarTitleView::navbarTitleView(m_sectionTitle);
    titleView->enableDetailsPageLayout();
    navigationItem()->setTitleView(titleView);
    navigationItem()->setTitle("");

    VZTIndexViewController::viewDidLoad();
    // The header class must be registered before the reload below, since the list asks for headers
    // by this identifier.
    collectionView()->registerSupplementaryClass<VZTBigStoryHeaderView>(
        ui::kElementKindSectionHeader, kVZTBigStoryHeaderID);
    // With no feed yet, this puts the short records on screen.
    regenerateChannelViewRenderers();
    collectionView()->reloadData();
    m_navigationBarHelper = make<VZTNavigationBarItemsHelper>(weak(this));
}

void VZTBigStoryViewController::viewDidAppear(bool animated)
{
    VZTIndexViewController::viewDidAppear(animated);
    viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();
}

void VZTBigStoryViewController::viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController()
{
    // The view is tested first, so a report that comes before loading does not set the flag, and a
    // later one still does the work. viewDidDisappear clears the flag for the next appearance.
    if (!isViewLoaded() || std::exchange(m_isViewCurrentlyAppeared, true))
        return;

    m_navigationBarHelper->unsetupRightHandButtons();
    // An offset of 0 already counts as scrolled and hides the bar; only a negative one, such as
    // -64, keeps it visible.
    const bool isScrolled = collectionView()->contentOffset().y() >= 0;
    setNavBarHidden(isScrolled);
    if (const auto stack = navigationController())
        stack->setNavigationBarHidden(isScrolled, true);
    updateScrollViewInsets();
    trackPageViewWithSectionResponse(theSection());
}

void VZTBigStoryViewController::viewDidDisappear(bool animated)
{
    VZTIndexViewController::viewDidDisappear(animated);
    m_isViewCurrentlyAppeared = false;
    expectPageView();
}

QColor VZTBigStoryViewController::indexBackgroundColor() const
{
    return colors::MDGreen();
}

std::shared_ptr<VZTChannel> VZTBigStoryViewController::memberChannel() const
{
    // Only the first channel is used. A section that arrives without channels counts as no feed.
    return theSection() && !theSection()->channels().empty() ? theSection()->channels().front() : nullptr;
}

VZTItemList VZTBigStoryViewController::delayedChannelItems() const
{
    const auto channel = memberChannel();
    return channel ? channel->items() : VZTItemList();
}

QString VZTBigStoryViewController::bigStoryTitle() const
{
    const auto channel = memberChannel();
    return cleanedText(channel ? channel->title() : m_initialBigStory->title());
}

void VZTBigStoryViewController::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    // The base handles the response first, because the waiting row is looked up in theSection().
    VZTIndexViewController::processDataProviderResponse(response);
    // An answer without a section leaves the renderers alone, but still ends a member's wait.
    if (!response.hasError())
        loadItemFromSavedIndexToLoad();
    hideProgressHUD(true);
}

void VZTBigStoryViewController::regenerateChannelViewRenderers()
{
    using Renderer = VZTBigStoryCollectionViewRenderer;
    std::shared_ptr<Renderer> renderer;
    if (const auto channel = memberChannel())
        renderer = Renderer::channelRenderForChannel(channel, collectionView());
    else if (m_initialBigStory->isBigStory())
        renderer = Renderer::channelRenderForInitialBigStory(m_initialBigStory, collectionView());
    // With neither a channel nor a big story, the renderers already set stay in place.
    if (!renderer)
        return;

    // The list's renderer gets a weak reference, so it does not keep its own screen alive.
    renderer->setDelayedPresenterDelegate(weak(this));
    VZTRendererList renderers;
    appendRenderer(renderers, renderer);
    setChannelRenderers(std::move(renderers));
}

void VZTBigStoryViewController::showItem(const std::shared_ptr<VZTItemModel>&, int, int index)
{
    // Without a feed to wait for, the member is unavailable at once.
    if (memberChannel() || !m_initialBigStory->hasValidDataLinkURL()) {
        // Both paths go through the saved index, so opening and the alert are handled in one
        // place.
        m_indexToLoad = index;
        loadItemFromSavedIndexToLoad();
        return;
    }

    VZTOfflineExperienceManager::runBlockIfNotInOffline(
        [&] {
            showProgressHUDWithMessage(VZTProgressHUDLoadingText);
            // Stored before refresh(), so that even an immediate answer finds the row.
            m_indexToLoad = index;
            // After a failed load no answer is on its way, and the overlay would stay for good.
            refresh();
        },
        "You are currently offline. Please try again when you are online.");
}

void VZTBigStoryViewController::loadItemFromSavedIndexToLoad()
{
    // Taking the index out first makes one tap open one story, and lets responses that nobody
    // waits for pass without effect.
    const auto index = std::exchange(m_indexToLoad, std::nullopt);
    if (!index)
        return;

    hideProgressHUD(true);
    const VZTItemList members = delayedChannelItems();
    // The feed may hold fewer members than there were short records: row 4 of a feed of 3 leads to
    // the alert.
    if (size_t(*index) < members.size())
        showItemWithContext(members[*index], 0, *index, nullptr);
    else
        make<ui::AlertView>("Error", "Story is currently unavailable.", "OK")->show();
}

QSizeF VZTBigStoryViewController::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int)
{
    // Must match the width at which the header lays out its title, or the measured height would
    // not fit the text.
    const qreal width = ui::screen::width() - 2 * kSectionMargin;
    return {width, VZTBigStoryHeaderView::heightForTitle(bigStoryTitle(), width)};
}

std::shared_ptr<ui::CollectionReusableView> VZTBigStoryViewController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& list, const QString&, ui::IndexPath indexPath)
{
    const auto header = list.dequeueReusableSupplementaryView<VZTBigStoryHeaderView>(
        ui::kElementKindSectionHeader, kVZTBigStoryHeaderID, indexPath);
    // Uses the same title as the size above, so text and height belong together.
    header->configureForTitle(bigStoryTitle());
    return header;
}

} // namespace vzt
