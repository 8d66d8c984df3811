/*
 * Serves the page's two kinds of ad, of which shouldAttemptToShowSharethrough picks one: a native
 * ad as an extra row in the list, or a banner. The native ad client's load callbacks end in
 * setAdLoaded, whose flag tells the list whether the extra row exists. The banner is loaded into a
 * container outside the list's rows, while a tagged supplementary view in the list keeps room for
 * it and lends it its frame. Both kinds share m_needFreshAdForCurrentPageView, which the native
 * path clears when it takes an index and the banner path when a load succeeds.
 */
#include "content/config/VZTConfig.h"
#include "features/sections/VZTIndexViewController.h"
#include "features/sections/big_story/VZTBigStoryChannelViewRenderer.h"
#include "features/sections/cells/VZTSharethroughCell.h"
#include "kit/theme/VZTAppAppearance.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "services/ads/VZTSharethroughManager.h"

// The screen's native ad and its banner.

namespace vzt {
namespace {

constexpr qreal kBannerHeight = 50;
/// The only ad section whose banner is renewed for every page view.
constexpr QLatin1String kTopStoriesAdSection("news_iphoneapp_topstories");

} // namespace

bool VZTIndexViewController::shouldAttemptToShowSharethrough() const
{
    const auto config = VZTConfig::current();
    return config && config->shouldDisplaySharethrough() && !m_pageItem->sharethroughKey().isEmpty();
}

void VZTIndexViewController::prefetchSharethroughAd()
{
    // Once an ad is there, nothing more is requested. A failure callback clears the flag again, so
    // a later call may ask anew.
    if (!m_adLoaded && !m_pageItem->sharethroughKey().isEmpty())
        ads::NativeAdClient::sharedInstance().prefetchAdForPlacementKey(m_pageItem->sharethroughKey(), weak(this));
}

void VZTIndexViewController::loadNextSharethroughAd()
{
    // The order of the two tests matters: on a banner page the exchange is not reached, and the
    // flag stays set for loadBannerAd. A second call in the same page view finds the flag cleared
    // and keeps the index it has.
    if (shouldAttemptToShowSharethrough() && std::exchange(m_needFreshAdForCurrentPageView, false))
        m_sharethroughIndex = VZTSharethroughManager::sharedInstance().nextIndexForKey(m_pageItem->sharethroughKey());
}

void VZTIndexViewController::reloadSharethroughAd()
{
    // The exchange stands first so that the flag is used up even on a page without native ads. It
    // spares the ad for one reload only.
    if (std::exchange(m_isPageReturningFromSlideshowDismiss, false) || !shouldAttemptToShowSharethrough())
        return;
    loadNextSharethroughAd();
    collectionView()->reloadData();
}

void VZTIndexViewController::setAdLoaded(bool loaded, const QString& placementKey)
{
    // An answer for another key returns before m_adLoaded is touched. The exchange yields the old
    // value, so a repeated answer, such as true after true, causes no reload.
    if (placementKey != m_pageItem->sharethroughKey() || std::exchange(m_adLoaded, loaded) == loaded)
        return;
    // An answer may come before there is a list. The flag is kept, and hasAdRow reads it when the
    // rows are counted.
    if (collectionView())
        collectionView()->reloadData();
}

void VZTIndexViewController::didFetchAdForPlacementKey(const QString& placementKey, int)
{
    setAdLoaded(true, placementKey);
}

void VZTIndexViewController::didFailToFetchAdForPlacementKey(const QString& placementKey, int)
{
    setAdLoaded(false, placementKey);
}

void VZTIndexViewController::didPrefetchAdvertisement(const ads::NativeAd& advertisement)
{
    setAdLoaded(true, advertisement.placementKey);
}

void VZTIndexViewController::didFailToPrefetchForPlacementKey(const QString& placementKey)
{
    setAdLoaded(false, placementKey);
}

void VZTIndexViewController::willDismissModalForPlacementKey(const QString& placementKey)
{
    if (placementKey != m_pageItem->sharethroughKey())
        return;
    m_fromSharethroughAdModal = true;
    VZTAppAppearance::setup();
}

std::shared_ptr<ui::CollectionViewCell> VZTIndexViewController::sharethroughCell(
    const VZTBaseChannelViewRenderer& renderer, ui::IndexPath indexPath)
{
    const auto cell
        = collectionView()->dequeueReusableCell<VZTSharethroughCell>(kVZTBaseChannelItemSharethroughCellID, indexPath);
    // The index comes from loadNextSharethroughAd, so a cell rebuilt by a reload within one page
    // view asks for the same index again.
    if (!renderer.placementKey().isEmpty()) {
        ads::NativeAdClient::sharedInstance().placeAdInView(
            cell, renderer.placementKey(), weak(this), m_sharethroughIndex, weak(this));
    }
    cell->setCellIndex(indexPath.item);
    // The ad row is not among the renderer's items: with 5 items the cell is told 6.
    cell->setTotalCells(renderer.numberOfItems() + 1);
    return cell;
}

void VZTIndexViewController::setupBarButtonAppearanceForSharethroughView()
{
    auto& appearance = ui::BarButtonItem::appearance();
    appearance.titleTextAttributes = {.font = fonts::proximaNovaLightFontOfSize(14), .color = colors::white()};
    appearance.backgroundImage = {};
}

// The banner

void VZTIndexViewController::loadAdContainer()
{
    // The origin is provisional. The container stays hidden until a slot in the list has given it
    // a frame.
    m_adContainerView = collectionViewHolderView()->add(QRectF(0, 0, collectionView()->width(), kBannerHeight));
    m_adContainerView->setHidden(true);
}

void VZTIndexViewController::loadBannerAd()
{
    if (shouldAttemptToShowSharethrough() || !m_needFreshAdForCurrentPageView)
        return;
    QVariantMap keyValues;
    if (!m_pageItem->show().isEmpty())
        keyValues.insert("show", m_pageItem->show());
    if (!m_pageItem->pageType().isEmpty())
        keyValues.insert("pageType", m_pageItem->pageType());
    forceLoadBannerAdWithSectionID(m_pageItem->sectionId(), {}, keyValues, m_adContainerView);
    // Set when the request goes out, not when it is answered, so after a failure reloadBannerAd
    // still treats the first request as made.
    m_populatedInitialAdRequest = true;
}

void VZTIndexViewController::reloadBannerAd()
{
    if (!m_needFreshAdForCurrentPageView || !m_isDataPopulated || !m_didLoadAsANewPage)
        return;
    // The first request goes out for any section. After that, this method renews the banner for
    // the top stories section alone.
    if (!m_populatedInitialAdRequest)
        loadBannerAd();
    else if (m_pageItem->sectionId() == kTopStoriesAdSection)
        VZTCollectionViewController::reloadBannerAd();
}

void VZTIndexViewController::didLoadBannerAd()
{
    VZTCollectionViewController::didLoadBannerAd();
    // A failure leaves this flag as it is here, so reloadBannerAd can still pass its first test in
    // the same page view.
    m_needFreshAdForCurrentPageView = false;
    setShowingInlineAd(true);
}

void VZTIndexViewController::didFailToLoadBannerAdWithError(const std::optional<Error>& error)
{
    VZTCollectionViewController::didFailToLoadBannerAdWithError(error);
    hideBannerAd(true);
}

int VZTIndexViewController::sectionIndexForAd()
{
    // A big story or carousel at the top keeps its place, and the banner goes to section 1. With
    // no renderers the casts yield null and the answer is 0.
    const bool leadsWithBigStory = dynamic_cast<VZTBigStoryChannelViewRenderer*>(rendererForSection(0).get());
    return leadsWithBigStory || isSectionAnImageCarouselSection(0) ? 1 : 0;
}

QRectF VZTIndexViewController::getAdReferenceFrame() const
{
    if (!collectionView())
        return {};
    // The slot is recognised by its tag, and its frame is in the list's content coordinates.
    // Finding none gives a null rectangle, which the callers read as no place for a banner.
    for (const auto& view : collectionView()->subviews()) {
        if (view->tag() == kBannerSlotTag && !view->isHidden())
            return view->frame();
    }
    return {};
}

void VZTIndexViewController::setShowingInlineAd(bool showing)
{
    setShowingInlineAdWithReferenceFrame(showing, getAdReferenceFrame());
}

void VZTIndexViewController::setShowingInlineAdWithReferenceFrame(bool showing, const QRectF& frame)
{
    VZTCollectionViewController::setShowingInlineAd(showing);
    if (!m_adContainerView)
        return;
    collectionViewHolderView()->addSubview(m_adContainerView);
    // The frame must be stored before updateAdContainerView, which reads it.
    m_adContainerReferenceFrame = frame;
    updateAdContainerView();

    const bool isVisible = showing && !frame.isNull();
    // This has to follow updateAdContainerView, which unhides the container whenever the frame is
    // not null. With showing false and a valid frame, the container would otherwise stay visible.
    m_adContainerView->setHidden(!isVisible);
    if (isVisible)
        showBannerAd(true);
    else
        hideBannerAd(true);
}

void VZTIndexViewController::updateAdContainerView()
{
    if (!m_adContainerView || !m_adContainerView->superview() || m_adContainerReferenceFrame.isNull())
        return;
    // Turns content coordinates into visible ones: a slot at y 300 with the list scrolled by 120
    // puts the container at 180.
    m_adContainerView->setFrame(m_adContainerReferenceFrame.translated(0, -collectionView()->contentOffset().y()));
    m_adContainerView->setHidden(false);
}

bool VZTIndexViewController::shouldDequeueAdViewAtIndexPath(ui::IndexPath indexPath, const QString&)
{
    return indexPath.section == sectionIndexForAd();
}

QSizeF VZTIndexViewController::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section)
{
    // The size is zero unless a banner is showing, so no gap is left where a banner is missing or
    // the page uses native ads.
    const bool isSlot = section == sectionIndexForAd() && isShowingInlineAd() && !shouldAttemptToShowSharethrough();
    return isSlot ? QSizeF(list.width(), kBannerHeight) : QSizeF(0, 0);
}

std::shared_ptr<ui::CollectionReusableView> VZTIndexViewController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& list, const QString& kind, ui::IndexPath indexPath)
{
    const auto slot = dequeueReusableSupplementaryViewFromCollectionView(list, kind, kSupplementaryViewID, indexPath);
    if (!slot)
        return nullptr;
    slot->setTag(kBannerSlotTag);
    // A container without subviews has no banner to place yet. The slot's own frame is passed on,
    // so this does not depend on the search in getAdReferenceFrame.
    if (m_adContainerView && !m_adContainerView->subviews().empty())
        setShowingInlineAdWithReferenceFrame(isShowingInlineAd(), slot->frame());
    return slot;
}

} // namespace vzt
