/*
 * Turns the section's channels into renderers, one for each section of the list, and answers the
 * list's questions by passing them to the renderer concerned. The native ad row is not among a
 * renderer's items, so the methods that take an index path first rule out the ad row and then
 * subtract the ad from the positions below it. The rest follows scrolling: offsets are sampled to
 * hide or show the navigation bar, and the top inset is matched to the bar or to a playing video.
 */
#include "content/config/VZTConfig.h"
#include "content/model/VZTSectionResponse.h"
#include "features/sections/VZTIndexViewController.h"
#include "features/sections/big_story/VZTBigStoryChannelViewRenderer.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/sections/cells/VZTSharethroughCell.h"
#include "kit/screens/ListIdentity.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/core/Screen.h"

// The screen's renderers and rows, and how the bar follows the list.

namespace vzt {
namespace {

/// This close to the end of the list the bar comes back.
constexpr qreal kEndDistance = 50;
constexpr Seconds kSampleInterval = 100ms;
/// The distances within one sample at which the bar hides, and shows again.
constexpr qreal kHidingTravel = 5;
// Far larger than the hiding distance, so a slow scroll back up through the list leaves the bar
// hidden.
constexpr qreal kShowingTravel = 100;

} // namespace

std::shared_ptr<VZTBaseChannelViewRenderer> VZTIndexViewController::rendererForSection(int section) const
{
    // Sections outside the list give null, also for a negative index, and the callers test for
    // that.
    return section >= 0 && section < int(m_channelRenderers.size()) ? m_channelRenderers[section] : nullptr;
}

void VZTIndexViewController::appendRenderer(
    VZTRendererList& renderers, std::shared_ptr<VZTBaseChannelViewRenderer> renderer)
{
    // The size before the push is the renderer's own position, so the first one gets 0. Renderers
    // must therefore be appended in display order.
    renderer->setSectionIndex(int(renderers.size()));
    renderer->setPresenterShowDelegate(weak(this));
    renderer->setChannelAssistantDelegate(weak(this));
    renderers.push_back(std::move(renderer));
}

std::shared_ptr<VZTBaseChannelViewRenderer> VZTIndexViewController::standardRenderer(
    const std::shared_ptr<VZTChannel>& channel, bool showSharethrough)
{
    return VZTBaseChannelViewRenderer::channelRenderForChannel(
        channel, collectionView(), showSharethrough, m_pageItem->sharethroughKey());
}

std::shared_ptr<VZTBaseChannelViewRenderer> VZTIndexViewController::takeLeadRenderer(VZTChannel& firstChannel)
{
    const auto item = firstChannel.representativeModel();
    if (!item || !(item->isBigStory() || item->representativeImage()))
        return nullptr;
    // This changes the channel itself, not a copy, so the loop in regenerateChannelViewRenderers
    // no longer meets the erased item. A channel left empty is skipped there.
    firstChannel.mutableItems().erase(firstChannel.mutableItems().begin());
    const auto lead = make<VZTChannel>();
    lead->setItems({item});
    if (item->isBigStory())
        return make<VZTBigStoryChannelViewRenderer>(lead, collectionView());
    return make<VZTImageCarouselViewRenderer>(lead, collectionView());
}

void VZTIndexViewController::regenerateChannelViewRenderers()
{
    // Without channels the method leaves the present renderers in place, and the list keeps its
    // rows.
    if (!m_theSection || m_theSection->channels().empty())
        return;
    VZTRendererList renderers;
    if (const auto lead = takeLeadRenderer(*m_theSection->channels().front()))
        appendRenderer(renderers, lead);

    const auto config = VZTConfig::current();
    // Used up by the first standard channel that has items. For a big story, news and sports, news
    // is built with the ad row and sports without it; big stories and empty channels do not
    // consume it.
    bool needsAdRow = config && config->shouldDisplaySharethrough();
    const bool pageHasHeaders = !m_pageItem->title().startsWith(u"slideshows", Qt::CaseInsensitive);
    for (const auto& channel : m_theSection->channels()) {
        if (channel->items().empty())
            continue;
        if (channel->channelIsBigStory()) {
            appendRenderer(renderers, make<VZTBigStoryChannelViewRenderer>(channel, collectionView()));
            continue;
        }
        appendRenderer(renderers, standardRenderer(channel, std::exchange(needsAdRow, false)));
        // The header is left out on pages whose title starts with "slideshows" and for channels
        // whose title starts with "top", in any letter case.
        renderers.back()->setShowHeader(pageHasHeaders && !channel->title().startsWith(u"top", Qt::CaseInsensitive));
    }
    // If every channel turned out empty, the old renderers stay rather than give way to an empty
    // list.
    if (!renderers.empty())
        setChannelRenderers(std::move(renderers));
}

// Rows

bool VZTIndexViewController::hasAdRow(const VZTBaseChannelViewRenderer& renderer) const
{
    // Both are needed: the renderer was chosen to carry the ad, and an ad has arrived. Until then
    // rows are numbered as if there were no ad.
    return m_adLoaded && renderer.showSharethrough();
}

bool VZTIndexViewController::isSharethroughCellWithRenderer(
    const VZTBaseChannelViewRenderer& renderer, ui::IndexPath indexPath) const
{
    // The ad's index does not count header rows: with 1 header row and an ad index of 3, the ad is
    // item 4.
    return hasAdRow(renderer) && indexPath.item - renderer.headerRows() == renderer.sharethroughIndex();
}

int VZTIndexViewController::numberOfAdsBeforeIndexPath(
    ui::IndexPath indexPath, const VZTBaseChannelViewRenderer& renderer) const
{
    // Equality counts as well, so the ad row itself yields 1, and callers must single it out
    // first. With the ad at item 4, item 3 stays row 3 and item 5 becomes row 4.
    return hasAdRow(renderer) && indexPath.item - renderer.headerRows() >= renderer.sharethroughIndex() ? 1 : 0;
}

bool VZTIndexViewController::isSectionAnImageCarouselSection(int section) const
{
    return dynamic_cast<VZTImageCarouselViewRenderer*>(rendererForSection(section).get());
}

bool VZTIndexViewController::isSectionABigStorySection(int section) const
{
    const auto renderer = rendererForSection(section);
    // Goes by the channel's flag, whereas sectionIndexForAd looks at the type of the renderer.
    return renderer && renderer->channel() && renderer->channel()->channelIsBigStory();
}

int VZTIndexViewController::numberOfSectionsInCollectionView(ui::CollectionView&)
{
    return int(m_channelRenderers.size());
}

int VZTIndexViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int section)
{
    const auto renderer = rendererForSection(section);
    if (!renderer)
        return 0;
    // The renderer is told at each count, because an ad may arrive or fail between two reloads.
    renderer->setSectionHasSharethrough(hasAdRow(*renderer));
    return renderer->numberOfItems() + (hasAdRow(*renderer) ? 1 : 0);
}

