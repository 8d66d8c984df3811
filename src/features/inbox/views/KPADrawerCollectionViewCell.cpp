/*
 * Slides a cell's centre view to the left under a pan and decides, when the pan ends, whether the
 * drawer behind it opens or shuts. Each movement goes into m_offset through setOffset(); at the
 * end m_offset is compared with travel() and leads to moveWithDuration() or bounceToCenter().
 * Layout reads the same m_offset, so a layout pass leaves a drawer where it stands. After an
 * animation the state follows in its completion.
 */
#include "features/inbox/views/KPADrawerCollectionViewCell.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

// Shares of the travel.
constexpr qreal kOpensBeyond = 0.45;
constexpr qreal kStaysOpenBeyond = 0.8;

constexpr qreal kDismissingPull = 15;
constexpr qreal kBounce = 5;

} // namespace

void KPADrawerCollectionViewCell::setUp()
{
    VZTCollectionViewCell::setUp();
    // Added before the centre view, which therefore covers it until it slides away.
    m_rightView = contentView()->add();
    m_centerView = contentView()->add();
    m_panGestureRecognizer
        = addGesture<ui::PanGestureRecognizer>(guarded(this, [this] { handlePanGestureRecognizer(); }));
}

void KPADrawerCollectionViewCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    m_centerView->setFrame(bounds().translated(m_offset, 0));
    m_rightView->setFrame(bounds().adjusted(kLedgeSize, 0, 0, 0));
}

void KPADrawerCollectionViewCell::prepareForReuse()
{
    VZTCollectionViewCell::prepareForReuse();
    // An animated close would still be sliding when the cell shows its next entry.
    closeDrawerAnimated(false);
}

void KPADrawerCollectionViewCell::setDrawerEnabled(bool enabled)
{
    m_panGestureRecognizer->setEnabled(enabled);
}

bool KPADrawerCollectionViewCell::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer)
{
    if (&recognizer != m_panGestureRecognizer.get())
        return true;
    const QPointF way = m_panGestureRecognizer->translationInView(this);
    // A vertical or exactly diagonal drag is refused, so it never moves the drawer.
    return std::abs(way.x()) > std::abs(way.y());
}

// -1 opens the drawer or keeps it open, 0 sends the centre back. In a cell 320 wide travel() is
// 220: a closed drawer opens beyond 99 points to the left, an open one stays open from 176.
int KPADrawerCollectionViewCell::directionWithPercentage(qreal percentage) const
{
    if (m_drawerState == DrawerState::Open)
        return std::abs(percentage) >= kStaysOpenBeyond ? -1 : 0;
    return percentage < -kOpensBeyond ? -1 : percentage > kOpensBeyond ? 1 : 0;
}

// Runs from 0.35 s for a resting finger down to 0.2 s at one travel per second or faster. With a
// travel of 220, 110 points per second give 0.275 s. travel() is at least 1, so the division is
// defined.
Seconds KPADrawerCollectionViewCell::animationDurationWithVelocity(qreal velocity) const
{
    return 0.35s - 0.15s * std::min(std::abs(velocity) / travel(), 1.0);
}

void KPADrawerCollectionViewCell::handlePanGestureRecognizer()
{
    const auto delegate = m_delegate.lock();
    if (m_panGestureRecognizer->state() == ui::GestureState::Began) {
        m_hasSwipedToDismiss = false;
        if (delegate)
            delegate->didBeginInteractingWithCell(*this);
    }
    if (m_panGestureRecognizer->isActive())
        return followFinger();

    if (const int direction = directionWithPercentage(m_offset / travel()))
        moveWithDuration(animationDurationWithVelocity(m_panGestureRecognizer->velocityInView(this).x()), direction);
    else
        bounceToCenter();
    if (delegate)
        delegate->didEndInteractingWithCell(*this);
}

void KPADrawerCollectionViewCell::followFinger()
{
    const qreal offset = m_offset + m_panGestureRecognizer->translationInView(this).x();
    if (offset <= 0) {
        setOffset(offset);
        // The movement is in m_offset now, so the next translation must count from zero. On a pull
        // to the right neither is stored, and the translation keeps growing towards
        // kDismissingPull.
        return m_panGestureRecognizer->setTranslation({}, this);
    }

    // One pull leaves one screen, however long it goes on.
    const auto delegate = m_delegate.lock();
    if (offset > kDismissingPull && delegate && delegate->canSwipeLeft() && !std::exchange(m_hasSwipedToDismiss, true))
        delegate->didSwipeToDismiss();
}

void KPADrawerCollectionViewCell::setOffset(qreal offset)
{
    m_offset = offset;
    m_centerView->setX(offset);
}

void KPADrawerCollectionViewCell::moveWithDuration(Seconds duration, int direction)
{
    ui::animate(
        {.duration = duration, .curve = ui::Curve::EaseOut, .allowUserInteraction = true},
        [&] { setOffset(direction * travel()); }, guarded(this, [this](bool) {
            if (m_offset == 0)
                return; // It was closed or reused on the way.
            m_drawerState = DrawerState::Open;
            if (const auto delegate = m_delegate.lock())
                delegate->didOpenDrawerForCell(*this);
        }));
}

void KPADrawerCollectionViewCell::closeDrawerAnimated(bool animated)
{
    if (!animated) {
        m_centerView->removeAllAnimations();
        setOffset(0);
        m_drawerState = DrawerState::Closed;
        return;
    }
    ui::animate(
        {.duration = 300ms, .curve = ui::Curve::EaseIn}, [&] { setOffset(0); },
        guarded(this, [this](bool) { m_drawerState = DrawerState::Closed; }));
}

void KPADrawerCollectionViewCell::bounceToCenter()
{
    // Swings 5 points past the rest position, to the side opposite the drag, before it settles at
    // 0.
    const qreal overshoot = m_offset < 0 ? kBounce : m_offset > 0 ? -kBounce : 0;
    ui::animate(
        {.duration = 200ms, .curve = ui::Curve::EaseOut}, [&] { setOffset(overshoot); }, guarded(this, [this](bool) {
            ui::animate(
                {.duration = 100ms, .curve = ui::Curve::EaseIn}, [&] { setOffset(0); },
                guarded(this, [this](bool) { m_drawerState = DrawerState::Closed; }));
        }));
}

} // namespace vzt
