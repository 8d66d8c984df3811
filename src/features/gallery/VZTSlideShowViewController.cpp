/*
 * Shows the photos as full-screen pages side by side, opens at the chosen one and reports page
 * views. `viewDidLoad` builds the collection view and Done, and `viewWillAppear` loads the pages
 * and jumps to `m_index`. From then on `scrollViewDidScroll` decides when a page has arrived,
 * reports it, stores it as the new index and passes the movement on for the parallax. The pages
 * call back through the cell protocol for taps, swipes, sharing and links. Done and a swipe both
 * end in `dismiss`, which hands over to a dismisser.
 */
#include "features/gallery/VZTSlideShowViewController.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTAnalyticsContext.h"
#include "content/text/Strings.h"
#include "features/gallery/VZTBasicSlideShowDismisser.h"
#include "features/gallery/VZTSlideShowCollectionViewCell.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/widgets/StatusBarRequests.h"
#include "kit/widgets/VZTDoneButton.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/sharing/VZTSocialAgent.h"
#include "services/tracking/VZTEventTrackingManager.h"

#include <cmath>

namespace vzt {

namespace {

const QString kCellIdentifier = QStringLiteral("CollectionViewReusableIdentifier");
/// From the view's top right corner.
constexpr QRectF kCloseButtonFrame(-65, 20, 55, 25);
/// The share of a page's width within which it counts as having arrived.
constexpr double kSettledFraction = 0.15;

/// The page last reported, by whichever slide show.
int previousPage = 0;

} // namespace

VZTSlideShowViewController::VZTSlideShowViewController(
    VZTPhotoList slides, int index, std::shared_ptr<VZTGeneralAnalyticsContext> context)
    : m_slides(std::move(slides))
    , m_index(index)
    , m_analyticsContext(std::move(context))
{
}

void VZTSlideShowViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    createCollectionView();

    // In a 400 wide view the button runs from 335 to 390, which leaves 10 at the right edge.
    m_closeButton = view()->add<VZTDoneButton>(kCloseButtonFrame.translated(view()->width(), 0));
    // The flexible left margin keeps it in the right corner when the view's width changes.
    m_closeButton->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleBottomMargin);
    m_closeButton->onTap(guarded(this, [this] { dismiss(); }));
    // A tap on the photo sets Done aside with the caption; the keyboard still reaches it, and it comes back for it.
    ui::keyboard::setRevealable(m_closeButton, view(),
        guarded(this, [this](bool revealed) { m_closeButton->setHidden(!revealed && !m_showingAddOns); }));

    // Any other photo is reported when the pages scroll to it.
    if (m_index == 0)
        trackPageView(std::exchange(m_isFromHandoff, false));
    trackEvent();
}

void VZTSlideShowViewController::createCollectionView()
{
    const auto layout = make<ui::CollectionViewFlowLayout>(ui::ScrollDirection::Horizontal);
    // Without gaps, page n starts at n times the view's width, and `scrollViewDidScroll` relies on
    // that to turn an offset into a page.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);

    m_collectionView = view()->add<VZTSlideShowCollectionView>(view()->bounds(), layout);
    m_collectionView->setAutoresizingMask(ui::FlexibleSize);
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setAccessibilityLabel("slideView");
    m_collectionView->registerClass<VZTSlideShowCollectionViewCell>(kCellIdentifier);
    m_collectionView->setDataSource(weak(this));
    m_collectionView->setDelegate(weak(this));
}

void VZTSlideShowViewController::relayoutSubviewsDueToChangeInContainerSize()
{
    // A layout pass can come before `viewDidLoad` has made the collection view. Invalidating has
    // the pages measured again, as each is as large as the collection view.
    if (m_collectionView)
        m_collectionView->collectionViewLayout()->invalidateLayout();
}

void VZTSlideShowViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    // The pages must be loaded before the jump below can find its item. As this runs on every
    // appearance, coming back from a link returns to the photo last reported.
    m_collectionView->reloadData();
    if (const auto stack = navigationController())
        stack->setNavigationBarHidden(true);
    statusBarRequests::setStatusBarHidden(true, ui::StatusBarAnimation::None);
    setShouldHideStatusBar(true);
    m_collectionView->scrollToItemAtIndexPath({0, m_index}, ui::ScrollPosition::None, false);
    if (const auto delegate = m_delegate.lock())
        delegate->updateViewConstraintsForHidingStatusBar();
}

void VZTSlideShowViewController::viewWillDisappear(bool animated)
{
    VZTViewController::viewWillDisappear(animated);
    statusBarRequests::setStatusBarHidden(false, ui::StatusBarAnimation::None);
    // What a caption's link opens needs the room, but a photo that is fading out should not move.
    if (const auto delegate = m_delegate.lock(); delegate && !m_slideshowDismisser)
        delegate->updateViewConstraintsForShowingStatusBar();
}