std::shared_ptr<ui::CollectionViewCell> VZTIndexViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = rendererForSection(indexPath.section);
    if (!renderer)
        return nullptr;
    if (isSharethroughCellWithRenderer(*renderer, indexPath))
        return sharethroughCell(*renderer, indexPath);
    if (auto* carousel = dynamic_cast<VZTImageCarouselViewRenderer*>(renderer.get())) {
        if (!carousel->delegate())
            carousel->setDelegate(weak(this));
        // The current page is kept by the screen, not the renderer, so it survives when
        // regenerating the renderers replaces the carousel.
        carousel->setCurrentPageIndex(m_currentCarouselPage);
    }
    // Looks one item ahead: with the ad at item 4, this is true for item 3, whose cell then knows
    // that the ad follows.
    const bool isAbove = isSharethroughCellWithRenderer(*renderer, {indexPath.section, indexPath.item + 1});
    const int row = indexPath.item - numberOfAdsBeforeIndexPath(indexPath, *renderer);
    auto cell = renderer->cellForItemAtIndex(row, {indexPath, isAbove, hasAdRow(*renderer)});
    if (auto* header = dynamic_cast<VZTChannelHeaderCell*>(cell.get()))
        header->setOpensSomething(renderer->rowOpensSomething(row));
    return cell;
}

