/*
 * Turns a list of items into pages and ties everything to an item's index in the filtered list.
 * Each page carries its index, from which the data source methods find its neighbours, and
 * galleries are stored under the same number. The list is set once, in the constructor, so an
 * index stays valid while a gallery is being fetched. Pages are made on demand, while galleries,
 * embeds and neighbouring images are requested ahead of them. The flags must be in place before
 * the current item is set, because that makes the first page.
 */
#include "features/article/VZTArticlesPageViewController.h"

#include "clients/images/RemoteImage.h"
#include "content/access/VZTDataProvider.h"
#include "content/model/VZTSectionResponse.h"
#include "content/model/VZTSharethroughItemModel.h"
#include "features/article/VZTArticleDetailsViewController.h"
#include "features/article/body/VZTEmbedCacheManager.h"
#include "features/gallery/VZTSlideshowDetailViewController.h"
#include "features/sections/big_story/VZTBigStoryViewController.h"
#include "kit/screens/Router.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

namespace {

/// The one programme whose name is too long for the room beside the bar's buttons.
constexpr QLatin1String kLongProgrammeName("The Evening Report");
constexpr QLatin1String kShortProgrammeName("Evening");

// A drag leaves the pager once it has gone this far to the right, and this many times further than up or down.
constexpr qreal kLeavingDistance = 20;
constexpr qreal kLeavingFlatness = 2;

// Stamps a new page with its index, which indexOfPage reads back later. It returns the page under
// its own type, so that the caller can go on to set what only that type has.
template <class Page>
std::shared_ptr<Page> placed(std::shared_ptr<Page> page, int index, bool prohibitsShowingAlertCenter)
{
    page->setViewControllerIndexInWalkset(index);
    page->setProhibitsShowingAlertCenter(prohibitsShowingAlertCenter);
    return page;
}

int indexOfPage(const ui::ViewController& page)
{
    // The cast is to a reference and throws on a page of another type, so whatever
    // itemViewControllerAtIndex makes must derive from this class.
    return dynamic_cast<const VZTWalksetItemDetailViewController&>(page).viewControllerIndexInWalkset();
}

void prefetchArticleImages(const VZTItemModel& item)
{
    if (!item.isArticle())
        return;
    // The first video's thumbnail is fetched too, and an item without videos must not reach
    // front().
    const QString thumbnail = item.videos().empty() ? QString() : item.videos().front()->thumbnail();
    for (const QString& address : {item.image(), thumbnail}) {
        if (const Url url(percentEscape(address)); url)
            remote_image::prefetch({url});
    }
}

} // namespace

VZTArticlesPageViewController::VZTArticlesPageViewController(
    const VZTItemList& items, QString sectionTitle, int titleFontSize)
    : m_items(filteredItems(items))
    , m_sectionTitle(std::move(sectionTitle))
    , m_titleFontSize(titleFontSize)
{
}

void VZTArticlesPageViewController::setUp()
{
    PageViewController::setUp();
    setDataSource(weak(this));
    setDelegate(weak(this));
}

std::shared_ptr<VZTArticlesPageViewController> VZTArticlesPageViewController::pagerForWalkset(const Walkset& walkset)
{
    auto pager = make<VZTArticlesPageViewController>(walkset.items, walkset.sectionTitle, walkset.titleFontSize);
    pager->setIsFromHandoff(walkset.isFromHandoff);
    pager->setHasShareBeenRequestedViaRemoteNotification(walkset.hasShareBeenRequestedViaRemoteNotification);
    pager->setProhibitsShowingAlertCenter(walkset.prohibitsShowingAlertCenter);
    // This comes last: it makes the first page, which takes over the handoff and alert centre
    // flags at that moment.
    pager->setCurrentItem(walkset.currentItem);
    return pager;
}

// Drops nulls as well, which is why the rest of the class uses its items unchecked. Indexes count
// what remains: of an article, an ad and an article, the second article has index 1.
VZTItemList VZTArticlesPageViewController::filteredItems(VZTItemList items)
{
    std::erase_if(items, [](const auto& item) {
        return !item || item->isEmbedded() || dynamic_cast<VZTSharethroughItemModel*>(item.get());
    });
    return items;
}

QString VZTArticlesPageViewController::sectionTitle() const
{
    return m_sectionTitle == kLongProgrammeName ? kShortProgrammeName : m_sectionTitle;
}

