/*
 * Shows a gallery as a two-column grid under a header and opens the slide show from a tapped cell.
 * The grid draws from one list, the thumbnails, while a tap hands the other, the detail photos, to
 * the presenter together with the tapped index. Both lists are either set from outside or filled
 * by a fetch that starts when the view loads. The item feeds the header, the bar helper and the
 * tracking calls, so it has to be there before the view loads. Two flags keep repeated calls from
 * counting an appearance twice or opening two slide shows at once.
 */
#include "features/gallery/VZTSlideshowDetailViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/model/VZTSectionResponse.h"
#include "content/text/Strings.h"
#include "features/gallery/VZTBasicSlideShowPresenter.h"
#include "features/gallery/VZTGalleryCollectionViewCell.h"
#include "features/gallery/VZTSlideshowDetailHeaderView.h"
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/tracking/VZTEventTrackingManager.h"

#include <cmath>

namespace vzt {

namespace {

const QString kCellIdentifier = QStringLiteral("VZTGalleryCollectionViewCellID");
const QString kHeaderIdentifier = QStringLiteral("HeaderView");
// The cell width is worked out from these insets and the gap below, so the layout and the size
// method must go on sharing them.
constexpr ui::EdgeInsets kGridInsets{.top = 10, .left = 6, .bottom = 2, .right = 6};
constexpr qreal kGap = 10;
constexpr double kThumbnailRatio = 0.56;
/// This close to the end the bar is left alone, so that the bounce does not toggle it.
constexpr qreal kEndZone = 50;
// The time between hiding the navigation bar and building the presenter.
constexpr Seconds kOpeningDelay = 100ms;

std::shared_ptr<ui::CollectionViewLayout> makeGridLayout()
{
    const auto layout = make<ui::CollectionViewFlowLayout>();
    layout->setSectionInset(kGridInsets);
    layout->setMinimumLineSpacing(kGap);
    layout->setMinimumInteritemSpacing(kGap);
    return layout;
}

} // namespace

VZTSlideshowDetailViewController::VZTSlideshowDetailViewController(std::shared_ptr<VZTItemModel> slideshowItem)
    : VZTCollectionViewController(makeGridLayout())
    , m_slideshowModel(std::move(slideshowItem))
{
}

void VZTSlideshowDetailViewController::setUp()
{
    VZTCollectionViewController::setUp();
    // The controller owns the helper, so the helper gets only a weak reference back. A strong one
    // would tie the two in a cycle.
    m_navigationBarHelper = make<VZTNavigationBarItemsHelper>(weak(this));
    m_navigationBarHelper->setItemModel(m_slideshowModel);
}

// Must come after setUp(), since the helper is used unchecked. Only the item changes here: both
// photo lists stay as they are, and nothing is fetched or reloaded.
void VZTSlideshowDetailViewController::setSlideshowModel(std::shared_ptr<VZTItemModel> item)
{
    m_slideshowModel = std::move(item);
    m_navigationBarHelper->setItemModel(m_slideshowModel);
}

void VZTSlideshowDetailViewController::viewDidLoad()
{
    VZTCollectionViewController::viewDidLoad();
    const auto& grid = collectionView();
    // A pager may load its page before that can see the bar.
    grid->setContentInset({.top = navigationBarHeight()});
    grid->setBackgroundColor(Qt::white);
    grid->registerClass<VZTGalleryCollectionViewCell>(kCellIdentifier);
    grid->registerSupplementaryClass<VZTSlideshowDetailHeaderView>(ui::kElementKindSectionHeader, kHeaderIdentifier);
    pullToRefreshControl()->removeFromSuperview();

    // Tests whether a list was set, not whether it has entries. An empty list that was handed over
    // therefore shows an empty grid and starts no fetch.
    if (!m_imagesModels)
        fetchAndExtractPhotoGalleryAtUrl(m_slideshowModel->photoGalleryUrl());
}

void VZTSlideshowDetailViewController::viewDidAppear(bool animated)
{
    VZTCollectionViewController::viewDidAppear(animated);
    // If a pager has already reported this appearance through the same method, the call does
    // nothing, and only the bar is brought back below.
    viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController();
    setNavBarHidden(false);
    if (const auto stack = navigationController())
        stack->setNavigationBarHidden(false, true);
}

void VZTSlideshowDetailViewController::viewDidAppearReallyThisIsNotAFalseHitCausedByUIPageViewController()
{
    // The exchange sets the flag and returns its old value: the first call sees false and goes on,
    // a second sees true and leaves. Only viewDidDisappear() clears it, so coming back to the page
    // counts as a new view.
    if (std::exchange(m_isViewCurrentlyAppeared, true))
        return;
    m_navigationBarHelper->setupRightHandButtons();
    analyticsManager().trackPageViewWithContext(*m_slideshowModel);
    VZTEventTrackingManager::sharedManager().trackEventWithAnalytics(m_slideshowModel->analytics());
}

void VZTSlideshowDetailViewController::viewDidDisappear(bool animated)
{
    VZTCollectionViewController::viewDidDisappear(animated);
    m_isViewCurrentlyAppeared = false;
}

void VZTSlideshowDetailViewController::fetchAndExtractPhotoGalleryAtUrl(const QString& url)
{
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        url, guarded(this, [this](const VZTDataProviderResponse& response) {
            const auto section = response.dataObjectAs<VZTSectionResponse>();
            // An error, a response of another type or a section without channels leaves the
            // thumbnails unset, and the grid stays at zero items. Channels after the first are
            // ignored.
            if (!response.hasError() && section && !section->channels().empty())
                extractImagesForChannel(*section->channels().front());
        }));
}

