/*
 * Cycles through one view per item, with the current one added as a subview. A repeating timer
 * calls displayItemAtIndex, which fades the leaving view out, removes it and hands over to
 * fadeInCurrentView, which adds the next view, fades it in and starts its slide. Since these steps
 * finish later, their completions are guarded and check that the views they began with are still
 * in the list. Taps and accessibility activation both end in showItem, which passes the item to
 * the weakly held delegate.
 */
#include "kit/screens/ticker/VZTTickerView.h"

#include "kit/links/VZTDeepLinkManager.h"
#include "kit/theme/Colors.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Screen.h"

namespace vzt {
namespace {

// The timer period is 6 + 1 = 7 seconds. An item faded in after 1 second waits 1 more and slides
// for 4, so its end stands for about a second before the next change. The first item slides from
// 0.5 to 4.5 seconds.
constexpr Seconds kItemDisplayDuration = 6s;
constexpr Seconds kFadeAnimationDuration = 1s;
constexpr Seconds kFirstSlideDelay = 500ms;

/// Runs half of the change from one item to the next.
void fade(bool animated, const std::function<void()>& change, ui::AnimationCompletion next)
{
    if (animated)
        return ui::animate({.duration = kFadeAnimationDuration / 2, .allowUserInteraction = true}, change, next);
    // Without animation both steps run before fade returns, so a whole change of item is done
    // within the call.
    change();
    next(true);
}

} // namespace

VZTTickerView::VZTTickerView(std::weak_ptr<VZTTickerViewDelegate> delegate)
    : View({0, 0, ui::screen::width(), kHeight})
    , m_delegate(std::move(delegate))
{
}

void VZTTickerView::setUp()
{
    View::setUp();
    // Has to exist before setDark, which colours it.
    m_separatorView = add(QRectF(0, kHeight - 1, width(), 1));
    // It stays in the bar while screens come and go under it.
    setAccessibilityOutlastsScreens(true);
    setDark(false);
    enableTicker(m_delegate);
}

void VZTTickerView::enableTicker(std::weak_ptr<VZTTickerViewDelegate> delegate)
{
    m_delegate = std::move(delegate);
    // With observers in place only the delegate changes. Registering again would make each
    // notification act twice.
    if (!m_observations.empty())
        return;
    const auto observe = [this](const QString& name, std::function<void()> react) {
        m_observations.push_back(
            notifications().observe(name, guarded(this, [react = std::move(react)](const Notification&) { react(); })));
    };
    observe(kHandleLiveVideoStreamsNotification, [this] { showItem(nullptr); });
    // Becoming active starts a full period again rather than resuming the old one. With no items
    // the ticks do nothing.
    observe(kApplicationDidEnterBackgroundNotification, [this] { m_autoscrollTimer.stop(); });
    observe(kApplicationDidBecomeActiveNotification, [this] { startTimer(); });
}

void VZTTickerView::disableTicker()
{
    // Dropping the observers also keeps the application's return to the foreground from restarting
    // the timer.
    m_observations.clear();
    m_delegate.reset();
    m_autoscrollTimer.stop();
}

void VZTTickerView::willMoveToSuperview(View* superview)
{
    if (!superview)
        m_autoscrollTimer.stop();
}

void VZTTickerView::startTimer()
{
    m_autoscrollTimer.startRepeating(
        kItemDisplayDuration + kFadeAnimationDuration, [this] { displayItemAtIndex(m_currentIndex + 1, true); });
}

void VZTTickerView::setDark(bool dark)
{
    // Kept so that reloadData can give the same look to views it creates later.
    m_isDark = dark;
    m_separatorView->setBackgroundColor(dark ? colors::black() : colors::navLightGrey());
    for (const auto& view : m_tickerViews)
        view->setHasDarkBackground(dark);
}

void VZTTickerView::setAlertItems(Items items)
{
    m_alertItems = std::move(items);
    reloadData();
}

void VZTTickerView::reloadData()
{
    // The list is emptied before the old views leave, and a fade still under way then finds its
    // view gone from the list and stops.
    for (const auto& view : std::exchange(m_tickerViews, {}))
        view->removeFromSuperview();
    for (const auto& item : m_alertItems) {
        const auto& view = m_tickerViews.emplace_back(make<VZTTickerItemView>(bounds(), item));
        view->setHasDarkBackground(m_isDark);
        view->setDelegate(weak(this));
    }

    if (!m_tickerViews.empty()) {
        VZTTickerItemView* first = m_tickerViews.front().get();
        addSubview(m_tickerViews.front());
        // The closure holds a bare pointer, so it is guarded by the view itself: another reload
        // may replace the view before the queue gets here.
        mainQueue().post(guarded(first, [first] { first->animate(kFirstSlideDelay); }));
    }
    startTimer();
}

void VZTTickerView::resetItemViews()
{
    for (const auto& view : m_tickerViews)
        view->reset();
}

void VZTTickerView::displayItemAtIndex(size_t index, bool animated)
{
    if (m_tickerViews.empty())
        return;
    // With 3 items, index 3 wraps to 0. The previous index is checked too, because the list may
    // have become shorter since it was set.
    const size_t previous = std::exchange(m_currentIndex, index < m_tickerViews.size() ? index : 0);
    const auto leaving = m_tickerViews[previous < m_tickerViews.size() ? previous : 0];

    // The completion holds its own reference to the leaving view, which keeps it alive through the
    // fade even if a reload drops it from the list.
    fade(
        animated, [&] { leaving->setAlpha(0); }, guarded(this, [this, leaving, animated](bool) {
            // New items may have arrived meanwhile, and then the first of them shows already.
            if (std::ranges::find(m_tickerViews, leaving) == m_tickerViews.end())
                return;
            leaving->removeFromSuperview();
            fadeInCurrentView(animated);
        }));
}

void VZTTickerView::fadeInCurrentView(bool animated)
{
    // The caller has just found a view in the list, so there is an element 0 to fall back on.
    const auto view = m_tickerViews[m_currentIndex < m_tickerViews.size() ? m_currentIndex : 0];
    // Hidden and rewound before it is added, so it does not flash or show the end of its title. A
    // single item passes through here as both the leaving and the arriving view.
    view->setAlpha(0);
    view->reset();
    addSubview(view);
    fade(
        animated, [&] { view->setAlpha(1); }, guarded(view.get(), [view = view.get()](bool) { view->animate(); }));
}

VZTTickerItemView* VZTTickerView::currentView() const
{
    // The one in the strip: after a reload the first shows, whatever the index says.
    const auto shown = std::ranges::find_if(
        m_tickerViews.rbegin(), m_tickerViews.rend(), [this](const auto& view) { return view->superview() == this; });
    return shown == m_tickerViews.rend() ? nullptr : shown->get();
}

QString VZTTickerView::accessibilityLabel() const
{
    const VZTTickerItemView* current = currentView();
    return current ? current->spokenTitle() : QString();
}

bool VZTTickerView::accessibilityActivate()
{
    VZTTickerItemView* current = currentView();
    // False tells the caller that nothing was there to activate.
    if (!current)
        return false;
    didSelectTickerItemView(*current);
    return true;
}

void VZTTickerView::didSelectTickerItemView(VZTTickerItemView& view)
{
    showItem(view.itemModel());
}

void VZTTickerView::showItem(const std::shared_ptr<VZTItemModel>& item) const
{
    if (const auto delegate = m_delegate.lock())
        delegate->showItem(item);
}

} // namespace vzt