void VZTArticlesPageViewController::viewDidLoad()
{
    PageViewController::viewDidLoad();
    extendToFullScreenLayout(*this);
    view()->setAutoresizingMask(ui::FlexibleSize);
    view()->setBackgroundColor(colors::white());

    const auto titleView = VZTNavbarTitleView::navbarTitleView(sectionTitle());
    titleView->setFontSize(m_titleFontSize);
    if (m_prohibitsShowingAlertCenter)
        titleView->enableDetailsPageLayoutTEST();
    else
        titleView->enableDetailsPageLayout();
    navigationItem()->setTitleView(titleView);
    navigationItem()->setTitle("");

    // The action hangs on the pager's own drag, so swipe is called for the same movements that
    // turn the pages.
    panGestureRecognizer()->addAction(guarded(this, [this](ui::PanGestureRecognizer& drag) { swipe(drag); }));
}

// Asks for the gallery of every slideshow in the list, not just the visible one, and does so again
// on each appearance. A new answer replaces the stored gallery.
void VZTArticlesPageViewController::viewWillAppear(bool animated)
{
    PageViewController::viewWillAppear(animated);
    for (int index = 0; index < std::ssize(m_items); ++index) {
        if (m_items[index]->isSlideshow())
            fetchAndExtractPhotoGalleryAtUrl(m_items[index]->photoGalleryUrl(), index);
    }
}

void VZTArticlesPageViewController::viewDidAppear(bool animated)
{
    PageViewController::viewDidAppear(animated);
    // Put off until this callback has returned, so that a share request isn't handled in the
    // middle of the appearance.
    after(0s, guarded(this, [this] {
        setupEmbedsForItemsBeginningWithIndex(0);
        notifyChildOfFinishedPresentation();
    }));
    prefetchArticleImagesAroundIndex(0);
}

// Compares pointers, so another object with the same content counts as absent. The answer is 0
// then, and for an empty list too, so 0 alone doesn't prove that an item is there.
int VZTArticlesPageViewController::indexForItem(const std::shared_ptr<VZTItemModel>& item) const
{
    const auto found = std::ranges::find(m_items, item);
    return found == m_items.end() ? 0 : int(found - m_items.begin());
}

void VZTArticlesPageViewController::setCurrentItem(std::shared_ptr<VZTItemModel> item)
{
    m_currentItem = std::move(item);
    const int index = indexForItem(m_currentItem);
    const auto page = itemViewControllerAtIndex(index);
    // An empty list gives a null page. The cast fails then, and m_items[index] below isn't
    // reached.
    if (const auto article = std::dynamic_pointer_cast<VZTArticleDetailsViewController>(page)) {
        article->setIsFromHandoff(m_isFromHandoff);
        // Begun now, a body that nobody prepared is there before the page has slid in.
        if (!VZTEmbedCacheManager::sharedManager().embedsModelForItem(*m_items[index]))
            setupEmbedsForItemsBeginningWithIndex(index);
    }
    // The handoff belongs to the first page alone. It is cleared even if that page isn't an
    // article, so a later one can't inherit it.
    m_isFromHandoff = false;
    setViewController(page);
}

std::shared_ptr<ui::ViewController> VZTArticlesPageViewController::itemViewControllerAtIndex(int index)
{
    if (index < 0 || index >= std::ssize(m_items))
        return nullptr;

    const auto& item = m_items[index];
    // Big stories are tested first, so an item that is also a slideshow gets the big story page.
    if (item->isBigStory())
        return placed(make<VZTBigStoryViewController>(item), index, m_prohibitsShowingAlertCenter);

    if (item->isSlideshow()) {
        const auto page = placed(make<VZTSlideshowDetailViewController>(item), index, m_prohibitsShowingAlertCenter);
        // The gallery may not have arrived yet. Images are handed over here, while the page is
        // being made, so a page made earlier gets none from this map.
        if (const auto gallery = m_galleries.find(index); gallery != m_galleries.end()) {
            page->setImagesModels(gallery->second.imageModels);
            page->setDetailImagesModels(gallery->second.detailImageModels);
        }
        return page;
    }

    const auto page = placed(make<VZTArticleDetailsViewController>(item), index, m_prohibitsShowingAlertCenter);
    page->setArticleDetailsDelegate(weak(this));
    return page;
}

std::shared_ptr<ui::ViewController> VZTArticlesPageViewController::viewControllerBefore(
    ui::PageViewController&, ui::ViewController& page)
{
    // Index 0 asks for -1 and gets null, which tells the pager that there is nothing before the
    // first page. After the last page the upper bound does the same.
    return itemViewControllerAtIndex(indexOfPage(page) - 1);
}