void VZTSlideShowViewController::dismiss()
{
    // A second tap or swipe during the closing is ignored, and so is a call before the view has
    // loaded.
    if (m_slideshowDismisser || !m_collectionView)
        return;

    const auto cells = m_collectionView->visibleCells();
    // The cast is sound because only this cell class is registered. Without a visible page the
    // dismisser gets a null photo view.
    const auto page = cells.empty() ? nullptr : std::static_pointer_cast<VZTSlideShowCollectionViewCell>(cells.front());
    // Stored before it starts, because `viewWillDisappear` tells a closing show from a covered one
    // by this member.
    m_slideshowDismisser = make<VZTBasicSlideShowDismisser>(weak(this), page ? page->imageView() : nullptr);
    m_slideshowDismisser->dismiss();
}

void VZTSlideShowViewController::tapGestureRecognized()
{
    // Cells configured later read this flag, so the choice carries over to the following pages.
    m_showingAddOns = !m_showingAddOns;
    m_closeButton->setHidden(!m_showingAddOns);
}

void VZTSlideShowViewController::shareSlideshowImage(const QVariantMap& sharingDictionary)
{
    socialAgent()->shareTitleAndLinkDictionary(sharingDictionary);
}

void VZTSlideShowViewController::processLinkWithURL(const QString& url)
{
    VZTDeepLinkManager::defaultManager().processInlineLinkWithUrl(Url(percentEscape(url)), weak(this));
}

std::shared_ptr<ui::CollectionViewCell> VZTSlideShowViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& pages, ui::IndexPath indexPath)
{
    const auto cell = pages.dequeueReusableCell<VZTSlideShowCollectionViewCell>(kCellIdentifier, indexPath);
    const VZTStoryImage& slide = *m_slides[indexPath.item];
    cell->configureCellForUrl(cleanedText(slide.url()), slide.caption(),
        cleanedText(slide.caption() + ' ' + slide.credit()), cleanedText(slide.socialLink()), m_showingAddOns);
    // Heard after the caption, as where the photo stands among them.
    cell->setAccessibilityHint(QString("%1 of %2").arg(indexPath.item + 1).arg(m_slides.size()));
    // Fetches the photo after this one ahead of time, so that the next swipe is likely to find it
    // loaded.
    prefetchImagesForIndexPath(indexPath);
    // Needed each time, since `prepareForReuse` drops the delegate.
    cell->setDelegate(weak(this));
    return cell;
}

void VZTSlideShowViewController::prefetchImagesForIndexPath(ui::IndexPath indexPath)
{
    // Just one photo ahead, and nothing after the last slide.
    const size_t next = indexPath.item + 1;
    if (next >= m_slides.size())
        return;
    if (const Url url{percentEscape(m_slides[next]->url())})
        remote_image::prefetch({url});
}

QString VZTSlideShowViewController::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    // An index outside the list gives a null string instead of reading past the slides.
    const bool exists = indexPath.item >= 0 && indexPath.item < int(m_slides.size());
    return exists ? "photo " + m_slides[indexPath.item]->url() : QString();
}

QSizeF VZTSlideShowViewController::collectionViewSizeForItemAtIndexPath(ui::CollectionView& pages, ui::IndexPath)
{
    return pages.size();
}

void VZTSlideShowViewController::scrollViewDidScroll(ui::ScrollView& pages)
{
    // A view without a width would make the division below meaningless.
    if (pages.width() <= 0)
        return;

    // With pages 400 wide, an offset of 1150 is position 2.875: the nearest page is 3, and 0.125
    // away counts as arrived. An offset of 1100 is 2.75, and 0.25 is still too far.
    const double position = pages.contentOffset().x() / pages.width();
    const int page = int(std::lround(position));
    // This runs for every small movement, so the comparison with `previousPage` keeps one arrival
    // from being reported again and again.
    if (std::abs(position - page) < kSettledFraction && page != previousPage) {
        trackPageView(false);
        trackEvent();
        m_index = previousPage = page;
    }
    // Also runs for movements that report nothing, as the photos must follow all of them.
    m_collectionView->scrollViewDidScroll(pages);
}

void VZTSlideShowViewController::trackPageView(bool isFromHandoff)
{
    // Without a context nothing is reported, and the show works as usual.
    if (m_analyticsContext)
        analyticsManager().trackPageViewWithContext(*m_analyticsContext, false, isFromHandoff);
}

void VZTSlideShowViewController::trackEvent()
{
    if (m_analyticsContext)
        VZTEventTrackingManager::sharedManager().trackEventWithAnalytics(m_analyticsContext->analytics());
}

} // namespace vzt
