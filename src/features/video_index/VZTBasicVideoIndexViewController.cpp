/*
 * Runs a screen of video sections: a strip of section buttons under the navigation bar, a list
 * that draws each section from one renderer, and a player. The list's row questions go to the
 * renderer of the section, and a missing renderer gives an empty answer. Bar, strip and player
 * compete for the top of the screen; topInset settles which of them counts, and
 * updateScrollViewInsets applies it to the list, so a change to any of the three has to end there.
 */
#include "features/video_index/VZTBasicVideoIndexViewController.h"

#include "content/config/VZTPageItem.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/video/variants/VZTVideoIndexVideoController.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Keyboard.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

using Screen = VZTBasicVideoIndexViewController;

constexpr qreal kSwitcherMargin = 10;
constexpr qreal kSwitcherTop = 5;
constexpr qreal kSwitcherHeight = 32;
/// For each station, whatever the number of buttons.
constexpr qreal kWidthPerRenderer = 130;
constexpr qreal kAdSlotHeight = 50;

} // namespace

// The strip

const std::shared_ptr<KPSectionView>& Screen::sectionSwitcher()
{
    // Built on first use. Methods that need the container call this first, since the container is
    // made together with the strip.
    if (!m_sectionSwitcher)
        reCreateSectionSwitcher();
    return m_sectionSwitcher;
}

void Screen::reCreateSectionSwitcher()
{
    // A section chosen by keys builds the strip again: the keyboard on its button must not go with the old strip.
    if (const auto keys = ui::keyboard::focusedView();
        keys && m_sectionSwitcher && keys->isDescendantOfView(m_sectionSwitcher.get()))
        m_keysOnSwitcherAt = m_sectionSwitcher->indexOfSection(std::dynamic_pointer_cast<ui::Button>(keys));
    // The old container has to leave the screen before its pointer is replaced, or the two strips
    // would lie over each other.
    if (m_selectorScrollViewContainer)
        m_selectorScrollViewContainer->removeFromSuperview();

    // The new strip has no frame yet; resizeContainerScrollView gives it one, and
    // sectionSwitcherFilled returns the keyboard to it once it has buttons.
    m_sectionSwitcher = make<KPSectionView>();
    m_sectionSwitcher->setBackgroundColor(Qt::transparent);
    m_sectionSwitcher->setDelegate(weak(this));

    m_selectorScrollViewContainer = make<VZTGradientEdgesScrollViewContainer>();
    m_selectorScrollViewContainer->setBackgroundColor(colors::navLightGrey());
    m_selectorScrollViewContainer->scrollView()->setShowsHorizontalScrollIndicator(false);
    m_selectorScrollViewContainer->scrollView()->setScrollsToTop(false);
    m_selectorScrollViewContainer->addKPSectionView(m_sectionSwitcher);
    view()->addSubview(m_selectorScrollViewContainer);
}

void Screen::sectionSwitcherFilled()
{
    // Takes the remembered place and clears it in one step, so the focus is given back once and
    // not stolen at every later filling.
    const auto place = std::exchange(m_keysOnSwitcherAt, std::nullopt);
    if (!place)
        return;
    const auto& strip = sectionSwitcher();
    // The new strip may be shorter: if the keyboard was at place 4 and only three buttons remain,
    // it goes to the selected one.
    auto button = strip->sectionAtIndex(*place);
    if (!button)
        button = strip->sectionAtIndex(strip->selectedIndex());
    if (button)
        ui::keyboard::focus(button);
}

void Screen::resizeContainerScrollView()
{
    sectionSwitcher();
    m_selectorScrollViewContainer->setFrame({0, navigationBarHeight(), view()->width(), kStripHeight});
    // Four renderers give a strip of 4 × 130 = 520 and, with both margins, a content width of 540,
    // which has to scroll in a view 390 wide.
    const qreal width = kWidthPerRenderer * qreal(channelRenderers().size());
    m_sectionSwitcher->setFrame({kSwitcherMargin, kSwitcherTop, width, kSwitcherHeight});
    m_selectorScrollViewContainer->scrollView()->setContentSize({width + 2 * kSwitcherMargin, kStripHeight});
    // Runs last: once there is a list, it replaces the container's height with stripHeight() and
    // keeps the width set above.
    updateScrollViewInsets();
}

// Hiding takes the strip off the screen but keeps the object, so showing it again needs no
// rebuilding.
void Screen::showSwicherView(bool shows)
{
    sectionSwitcher();
    if (shows)
        view()->addSubview(m_selectorScrollViewContainer);
    else
        m_selectorScrollViewContainer->removeFromSuperview();
}