QString VZTIndexViewController::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = rendererForSection(indexPath.section);
    if (!renderer)
        return {};
    // The ad has no item to take an identity from, so it gets a fixed one.
    if (isSharethroughCellWithRenderer(*renderer, indexPath))
        return listIdentity::ofPart("native ad");
    return renderer->identifierForItemAtIndex(indexPath.item - numberOfAdsBeforeIndexPath(indexPath, *renderer));
}

QSizeF VZTIndexViewController::collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = rendererForSection(indexPath.section);
    if (!renderer)
        return {0, 0};
    // The ad must be dealt with before the subtraction, which would map item 4 to row 3 and give
    // the ad the size of the story above it.
    if (isSharethroughCellWithRenderer(*renderer, indexPath))
        return {ui::screen::width() - 22, VZTSharethroughCell::intrinsicHeightForPlacementKey()};
    return renderer->sizeForItemAtIndex(indexPath.item - numberOfAdsBeforeIndexPath(indexPath, *renderer));
}

qreal VZTIndexViewController::extraBottomInsetForSection(int section)
{
    // When the banner belongs to section 0 there is no section above it and this is never true. A
    // lone carousel has both the banner slot after it and the last place, and gets two margins.
    const bool isAboveBanner = section + 1 == sectionIndexForAd() && !shouldAttemptToShowSharethrough();
    const bool isLast = section + 1 == int(m_channelRenderers.size());
    return (isAboveBanner ? kSectionMargin : 0) + (isLast ? kSectionMargin : 0);
}

ui::EdgeInsets VZTIndexViewController::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    // The bottom cap of an ordinary card hangs below its last row.
    const bool hasCap = !isSectionABigStorySection(section) && !isSectionAnImageCarouselSection(section);
    // For an ordinary card at the end of the list the bottom comes to two margins, one for the cap
    // and one for being last.
    return {.top = kSectionMargin,
        .left = kSectionMargin,
        .bottom = (hasCap ? kSectionMargin : 0) + extraBottomInsetForSection(section),
        .right = kSectionMargin};
}

void VZTIndexViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = rendererForSection(indexPath.section);
    // A tap on the ad row is not passed to the renderer. Otherwise the renderer gets its own row
    // number along with the unchanged path in the list.
    if (renderer && !isSharethroughCellWithRenderer(*renderer, indexPath))
        renderer->itemSelectedAtIndex(indexPath.item - numberOfAdsBeforeIndexPath(indexPath, *renderer), indexPath);
}

// The bar

void VZTIndexViewController::setupNavBarTitle()
{
    const auto parent = parentViewController();
    if (!parent)
        return;
    // The title view belongs to the parent's navigation item. A parent with another kind of title
    // view is left alone.
    if (auto* titleView = dynamic_cast<VZTNavbarTitleView*>(parent->navigationItem()->titleView().get())) {
        titleView->setTitle(title());
        titleView->setFontSize(int(m_pageItem->fontSize()));
    }
}

void VZTIndexViewController::configureNavBarHiddenState()
{
    // At rest the list sits at minus its top inset, so an offset of -88 shows the bar, while 0 or
    // more means that rows have moved up under it.
    setNavBarHidden(collectionView()->contentOffset().y() >= 0);
    if (const auto navigation = navigationController())
        navigation->setNavigationBarHidden(navBarHidden(), false);
}

void VZTIndexViewController::showNavigationBarHidden(bool hidden)
{
    // While a video plays outside its row, requests to show the bar are dropped as well as those
    // to hide it.
    if (!isInviewVideoAndNotInlined())
        VZTCollectionViewController::showNavigationBarHidden(hidden);
}

void VZTIndexViewController::navigationBarDidChangeHeight(VZTNavigationBar&)
{
    updateScrollViewInsets();
}

