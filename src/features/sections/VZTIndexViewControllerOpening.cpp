/*
 * Opens whatever the reader picks: a tapped item passes a short pause check, then goes to an
 * embedded presenter, the slideshow presenter, a playlist or an article pager according to its
 * kind. Photo slideshows share the pause check. m_isInPresentation is a second guard, which
 * embedded items, articles and playlists test before they start; the playlist path holds it only
 * while its data loads. Sections, sharing and author pages pass neither guard.
 */
#include "content/access/VZTDataProvider.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTSectionResponse.h"
#include "content/text/Strings.h"
#include "features/browser/VZTTwitterAuthorPresenter.h"
#include "features/gallery/VZTBasicSlideShowPresenter.h"
#include "features/sections/VZTIndexViewController.h"
#include "features/sections/VZTItemPresenter.h"
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/Router.h"
#include "kit/widgets/ErrorAlert.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "services/sharing/VZTSocialAgent.h"

// What the screen opens.

namespace vzt {
namespace {

constexpr Seconds kNavigationPause = 1s;

} // namespace

bool VZTIndexViewController::shouldContinueToNavigate()
{
    // A refused request does not move the stored time. With taps at 0, 0.6 and 1.1 seconds the
    // third goes through, since it is measured from the first.
    if (m_lastNavigationRequest && clock::uptime() - *m_lastNavigationRequest < kNavigationPause)
        return false;
    m_lastNavigationRequest = clock::uptime();
    return true;
}

void VZTIndexViewController::itemSelected()
{
    VZTDataProvider::defaultProvider().setCurrentIndexAdSectionId(m_pageItem->sectionId());
}

void VZTIndexViewController::showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index)
{
    showItemWithContext(item, section, index, nullptr);
}

void VZTIndexViewController::showItemWithContext(const std::shared_ptr<VZTItemModel>& item, int, int,
    const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext)
{
    // The null test comes first, so a missing item does not use up the navigation pause.
    if (!item || !shouldContinueToNavigate())
        return;
    itemSelected();
    // The order decides for an item of several kinds: one that is both embedded and a slideshow
    // opens as embedded.
    if (item->isEmbedded()) {
        showEmbeddedItem(item);
    } else if (item->isSlideshow()) {
        VZTItemPresenter& presenter = VZTItemPresenter::sharedPresenter();
        // The presenter is shared between uses, so the context, screen and item are set anew
        // before present, and a null context is passed on as well.
        presenter.setAnalyticsContext(analyticsContext);
        presenter.setViewController(weak(this));
        presenter.setItem(item);
        presenter.present();
    } else if (item->isWeekendPlaylistWidgetModel()) {
        showPlaylist(*item);
    } else {
        showArticle(item);
    }
}

void VZTIndexViewController::showEmbeddedItem(const std::shared_ptr<VZTItemModel>& item)
{
    if (m_isInPresentation)
        return;
    // The presenter is held in a member so that it outlives this call; the next embedded item
    // replaces it.
    m_itemPresenter = make<VZTItemPresenter>(item, weak(this));
    m_itemPresenter->present();
    // A link that may not be opened presents nothing, and then no return to this screen would end the presentation.
    m_isInPresentation = bool(presentedViewController());
}

void VZTIndexViewController::showArticle(const std::shared_ptr<VZTItemModel>& item)
{
    const auto navigation = navigationController();
    if (m_isInPresentation || !navigation)
        return;
    const auto pager = router().makeArticlePager({.items = walksetForItem(item),
        .currentItem = item,
        .sectionTitle = title(),
        .titleFontSize = int(m_pageItem->fontSize())});
    // The flag is set only after a pager exists. Set earlier, it would keep later items from
    // opening when nothing had been pushed.
    if (!pager)
        return;
    m_isInPresentation = true;
    navigation->pushViewController(pager, true);
}

VZTItemList VZTIndexViewController::walksetForItem(const std::shared_ptr<VZTItemModel>& item) const
{
    VZTItemList walkset;
    bool isFound = false;
    // Renderers ahead of the one holding the item are passed over, that one gives its items from
    // the tapped one on, and later ones start at index 0. If the lists are A, B and C, D, a tap on
    // B asks for index 1 and then index 0, for a walk of B, C, D.
    for (const auto& renderer : m_channelRenderers) {
        const VZTItemList& items = renderer->items();
        // The search compares pointers, not content, so a reloaded copy of the same story does not
        // match.
        const auto start = isFound ? items.begin() : std::ranges::find(items, item);
        if (!isFound && start == items.end())
            continue;
        isFound = true;
        const VZTItemList following = renderer->itemsForWalksetFromIndex(int(start - items.begin()));
        walkset.insert(walkset.end(), following.begin(), following.end());
    }
    // A refresh may have replaced the rows since the tap.
    if (std::ranges::find(walkset, item) == walkset.end())
        walkset.insert(walkset.begin(), item);
    return walkset;
}