void Screen::scrollStripToButton(int index, qreal margin, bool animated)
{
    const auto button = sectionSwitcher()->sectionAtIndex(index);
    if (!button)
        return;
    // The button's frame is right only after layout. Without these two calls, a strip that was
    // just filled or resized could scroll to an outdated place.
    m_selectorScrollViewContainer->layoutIfNeeded();
    m_sectionSwitcher->layoutIfNeeded();
    // The button's frame is relative to the strip, while the scroll view needs it relative to its
    // content. A button at x 130 in the strip at x 10 becomes 140, and with a margin of 20 the
    // visible part has to start at 120.
    const QRectF frame = button->frame().translated(m_sectionSwitcher->frame().topLeft());
    m_selectorScrollViewContainer->scrollView()->scrollRectToVisible(frame.adjusted(-margin, 0, margin, 0), animated);
}

// Insets and the bar

qreal Screen::topInset() const
{
    // A player that is in view and not inlined takes the place of bar and strip, so its height
    // counts alone. Otherwise a bar of 64 and a strip of 40 would give 104.
    if (isInviewVideoAndNotInlined())
        return currentPlayer()->playingSize().height();
    return navigationBarHeight() + stripHeight();
}

void Screen::updateScrollViewInsets()
{
    // Bar and player can change before there is a list to adjust.
    if (!collectionView())
        return;
    const qreal top = topInset();
    collectionView()->setContentInset({.top = top});
    collectionView()->setScrollIndicatorInsets({.top = top});
    // Checked because updating the insets does not build the strip. The width is carried over, as
    // only resizeContainerScrollView works it out.
    if (m_selectorScrollViewContainer) {
        m_selectorScrollViewContainer->setFrame(
            {0, navigationBarHeight(), m_selectorScrollViewContainer->width(), stripHeight()});
    }
}

void Screen::viewDidLoad()
{
    VZTIndexViewController::viewDidLoad();
    showSwicherView(true);
}

void Screen::viewWillAppear(bool animated)
{
    VZTIndexViewController::viewWillAppear(animated);
    // The insets must be current before the offset is taken from them. With an inset of 104, the
    // offset of -104 puts the first row just below the strip, so the list goes back to its top at
    // every appearance.
    updateScrollViewInsets();
    collectionView()->setContentOffset({0, -topInset()}, false);
}

void Screen::navigationBarDidChangeHeight(VZTNavigationBar&)
{
    // While the player holds the top, the bar's height has no part in the inset, and the list must
    // not jump.
    if (isInviewVideoAndNotInlined() || !collectionView())
        return;
    updateScrollViewInsets();
    collectionView()->setContentOffset({0, -topInset()}, true);
}

void Screen::showNavigationBarHidden(bool hidden)
{
    if (isInviewVideoAndNotInlined())
        return;
    VZTIndexViewController::showNavigationBarHidden(hidden);
    const auto strip = m_selectorScrollViewContainer;
    if (!strip)
        return;
    // Without the bar the strip moves to the top edge of the view; the animation uses the bar's
    // own duration so that the two move together.
    const qreal y = hidden ? 0 : navigationBarHeight();
    ui::animate({.duration = ui::kNavigationBarHideShowDuration}, [&] { strip->setY(y); });
}

// The list

std::shared_ptr<VZTBaseChannelViewRenderer> Screen::activeRendererForSection(int section) const
{
    // The row callbacks below rely on this check: a section that is not there gives no rows, no
    // cell and an empty size, not a read outside the vector.
    const bool exists = section >= 0 && section < int(m_activeChannelRenderers.size());
    return exists ? m_activeChannelRenderers[section] : nullptr;
}

int Screen::numberOfSectionsInCollectionView(ui::CollectionView&)
{
    return int(m_activeChannelRenderers.size());
}

int Screen::collectionViewNumberOfItemsInSection(ui::CollectionView&, int section)
{
    const auto renderer = activeRendererForSection(section);
    if (!renderer)
        return 0;
    // A video renderer is told before it is counted, so that whatever it changes on this call is
    // already in the number returned.
    if (auto* videos = dynamic_cast<VZTBasicVideoIndexViewRenderer*>(renderer.get()))
        videos->willCountRows();
    return renderer->numberOfItems();
}

std::shared_ptr<ui::CollectionViewCell> Screen::collectionViewCellForItemAtIndexPath(
    ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = activeRendererForSection(indexPath.section);
    if (!renderer)
        return nullptr;
    // The screen steps in only where no delegate is set, so one given elsewhere is not replaced.
    if (auto* carousel = dynamic_cast<VZTImageCarouselViewRenderer*>(renderer.get()); carousel && !carousel->delegate())
        carousel->setDelegate(weak(this));
    auto cell = renderer->cellForItemAtIndex(indexPath.item, {.indexPath = indexPath});
    // Whether a header row leads anywhere is known to the renderer and not to the cell, so it is
    // passed on each time the cell is handed out. Cells of other types are left alone.
    if (auto* header = dynamic_cast<VZTChannelHeaderCell*>(cell.get()))
        header->setOpensSomething(renderer->rowOpensSomething(indexPath.item));
    return cell;
}