void VZTSlideshowDetailViewController::extractImagesForChannel(const VZTChannel& channel)
{
    // Starts from a fresh list, so a second call replaces the thumbnails rather than adding to
    // them. It also marks the list as set when no item has a picture, which keeps viewDidLoad()
    // from fetching.
    m_imagesModels.emplace();
    for (const auto& item : channel.items()) {
        // An item without an alternative image gets no cell: three items of which one lacks it
        // give two thumbnails.
        if (const auto thumbnail = item->altImage())
            m_imagesModels->push_back(thumbnail);
    }
    m_detailImagesModels = detailImagesOfGallery(channel);
    reloadGrid();
}

void VZTSlideshowDetailViewController::setShowingInlineAd(bool showing)
{
    VZTCollectionViewController::setShowingInlineAd(showing);
    reloadGrid();
}

void VZTSlideshowDetailViewController::reloadGrid()
{
    // The channel can be extracted before there is a grid. The lists are kept then, and the grid
    // reads them once it exists.
    if (collectionView())
        collectionView()->reloadData();
}

void VZTSlideshowDetailViewController::showSlideShowForPhotos(const VZTPhotoList& photos, int index,
    const std::shared_ptr<ui::ImageView>& photoImageView,
    const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext)
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both -1 and,
    // with five photos, 5. It must stay ahead of the exchange: a rejected index would otherwise
    // set the flag, which only the delayed block clears, and block later taps.
    if (size_t(index) >= photos.size() || std::exchange(m_isOpeningSlideShow, true))
        return;
    if (const auto stack = navigationController())
        stack->setNavigationBarHidden(true);

    // Captures the photos, the image view and the context by value, because the caller's
    // references may be gone when the delay ends. The index was checked against this same list, so
    // it still fits if the controller's own list changes meanwhile.
    after(kOpeningDelay, guarded(this, [=, this] {
        m_isOpeningSlideShow = false;
        // Held in a member so that the presenter outlives this block. Everything it needs is set
        // before present().
        m_slideshowPresenter = make<VZTBasicSlideShowPresenter>(photoImageView, index, photos[index]);
        m_slideshowPresenter->setAnalyticsContext(analyticsContext);
        m_slideshowPresenter->setViewController(weak(this));
        m_slideshowPresenter->setPhotos(photos);
        m_slideshowPresenter->present();
    }));
}