std::shared_ptr<ui::ViewController> VZTArticlesPageViewController::viewControllerAfter(
    ui::PageViewController&, ui::ViewController& page)
{
    return itemViewControllerAtIndex(indexOfPage(page) + 1);
}

void VZTArticlesPageViewController::pageViewControllerDidFinishAnimating(
    ui::PageViewController&, ui::ViewController&, bool completed)
{
    const auto article = std::dynamic_pointer_cast<VZTArticleDetailsViewController>(currentViewController());
    // A swipe that falls back to the old page isn't completed and fetches nothing. Arriving at
    // article 3 fetches the images of items 2 and 4.
    if (completed && article)
        prefetchArticleImagesAroundIndex(article->viewControllerIndexInWalkset());
}

void VZTArticlesPageViewController::fetchAndExtractPhotoGalleryAtUrl(const QString& url, int index)
{
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        url, guarded(this, [this, index](const VZTDataProviderResponse& response) {
            // An error or an answer without channels leaves the gallery as it was. Of several
            // channels the first one counts.
            const auto section = response.dataObjectAs<VZTSectionResponse>();
            if (!response.hasError() && section && !section->channels().empty())
                extractImagesForChannel(*section->channels().front(), index);
        }));
}

// Builds both lists before storing them, so a gallery is replaced as a whole. A slide that lacks
// an image adds nothing to that list, and neither list holds nulls.
void VZTArticlesPageViewController::extractImagesForChannel(const VZTChannel& channel, int index)
{
    GalleryImages gallery;
    for (const auto& slide : channel.items()) {
        if (const auto thumbnail = slide->altImage())
            gallery.imageModels.push_back(thumbnail);
        if (const auto photo = slide->detailImage()) {
            // The link belongs to the slide, but the page receives just the photo, so the photo
            // has to carry it.
            photo->setSocialLink(slide->socialLink());
            gallery.detailImageModels.push_back(photo);
        }
    }
    m_galleries[index] = std::move(gallery);
}

void VZTArticlesPageViewController::setupEmbedsForItemsBeginningWithIndex(int index)
{
    VZTEmbedCacheManager::sharedManager().addVZTItemModels(m_items, index);
}

std::shared_ptr<ui::View> VZTArticlesPageViewController::accessibilityScreenStart() const
{
    const auto& page = currentViewController();
    return page ? page->accessibilityScreenStart() : PageViewController::accessibilityScreenStart();
}

// Requests the embeds again, starting from the article whose font changed. An article that isn't
// in the list counts as index 0.
void VZTArticlesPageViewController::fontSizeChangedForArticle(const std::shared_ptr<VZTItemModel>& article)
{
    setupEmbedsForItemsBeginningWithIndex(indexForItem(article));
}

void VZTArticlesPageViewController::prefetchArticleImagesAroundIndex(int index)
{
    // At either end one neighbour is out of range and is skipped. A list of one item fetches
    // nothing.
    for (const int neighbour : {index - 1, index + 1}) {
        if (neighbour >= 0 && neighbour < std::ssize(m_items))
            prefetchArticleImages(*m_items[neighbour]);
    }
}

void VZTArticlesPageViewController::notifyChildOfFinishedPresentation()
{
    const auto child = std::dynamic_pointer_cast<VZTArticlesPageViewControllerChild>(currentViewController());
    // The exchange stands first in the condition, so the request is used up even when the current
    // page can't handle it. Returning to the pager therefore doesn't share a second time.
    if (std::exchange(m_isShareRequested, false) && child)
        child->handleRemoteNotificationShareRequest();
}

void VZTArticlesPageViewController::swipe(ui::PanGestureRecognizer& drag)
{
    const QPointF travel = drag.translationInView(view().get());
    // A travel of 30 across and 10 down leaves the pager, since 30 is more than both 20 and twice
    // 10. With 20 down it stays, because 30 is less than 40. A drag to the left fails the first
    // test.
    if (travel.x() <= kLeavingDistance || travel.x() <= kLeavingFlatness * std::abs(travel.y()))
        return;

    // A pager that is alone on its stack has nowhere to go, and must not lose its drag for trying.
    const auto navigation = navigationController();
    // A drag reports many times, and the flag lets just one report pop. It is tested last, so a
    // pager that can't leave yet doesn't use up its one chance.
    if (!navigation || navigation->viewControllers().size() < 2 || std::exchange(m_hasPoppedContent, true))
        return;
    drag.setEnabled(false);
    navigation->popViewController(true);
}

} // namespace vzt