QString Screen::itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = activeRendererForSection(indexPath.section);
    return renderer ? renderer->identifierForItemAtIndex(indexPath.item) : QString();
}

QSizeF Screen::collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath)
{
    const auto renderer = activeRendererForSection(indexPath.section);
    return renderer ? renderer->sizeForItemAtIndex(indexPath.item) : QSizeF(0, 0);
}

void Screen::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath)
{
    if (const auto renderer = activeRendererForSection(indexPath.section))
        renderer->itemSelectedAtIndex(indexPath.item, indexPath);
}

QSizeF Screen::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section)
{
    // The ad sits in the header of its section, so room is made only there and only while an ad
    // shows; other sections get a header of no size.
    return section == kAdSection && isShowingInlineAd() ? QSizeF(list.width(), kAdSlotHeight) : QSizeF(0, 0);
}

bool Screen::shouldDequeueAdViewAtIndexPath(ui::IndexPath indexPath, const QString&)
{
    // Keep this condition equal to the one for the header's size, or the list would make room
    // without an ad or show an ad without room.
    return indexPath.section == kAdSection && isShowingInlineAd();
}

void Screen::setShowingInlineAd(bool showing)
{
    VZTIndexViewController::setShowingInlineAd(showing);
    // The header's size depends on this flag, so the list has to ask for its sizes again.
    if (collectionView())
        collectionView()->reloadData();
}

void Screen::adoptRenderer(VZTBasicVideoIndexViewRenderer& renderer)
{
    renderer.setShowDelegate(weak(this));
    renderer.setPresenterShowDelegate(weak(this));
}

// A carousel draws a channel, so the single item is wrapped in a channel of its own. The
// carousel's own delegate is not set here; it is filled in when the list asks for a cell.
std::shared_ptr<VZTBaseChannelViewRenderer> Screen::heroRenderer(const std::shared_ptr<VZTItemModel>& item, int section)
{
    const auto channel = make<VZTChannel>();
    channel->setItems({item});
    const auto hero = make<VZTImageCarouselViewRenderer>(channel, collectionView());
    hero->setSectionIndex(section);
    hero->setPresenterShowDelegate(weak(this));
    hero->setChannelAssistantDelegate(weak(this));
    return hero;
}

// The player

std::shared_ptr<InlinePlayer> Screen::playerForVideos(const VZTVideoList& videos)
{
    return make<VZTVideoIndexVideoController>(videos, pageItem()->sectionId());
}

// Both indexes are ignored: the video is played as a list of one, whatever row it came from.
void Screen::playVideo(const std::shared_ptr<VZTVideo>& video, int, int)
{
    if (!video)
        return;
    setUsePlayerForLiveVideo(false);
    playVideos({video});
}

void Screen::finishedAnimatingExpansionOfPlayerView()
{
    // The strip stays until the expansion has ended, and the insets are then worked out with the
    // player in its final state.
    showSwicherView(false);
    updateScrollViewInsets();
}

void Screen::videoHeaderWillExpand(InlinePlayer& player)
{
    VZTIndexViewController::videoHeaderWillExpand(player);
    // Follows the base class's handling, as the inset depends on the state of the player.
    updateScrollViewInsets();
}

void Screen::videoHeaderWillCollapse(InlinePlayer& player)
{
    VZTIndexViewController::videoHeaderWillCollapse(player);
    // Puts back the strip that finishedAnimatingExpansionOfPlayerView took away. Its frame is set
    // again because the bar or the view's width may have changed meanwhile, and that call also
    // updates the insets.
    showSwicherView(true);
    resizeContainerScrollView();
}

// Sharing the items of the rows

void Screen::shareVideoItem(const std::shared_ptr<VZTItemModel>& item)
{
    socialAgent()->shareStory(item);
}

void Screen::followVideoItem(const std::shared_ptr<VZTItemModel>& item)
{
    // A false answer is treated as a failed save and shown to the user, with the path of the alert
    // database passed along.
    if (!socialAgent()->followVideoItem(item))
        showSaveError("The video", VZTAlertCenterDataManager::databaseFilePath());
}

bool Screen::videoItemIsFollowed(const std::shared_ptr<VZTItemModel>& item)
{
    return socialAgent()->videoItemIsFollowed(item);
}

void Screen::endRefreshWithError(const VZTDataProviderResponse& response)
{
    pullToRefreshControl()->endRefreshing();
    showError(response);
    // Stopping the control does not clear this flag, so a failed refresh must do both, or the
    // screen would go on counting as refreshing.
    setIsCurrentlyRefreshing(false);
}

} // namespace vzt