// The grid

int VZTSlideshowDetailViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int)
{
    return m_imagesModels ? int(m_imagesModels->size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> VZTSlideshowDetailViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& grid, ui::IndexPath indexPath)
{
    const auto cell = grid.dequeueReusableCell<VZTGalleryCollectionViewCell>(kCellIdentifier, indexPath);
    // Reads the list without checking it, which holds because the item count is zero while the
    // list is unset.
    cell->setImageUrl(cleanedText((*m_imagesModels)[indexPath.item]->url()));
    cell->setAccessibilityLabel(QString("Photo %1").arg(indexPath.item + 1));
    return cell;
}

std::shared_ptr<ui::CollectionReusableView>
VZTSlideshowDetailViewController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& grid, const QString&, ui::IndexPath indexPath)
{
    const auto header = grid.dequeueReusableSupplementaryView<VZTSlideshowDetailHeaderView>(
        ui::kElementKindSectionHeader, kHeaderIdentifier, indexPath);
    header->setShortTitle(m_slideshowModel->slideshowShortTitle());
    header->setTitle(m_slideshowModel->title());
    return header;
}

QString VZTSlideshowDetailViewController::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    // Unlike the cell method, this one accepts an index outside the list, or no list at all, and
    // answers with an empty string.
    const bool exists = m_imagesModels && indexPath.item >= 0 && indexPath.item < int(m_imagesModels->size());
    return exists ? "photo " + (*m_imagesModels)[indexPath.item]->url() : QString();
}

QSizeF VZTSlideshowDetailViewController::collectionViewSizeForItemAtIndexPath(ui::CollectionView& grid, ui::IndexPath)
{
    // Two cells, the gap and the side insets fill the width exactly. A grid 375 wide leaves 375 -
    // 12 - 10 = 353, so each cell is 176.5 wide and floor(98.84) = 98 high.
    const qreal width = (grid.width() - kGridInsets.horizontal() - kGap) / 2;
    return {width, std::floor(width * kThumbnailRatio)};
}

QSizeF VZTSlideshowDetailViewController::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int)
{
    // While a player is visible the header takes the player's height plus that of its drawer
    // header, in place of the height of the titles.
    if (const auto player = currentPlayer(); player && isPlayerVisible())
        return {view()->bounds().width(), player->playingSize().height() + player->drawerHeaderSize().height()};
    return VZTSlideshowDetailHeaderView::contentSizeForSlideshow(*m_slideshowModel);
}

void VZTSlideshowDetailViewController::collectionViewDidSelectItemAtIndexPath(
    ui::CollectionView& grid, ui::IndexPath indexPath)
{
    // The lookup may find no cell for the index, in which case the slide show opens without an
    // image view to start from.
    const auto cell = grid.cellForItemAtIndexPath<VZTGalleryCollectionViewCell>(indexPath);
    showSlideShowForPhotos(m_detailImagesModels, indexPath.item, cell ? cell->imageView() : nullptr, m_slideshowModel);
}

void VZTSlideshowDetailViewController::scrollViewDidScroll(ui::ScrollView& grid)
{
    const qreal y = grid.contentOffset().y();
    const qreal applicationHeight = ui::screen::height() - ui::statusBar::frame().height();
    // With content 2000 high and 780 of room, the zone starts at 2000 - 780 - 50 = 1170. Content
    // shorter than the screen makes the limit negative, so ordinary offsets leave the bar alone.
    // The return also skips the line below, so the last offset stays at its value from before the
    // zone.
    if (y >= grid.contentSize().height() - applicationHeight - kEndZone)
        return;
    // Stores the new offset and compares it with the previous one. Going from 100 to 120 hides the
    // bar, going back to 110 shows it, and at zero or above the top it is shown whatever the
    // direction.
    showNavigationBarHidden(std::exchange(m_lastHeightOffset, y) < y && y > 0);
}

} // namespace vzt