void VZTIndexViewController::videoHeaderWillExpand(InlinePlayer& player)
{
    VZTCollectionViewController::videoHeaderWillExpand(player);
    updateScrollViewInsets();
}

void VZTIndexViewController::videoHeaderWillCollapse(InlinePlayer& player)
{
    // The base class goes first, so that the rows and the inset below are worked out from the
    // state it leaves.
    VZTCollectionViewController::videoHeaderWillCollapse(player);
    if (collectionView())
        collectionView()->reloadData();
    updateScrollViewInsets();
}

void VZTIndexViewController::updateScrollViewInsets()
{
    if (!collectionView())
        return;
    // A video of height 200 with a drawer header of 40 gives an inset of 240; without such a
    // player the bar's height is used.
    const auto player = isInviewVideoAndNotInlined() ? currentPlayer() : nullptr;
    applyTopInset(
        player ? player->playingSize().height() + player->drawerHeaderSize().height() : navigationBarHeight(), true);
}

void VZTIndexViewController::applyTopInset(qreal top, bool animated)
{
    ui::CollectionView& list = *collectionView();
    list.setContentInset({.top = top});
    list.setScrollIndicatorInsets({.top = top});
    // Only a list at or above its top is moved, so that the first row clears the new inset. From
    // -64 with a new top of 88 it goes to -88; a reader at 300 keeps the place.
    if (list.contentOffset().y() <= 0)
        list.setContentOffset({0, -top}, animated);
}

void VZTIndexViewController::scrollViewDidScroll(ui::ScrollView& list)
{
    // The hidden test is needed because updateAdContainerView unhides the container, so scrolling
    // would bring back a banner that was put away.
    if (m_adContainerView && !m_adContainerView->isHidden())
        updateAdContainerView();
    const qreal y = list.contentOffset().y();
    // Stored ahead of the early returns, so previousY is the offset of the report just before,
    // even if that one was ignored.
    const qreal previousY = std::exchange(m_lastOffset, y);
    if (m_ignoreScrollingCount > 0) {
        --m_ignoreScrollingCount;
        return;
    }
    // With content of 2000, a screen of 800 and a status bar of 20, the bar returns from an offset
    // of 1170. Content shorter than the screen makes the limit negative, and such a list keeps
    // asking for the bar. This return does not start a new run of ignored reports.
    if (y >= list.contentSize().height() - (ui::screen::height() - statusBarHeight()) - kEndDistance)
        return showNavigationBarHidden(false);
    // The first report is sampled at once, since there is no earlier capture to measure from.
    if (!m_lastOffsetCapture || clock::uptime() - *m_lastOffsetCapture > kSampleInterval)
        moveNavigationBarForScroll(y, previousY);
    m_ignoreScrollingCount = kIgnoredScrollReports;
}

void VZTIndexViewController::moveNavigationBarForScroll(qreal y, qreal previousY)
{
    m_lastOffsetCapture = clock::uptime();
    const qreal sampledY = std::exchange(m_lastSampledOffset, y);
    // Distance is measured from sample to sample, but the direction below comes from the last two
    // reports. After a turn within one interval, the newer movement decides.
    const qreal travel = std::abs(y - sampledY);
    if (y >= previousY && y > 0) {
        // A travel of exactly 5 does not hide the bar; 6 does.
        if (travel > kHidingTravel)
            showNavigationBarHidden(true);
    } else if (travel > kShowingTravel || (y < 0 && y < sampledY)) {
        // Going up takes more than 100 within a sample. Above the top of the content, where y is
        // negative, any upward move since the last sample is enough.
        showNavigationBarHidden(false);
    }
}

void VZTIndexViewController::viewDidLayoutSubviews()
{
    VZTCollectionViewController::viewDidLayoutSubviews();
    const auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& button : navigation->view()->subviews()) {
        // Repeated after each layout pass to hold the button at the lower edge: in a view 800
        // high, a button of 60 goes to y 740.
        if (button->tag() == kPrimaryNavButtonTag)
            button->setY(navigation->view()->height() - button->height());
    }
}

} // namespace vzt
