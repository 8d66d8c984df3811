/*
 * Shows one page and turns to another by a drag, by an accessibility command or by
 * setViewController(). The first two fetch a neighbour in uncover(), move both pages with
 * placePages() and go through settle() to endTurn(), which picks the page that stays and releases
 * the other. setViewController() calls off such a turn and then runs a swap of its own. The data
 * source, the delegate and the pages' hooks may call back in, so the state is checked again after
 * them.
 */
#include "platform/ui/controllers/PageViewController.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/gestures/Gestures.h"

#include <algorithm>
#include <cmath>

namespace vzt::ui {
namespace {

/// In points a second. A faster release decides the turn, however far the page has come.
constexpr qreal kFlingSpeed = 300;
/// How much of a drag a page follows when nothing lies beside it.
constexpr qreal kResistance = 0.35;
constexpr Seconds kShortestTurn = 150ms;
constexpr Seconds kLongestTurn = 300ms;

} // namespace

PageViewController::PageViewController()
    : m_pan(make<PanGestureRecognizer>())
{
}

void PageViewController::setUp()
{
    ContainerController::setUp();
    m_pan->setAxis(PanGestureRecognizer::Axis::Horizontal);
    m_pan->setMaximumNumberOfTouches(1);
    m_pan->addAction(guarded(this, [this] { pan(); }));
}

void PageViewController::loadView()
{
    ContainerController::loadView();
    m_content = view()->add(view()->bounds());
    m_content->setAutoresizingMask(FlexibleSize);
    m_content->addGestureRecognizer(m_pan);
}

void PageViewController::didFinishLoading()
{
    if (isParentOf(m_current))
        embed(*m_current, *m_content);
}

void PageViewController::tellReadersOfSwap(
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to)
{
    // A first page is a new screen. A page turned to is read on from its own first element, while what stands around
    // the pager stays as it was; a page that leaves for none moves the reader nowhere.
    if (!from)
        ContainerController::tellReadersOfSwap(from, to);
    else if (to && to->isViewLoaded())
        postAccessibilityNotification(AccessibilityNotification::PageScrolled, to->view());
}

std::vector<std::shared_ptr<ViewController>> PageViewController::viewControllers() const
{
    return m_current ? std::vector{m_current} : std::vector<std::shared_ptr<ViewController>>();
}

std::vector<std::shared_ptr<ViewController>> PageViewController::showingChildren() const
{
    // The end of a turn tells its two pages how things then stand.
    return m_neighbour ? std::vector<std::shared_ptr<ViewController>>() : viewControllers();
}

void PageViewController::setViewController(
    std::shared_ptr<ViewController> page, Direction direction, bool animated, Completion completion)
{
    finishTransition();
    m_isDragging = false;
    // A drag still under the finger is no transition yet, so it is called off here, which gives
    // its neighbour back.
    endTurn(false);

    const auto from = std::exchange(m_current, page);
    // A hook may have made `from` the current page again, and then it must stay a child.
    const Completion finish = [this, from, page, completion] {
        if (from != page)
            endSwap(from, page);
        if (from != m_current)
            releaseChild(from);
        if (completion)
            mainQueue().post(completion);
    };
    if (from == page && isParentOf(page))
        return finish();

    animated = animated && page && from != page && isParentOf(from) && isInWindow();
    adoptChild(page);
    if (page && isViewLoaded())
        embed(*page, *m_content);
    beginSwap(from, page, animated);
    if (!animated || page != m_current)
        return finish();

    // At a width of 400, Forward starts the new page at 400 and sends the old one to -400; Reverse
    // mirrors both.
    const qreal distance = direction == Direction::Forward ? m_content->width() : -m_content->width();
    performWithoutAnimation([&] { page->view()->setX(distance); });
    const auto slide = [&] {
        page->view()->setX(0);
        from->view()->setX(-distance);
    };
    runTransition({.duration = kLongestTurn}, slide, [page, finish] {
        page->view()->removeAllAnimations();
        finish();
    });
}

void PageViewController::pan()
{
    if (m_pan->state() == GestureState::Began) {
        finishTransition();
        m_isDragging = isParentOf(m_current);
    }
    if (!m_isDragging)
        return;
    if (m_pan->isActive())
        return dragTo(m_pan->translationInView(m_content.get()).x());

    m_isDragging = false;
    const qreal velocity = m_pan->velocityInView(m_content.get()).x();
    const bool isFlung = std::abs(velocity) > kFlingSpeed;
    // The next page has side 1 and comes in as the finger moves left. A release at -500 turns to
    // it even after 20 points, and one at 500 goes back however far it has come. At a width of
    // 400, a slow release needs more than 200 points.
    const bool wantsTurn = isFlung ? velocity * m_side < 0 : std::abs(m_offset) > m_content->width() / 2;
    settle(m_neighbour && wantsTurn && m_pan->state() == GestureState::Ended, velocity);
}

bool PageViewController::accessibilityTurnPage(PageTurn turn)
{
    finishTransition();
    if (!isParentOf(m_current) || !m_pan->isEnabled())
        return false;
    // uncover() drops the neighbour unless a drag is under way, so the flag is set for the length
    // of that call.
    m_isDragging = true;
    uncover(turn == PageTurn::Next ? 1 : -1);
    m_isDragging = false;
    if (!m_neighbour) {
        m_side = 0;
        return false;
    }
    performWithoutAnimation([&] { placePages(0); });
    settle(true, 0);
    return true;
}

void PageViewController::dragTo(qreal travel)
{
    const int side = travel < 0 ? 1 : -1;
    // A drag that crosses its starting point calls off the turn to one side before it uncovers the
    // other. m_side is kept even where no neighbour lies, so the data source is asked once for
    // each crossing and not at every move.
    if (travel != 0 && side != m_side) {
        endTurn(false);
        uncover(side);
    }
    // Uncovering may have set another page, which ends the drag. With no neighbour, a travel of
    // 100 moves the page by 35.
    if (m_isDragging)
        placePages(m_neighbour ? std::clamp(travel, -m_content->width(), m_content->width()) : travel * kResistance);
}

void PageViewController::uncover(int side)
{
    m_side = side;
    const auto source = m_dataSource.lock();
    const auto page = m_current;
    if (!source || !page)
        return;
    const auto neighbour
        = side > 0 ? source->viewControllerAfter(*this, *page) : source->viewControllerBefore(*this, *page);
    // The data source may itself have set another page, which clears m_isDragging; its answer then
    // belongs to the page before.
    if (!neighbour || neighbour == m_current || !m_isDragging)
        return;

    m_neighbour = neighbour;
    adoptChild(neighbour);
    embed(*neighbour, *m_content);
    if (const auto delegate = m_delegate.lock())
        delegate->pageViewControllerWillTransition(*this, *neighbour);
    if (m_neighbour == neighbour)
        beginSwap(page, neighbour, true);
}

void PageViewController::placePages(qreal offset)
{
    m_offset = offset;
    if (isParentOf(m_current) && m_current->isViewLoaded())
        m_current->view()->setX(offset);
    if (isParentOf(m_neighbour))
        m_neighbour->view()->setX(offset + m_side * m_content->width());
}

void PageViewController::settle(bool completes, qreal velocity)
{
    const qreal target = completes ? -m_side * m_content->width() : 0;
    // An ease-out starts at about twice its mean speed, so this carries the finger's own speed on.
    const Seconds duration(2 * std::abs(target - m_offset) / std::max<qreal>(std::abs(velocity), 1));
    // With 150 points left at 1500 points a second, the turn takes 0.2 seconds. The minimum speed
    // of 1 avoids a division by zero, and the clamp cuts the long time that a slow release would
    // give.
    runTransition(
        {.duration = std::clamp(duration, kShortestTurn, kLongestTurn), .curve = Curve::EaseOut},
        [&] { placePages(target); }, [this, completes] { endTurn(completes); });
}

void PageViewController::endTurn(bool completed)
{
    // Cleared first, so that a hook that calls back in finds no turn to end. A pager at rest
    // returns here too.
    if (std::exchange(m_side, 0) == 0)
        return;
    const auto previous = m_current;
    const auto neighbour = std::exchange(m_neighbour, nullptr);
    const auto staying = completed ? neighbour : previous;
    const auto leaving = completed ? previous : neighbour;
    m_current = staying;
    if (isParentOf(staying))
        staying->view()->removeAllAnimations();
    performWithoutAnimation([&] { placePages(0); });
    if (!neighbour)
        return;

    if (isParentOf(leaving))
        leaving->view()->removeFromSuperview();
    // After a completed turn this is the swap that uncover() began. After one called off it runs
    // the other way, so that the page that stayed appears again.
    beginSwap(leaving, staying, true);
    // The pager itself may have left the screen meanwhile.
    if (!isAppearingOrAppeared())
        beginSwap(staying, nullptr, true);
    endSwap(leaving, staying);
    endSwap(staying, nullptr);
    if (const auto delegate = m_delegate.lock())
        delegate->pageViewControllerDidFinishAnimating(*this, *previous, completed);
    // A hook or the delegate may have made the leaving page current again, and then it stays a
    // child.
    if (leaving != m_current)
        releaseChild(leaving);
}

bool PageViewController::shouldAutorotate() const
{
    return m_current && m_current->shouldAutorotate();
}

InterfaceOrientationMask PageViewController::supportedInterfaceOrientations() const
{
    return m_current ? m_current->supportedInterfaceOrientations() : InterfaceOrientationMask::Portrait;
}

} // namespace vzt::ui