void VZTIndexViewController::showSlideShowForPhotos(const VZTPhotoList& photos, int index,
    const std::shared_ptr<ui::ImageView>& photoImageView,
    const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext)
{
    // The range test keeps photos[index] below within the list and turns down every index for an
    // empty one. It precedes the pause check, so a bad index does not use up the pause.
    if (index < 0 || index >= int(photos.size()) || !shouldContinueToNavigate())
        return;
    m_slideshowPresenter = make<VZTBasicSlideShowPresenter>(photoImageView, index, photos[index]);
    m_slideshowPresenter->setAnalyticsContext(analyticsContext);
    m_slideshowPresenter->setViewController(weak(this));
    m_slideshowPresenter->setPhotos(photos);
    m_slideshowPresenter->present();
}

void VZTIndexViewController::showPlaylist(const VZTItemModel& item)
{
    // Tests and sets the flag in one step: a second tap while the playlist loads returns here,
    // before another request or progress display starts.
    if (std::exchange(m_isInPresentation, true))
        return;
    showProgressHUDWithMessage(VZTProgressHUDLoadingText);
    VZTDataProvider::defaultProvider().remoteSectionAtURL(percentEscape(item.playlist()),
        guarded(this, [this](const VZTDataProviderResponse& response) { playlistDidLoad(response); }));
}

void VZTIndexViewController::playlistDidLoad(const VZTDataProviderResponse& response)
{
    hideProgressHUD(true);
    // Cleared ahead of the error test, so that a failed load does not block later openings. Unlike
    // an article, a pushed playlist does not hold the flag.
    m_isInPresentation = false;
    const auto section = response.dataObjectAs<VZTSectionResponse>();
    // A section without channels counts as an error too, because front() below needs at least one.
    if (response.hasError() || !section || section->channels().empty()) {
        resetLastErrorTime();
        return showError(response);
    }
    const auto playlist = router().makeWeekendPlaylist(
        section->channels().front(), title(), playlistAdSectionId(), doesProhibitShowingAlertCenter());
    if (const auto navigation = navigationController(); navigation && playlist)
        navigation->pushViewController(playlist, true);
}

QString VZTIndexViewController::playlistAdSectionId() const
{
    const auto config = VZTConfig::current();
    const VZTDaypartType edition = config ? config->currentDaypartEnum() : VZTDaypartType::TopStories;
    QString sectionId;
    if (edition == VZTDaypartType::SundayMorningEdition)
        sectionId = m_pageItem->sundayMorningUrlAdSectionId();
    else if (edition == VZTDaypartType::SaturdayMorningEdition)
        sectionId = m_pageItem->saturdayMorningUrlAdSectionId();
    // Both weekend editions fall back to the page's ordinary id when their own is empty. On a
    // Sunday morning with no Sunday id, the cleaned sectionId is used, as it is on weekdays or
    // without a configuration.
    return sectionId.isEmpty() ? cleanedText(m_pageItem->sectionId()) : sectionId;
}

void VZTIndexViewController::showSection(const QString& ref)
{
    VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(
        make<VZTDeepLinkRequest>(VZTDeepLinkRequest::Type::Section, QString(), ref));
}

void VZTIndexViewController::shareStory(const std::shared_ptr<VZTItemModel>& item)
{
    socialAgent()->shareStory(item);
}

void VZTIndexViewController::viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors)
{
    // Kept in a member, since a local presenter would lose its owner when this method returns.
    m_twitterAuthorPresenter = make<VZTTwitterAuthorPresenter>(authors);
    m_twitterAuthorPresenter->setViewController(weak(this));
    m_twitterAuthorPresenter->present();
}

void VZTIndexViewController::presentViewController(
    std::shared_ptr<ui::ViewController> controller, bool animated, ui::Completion completion)
{
    // Bars take their look as they enter the window. Those of later screens are white, and need the usual one.
    const ui::BarButtonItemAppearance usual = ui::BarButtonItem::appearance();
    setupBarButtonAppearanceForSharethroughView();
    VZTCollectionViewController::presentViewController(std::move(controller), animated, std::move(completion));
    // The saved look is a copy taken before the shared appearance was changed. The two properties
    // that the setup alters are put back as soon as the call returns, without waiting for the
    // completion.
    ui::BarButtonItem::appearance().titleTextAttributes = usual.titleTextAttributes;
    ui::BarButtonItem::appearance().backgroundImage = usual.backgroundImage;
}

} // namespace vzt
