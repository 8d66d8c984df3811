#include "platform/ui/core/Keyboard.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QKeyEvent>

#include <list>
#include <unordered_map>
#include <unordered_set>

namespace vzt::ui::keyboard {
namespace {

constexpr qreal kRingWidth = 3;
constexpr qreal kRingCornerRadius = 4;
/// The desktop's own focus blue, which shows on white and on the dark bars alike.
const QColor kRingColor(38, 132, 252);
/// How far an arrow key scrolls, and how much of the last page a page key keeps in sight.
constexpr qreal kLineStep = 48;
constexpr qreal kPageOverlap = 48;

/// Drawn as the last subview of the focused view and within its bounds, so that it moves with the view, is cut where
/// the view is cut and lies under what covers the view. A list that reuses the view for something else takes the focus
/// away first.
class FocusRing : public View {
protected:
    void setUp() override
    {
        View::setUp();
        setUserInteractionEnabled(false);
        setAccessibilityElementsHidden(true);
        setAutoresizingMask(FlexibleSize);
        setBorder(kRingWidth, kRingColor);
        setCornerRadius(kRingCornerRadius);
    }
};

struct Revealable {
    std::weak_ptr<View> part;
    std::weak_ptr<View> served;
    std::function<void(bool)> reveal;
    bool isRevealed = false;
};

struct Focus {
    std::weak_ptr<View> view;
    std::shared_ptr<FocusRing> ring;
    /// Counts the moves of the focus, so that a list can tell whether it has moved since it took the focus away.
    unsigned long long moves = 0;
    /// A list, as a part may be added while another is being brought back.
    std::list<Revealable> revealables;
    /// Where the focus was when a list took it away with its view, in the list's content, so that Tab goes on from
    /// there. It holds until the focus moves.
    struct Place {
        std::weak_ptr<ScrollView> list;
        QRectF rect;
        unsigned long long move = 0;
    };
    std::optional<Place> place;
    /// Whether a key was pressed since the screen was last touched.
    bool isInUse = false;
    /// The stops as they stood when the focus was last among them, so that it goes on from its place once its view can
    /// no longer take it, and the survey that they come from.
    std::vector<std::weak_ptr<View>> order;
    std::optional<unsigned long long> orderVersion;
};

/// Main thread only, as views are. Never destroyed: views must not outlive the toolkit.
Focus& current()
{
    static auto* focus = new Focus;
    return *focus;
}

/// Every element where the keyboard can stand, each choice of a group among them.
std::vector<std::shared_ptr<View>> keyboardStops()
{
    std::vector<std::shared_ptr<View>> views;
    for (ReadableElement& element : readableElements()) {
        if (isKeyboardStop(*element.view))
            views.push_back(std::move(element.view));
    }
    return views;
}

bool isChoice(const View& view)
{
    return view.accessibilityRole() == AccessibilityRole::RadioButton;
}

/// The choices that stand side by side in one view with `choice`, itself among them, in reading order: a group of
/// which one is chosen, as a desktop's radio buttons are.
std::vector<std::shared_ptr<View>> groupOf(const View& choice, const std::vector<std::shared_ptr<View>>& stops)
{
    std::vector<std::shared_ptr<View>> group;
    for (const auto& stop : stops) {
        if (isChoice(*stop) && stop->superview() == choice.superview())
            group.push_back(stop);
    }
    return group;
}

ScrollView* scrollerAround(View* view, Qt::Orientation axis);

/// The list that goes up and down around the view and lies within no other such list. Null outside any. A list
/// counts whether or not its rows fill it yet; a strip that scrolls only across does not.
ScrollView* outermostList(View& view)
{
    ScrollView* outer = nullptr;
    for (auto* list = view.ancestor<ScrollView>(); list; list = list->ancestor<ScrollView>()) {
        if (list->isScrollEnabled() && (list->canScroll(Qt::Vertical) || !list->canScroll(Qt::Horizontal)))
            outer = list;
    }
    return outer;
}

/// Keeps each list's stops together where its first one stands, as a desktop's Tab goes through a list before what
/// follows it: what floats over a list, such as the navigation disc over the rows that pass beneath it, comes after the
/// list's last stop rather than amid its rows.
void keepListsTogether(std::vector<std::shared_ptr<View>>& stops)
{
    std::vector<ScrollView*> lists;
    lists.reserve(stops.size());
    for (const auto& stop : stops)
        lists.push_back(outermostList(*stop));
    std::vector<std::shared_ptr<View>> together;
    together.reserve(stops.size());
    std::unordered_set<const ScrollView*> placed;
    for (size_t at = 0; at < stops.size(); ++at) {
        if (!lists[at]) {
            together.push_back(stops[at]);
        } else if (placed.insert(lists[at]).second) {
            for (size_t member = at; member < stops.size(); ++member) {
                if (lists[member] == lists[at])
                    together.push_back(stops[member]);
            }
        }
    }
    stops = std::move(together);
}

/// Where Tab stops, in reading order. A group of choices is one stop, as on a desktop: the choice that the keyboard
/// is on, else the chosen one, else the first; the arrows move among the others.
std::vector<std::shared_ptr<View>> focusableViews()
{
    std::vector<std::shared_ptr<View>> stops = keyboardStops();
    const auto focused = current().view.lock();
    std::unordered_map<const View*, const View*> standsFor;
    for (const auto& stop : stops) {
        if (!isChoice(*stop) || standsFor.contains(stop->superview()))
            continue;
        const auto group = groupOf(*stop, stops);
        const auto chosen
            = std::ranges::find_if(group, [](const auto& choice) { return choice->accessibilityChecked() == true; });
        const bool holdsFocus = std::ranges::find(group, focused) != group.end();
        standsFor[stop->superview()] = holdsFocus ? focused.get() : chosen != group.end() ? chosen->get() : stop.get();
    }
    std::erase_if(
        stops, [&](const auto& stop) { return isChoice(*stop) && standsFor.at(stop->superview()) != stop.get(); });
    keepListsTogether(stops);
    return stops;
}

/// The focused view, if a reader can still reach it.
std::shared_ptr<View> reachableFocus(const std::vector<std::shared_ptr<View>>& focusable)
{
    const auto view = current().view.lock();
    return std::ranges::find(focusable, view) == focusable.end() ? nullptr : view;
}

ScrollView* scrollerAround(View* view, Qt::Orientation axis)
{
    auto* scroller = view ? view->ancestor<ScrollView>() : nullptr;
    while (scroller && !scroller->canScroll(axis))
        scroller = scroller->ancestor<ScrollView>();
    return scroller;
}

/// Around the focus, else the largest that shows.
ScrollView* scrollerFor(Qt::Orientation axis)
{
    const auto views = focusableViews();
    if (auto* around = scrollerAround(reachableFocus(views).get(), axis))
        return around;
    ScrollView* largest = nullptr;
    qreal largestArea = 0;
    for (const auto& [view, shown] : visibleRects()) {
        auto* scroller = dynamic_cast<ScrollView*>(const_cast<View*>(view));
        if (scroller && scroller->canScroll(axis) && shown.width() * shown.height() > largestArea) {
            largest = scroller;
            largestArea = shown.width() * shown.height();
        }
    }
    return largest;
}

bool scrollTo(ScrollView& scroller, const QPointF& offset)
{
    const QPointF target = scroller.clampedContentOffset(offset);
    if (target == scroller.contentOffset())
        return false;
    scroller.setContentOffset(target, true);
    return true;
}

/// As `scrollTo`, for a move by a page or to an end: readers go on from what then begins the page. While they listen
/// the page comes at once, so that they hear it as soon as the key is pressed: its way there is for eyes to follow.
bool scrollByPage(ScrollView& scroller, const QPointF& offset)
{
    const QPointF target = scroller.clampedContentOffset(offset);
    if (target == scroller.contentOffset())
        return false;
    scroller.setContentOffset(target, !readersAreListening());
    postAccessibilityNotification(AccessibilityNotification::Scrolled, shared(&scroller));
    return true;
}

QSizeF pageOf(const ScrollView& scroller)
{
    const QRectF shown = inset(scroller.bounds(), scroller.contentInset());
    if (scroller.isPagingEnabled())
        return scroller.bounds().size();
    return {std::max(shown.width() - kPageOverlap, kLineStep), std::max(shown.height() - kPageOverlap, kLineStep)};
}

bool scroll(int key)
{
    const bool isSideways = key == Qt::Key_Left || key == Qt::Key_Right;
    ScrollView* scroller = scrollerFor(isSideways ? Qt::Horizontal : Qt::Vertical);
    if (!scroller)
        return false;
    const QPointF offset = scroller->contentOffset();
    const QSizeF page = pageOf(*scroller);
    const qreal line = scroller->isPagingEnabled() ? page.height() : kLineStep;
    switch (key) {
    case Qt::Key_Up: return scrollTo(*scroller, offset - QPointF(0, line));
    case Qt::Key_Down: return scrollTo(*scroller, offset + QPointF(0, line));
    case Qt::Key_PageUp: return scrollByPage(*scroller, offset - QPointF(0, page.height()));
    case Qt::Key_PageDown: return scrollByPage(*scroller, offset + QPointF(0, page.height()));
    case Qt::Key_Home: return scrollByPage(*scroller, {offset.x(), scroller->minimumContentOffset().y()});
    case Qt::Key_End: return scrollByPage(*scroller, {offset.x(), scroller->maximumContentOffset().y()});
    case Qt::Key_Left: return scrollTo(*scroller, offset - QPointF(page.width(), 0));
    case Qt::Key_Right: return scrollTo(*scroller, offset + QPointF(page.width(), 0));
    default: return false;
    }
}

/// Moves a strip that scrolls sideways, such as a carousel's cards or a slide show's photos, on by a page at once, so
/// that what it then shows can take the keyboard. False at its end.
bool pageOn(ScrollView& strip, bool forward)
{
    const qreal travel = pageOf(strip).width();
    const QPointF before = strip.contentOffset();
    const QPointF target = strip.clampedContentOffset(before + QPointF(forward ? travel : -travel, 0));
    if (target == before)
        return false;
    strip.setContentOffset(target, false);
    return true;
}

/// The first or last keyboard stop within a view, of those that show.
std::shared_ptr<View> stopWithin(const View& view, bool first)
{
    const auto views = focusableViews();
    const auto within = [&](const std::shared_ptr<View>& stop) { return stop->isDescendantOfView(&view); };
    if (first) {
        const auto found = std::ranges::find_if(views, within);
        return found == views.end() ? nullptr : *found;
    }
    const auto found = std::ranges::find_if(views.rbegin(), views.rend(), within);
    return found == views.rend() ? nullptr : *found;
}

/// Where a walk up the responders begins: the focus, else what is being edited, else the first thing read.
std::shared_ptr<Responder> startingResponder()
{
    const auto elements = accessibilityElements();
    if (const auto focused = current().view.lock(); focused && std::ranges::find(elements, focused) != elements.end())
        return focused;
    const auto windows = Window::all();
    const std::shared_ptr<View> front = windows.empty() ? nullptr : windows.back();
    const auto editor = shared(dynamic_cast<View*>(Responder::firstResponder()));
    if (editor && front && editor->isDescendantOfView(front.get()))
        return editor;
    if (!elements.empty())
        return elements.front();
    return front;
}

template <class Ask>
bool askResponders(const Ask& ask)
{
    for (auto responder = startingResponder(); responder; responder = shared(responder->nextResponder())) {
        if (ask(*responder))
            return true;
    }
    return false;
}

bool turnPage(PageTurn turn)
{
    return askResponders([turn](Responder& responder) { return responder.accessibilityTurnPage(turn); });
}

/// Within a strip that scrolls sideways, the arrows move it by a page and take the keyboard to what then begins it. At
/// the strip's ends they do nothing, rather than turn the page of what holds it, such as a section.
bool pageStripAroundFocus(bool forward)
{
    ScrollView* strip = scrollerAround(reachableFocus(focusableViews()).get(), Qt::Horizontal);
    if (!strip)
        return false;
    if (pageOn(*strip, forward)) {
        if (auto first = stopWithin(*strip, true))
            focus(first);
    }
    return true;
}

/// What a part serves while the part is away now, else null.
std::shared_ptr<View> servedWhileAway(const Revealable& revealable)
{
    const auto part = revealable.part.lock();
    return part && !revealable.isRevealed && part->isHidden() ? revealable.served.lock() : nullptr;
}

/// The parts that are away now and serve the element given, which is the first of the order, the one that serves the
/// most first, as a bar stands before the movie within its screen and the movie's controls. By the part, as bringing
/// one back may lay out what sets the parts anew.
std::vector<std::weak_ptr<View>> awayPartsBefore(const View& first)
{
    const auto depth = [](const View& view) {
        int above = 0;
        for (const View* within = view.superview(); within; within = within->superview())
            ++above;
        return above;
    };
    std::vector<std::pair<int, std::weak_ptr<View>>> parts;
    for (const Revealable& revealable : current().revealables) {
        const auto served = servedWhileAway(revealable);
        if (served && first.isDescendantOfView(served.get()))
            parts.emplace_back(depth(*served), revealable.part);
    }
    std::ranges::stable_sort(parts, {}, &std::pair<int, std::weak_ptr<View>>::first);
    std::vector<std::weak_ptr<View>> outermostFirst;
    for (const auto& [above, part] : parts)
        outermostFirst.push_back(part);
    return outermostFirst;
}

/// The entry of a part that gives way at times, if it still has one.
Revealable* revealableOf(const std::weak_ptr<View>& part)
{
    const auto view = part.lock();
    const auto found = std::ranges::find_if(
        current().revealables, [&](const Revealable& revealable) { return view && revealable.part.lock() == view; });
    return found == current().revealables.end() ? nullptr : &*found;
}

/// A part that is away now and stands between the focus and the next element: before the first element of what it
/// serves, which a step forward enters from outside and a step back leaves.
Revealable* awayPartBetween(const View& focused, const View& next, bool forward)
{
    for (Revealable& revealable : current().revealables) {
        const auto served = servedWhileAway(revealable);
        if (!served)
            continue;
        const bool from = focused.isDescendantOfView(served.get());
        const bool to = next.isDescendantOfView(served.get());
        if (forward ? to && !from : from && !to)
            return &revealable;
    }
    return nullptr;
}

/// Whether a list around the view, within `outer`, can still scroll back to what comes before.
bool showsMoreBefore(const View& view, const View& outer)
{
    for (auto* list = view.ancestor<ScrollView>(); list && list->isDescendantOfView(&outer);
         list = list->ancestor<ScrollView>()) {
        const QPointF offset = list->contentOffset();
        const QPointF least = list->minimumContentOffset();
        if ((list->canScroll(Qt::Vertical) && offset.y() > least.y())
            || (list->canScroll(Qt::Horizontal) && offset.x() > least.x()))
            return true;
    }
    return false;
}

/// A part that is away now and that a step back from the focus meets: the focus is within what the part serves, and
/// nothing of that comes before it, in sight or in a list within that could scroll back. The part stands before the
/// first element of what it serves, so the step meets it first, wherever the order goes on after it, as when the strip
/// that holds what it serves must scroll to show its page before. Of several, the one that serves the least comes
/// first, as a movie's controls stand after the bar over its screen. With `around`, only one that serves more than it.
Revealable* awayPartBehind(const View& focused, const View* next, const View* around = nullptr)
{
    Revealable* innermost = nullptr;
    std::shared_ptr<View> innermostServed;
    for (Revealable& revealable : current().revealables) {
        const auto served = servedWhileAway(revealable);
        if (!served || !focused.isDescendantOfView(served.get()))
            continue;
        if ((next && next->isDescendantOfView(served.get())) || showsMoreBefore(focused, *served)
            || (around && (served.get() == around || !around->isDescendantOfView(served.get()))))
            continue;
        if (!innermost || served->isDescendantOfView(innermostServed.get())) {
            innermost = &revealable;
            innermostServed = served;
        }
    }
    return innermost;
}

/// The part around the focus that came back for it.
const Revealable* revealedPartAround(const View& focused)
{
    for (const Revealable& revealable : current().revealables) {
        if (const auto part = revealable.part.lock();
            revealable.isRevealed && part && focused.isDescendantOfView(part.get()))
            return &revealable;
    }
    return nullptr;
}

/// Where the order goes on from a part that has gone away again: forward to the first element of what it served, back
/// to the element before that.
std::shared_ptr<View> besideAwayPart(const std::vector<std::shared_ptr<View>>& views, const View* served, bool forward)
{
    if (views.empty())
        return nullptr;
    const auto first
        = std::ranges::find_if(views, [&](const auto& view) { return served && view->isDescendantOfView(served); });
    if (first == views.end())
        return forward ? views.front() : views.back();
    if (forward)
        return *first;
    return first == views.begin() ? views.back() : *(first - 1);
}

void letRevealedPartsGo(const std::shared_ptr<View>& focused);

/// Moves a strip that scrolls sideways back by a page, and answers the last of its elements that then comes before
/// `served` within it, or the last of all when `served` no longer shows. Null, with the strip left as it was, at its
/// start or when nothing of it comes before.
std::shared_ptr<View> backIntoStrip(ScrollView& strip, const View& served)
{
    const QPointF before = strip.contentOffset();
    if (!pageOn(strip, false))
        return nullptr;
    std::shared_ptr<View> last;
    for (auto& view : focusableViews()) {
        if (view->isDescendantOfView(&served))
            break;
        if (view->isDescendantOfView(&strip))
            last = std::move(view);
    }
    if (!last)
        strip.setContentOffset(before, false);
    return last;
}

/// Brings such a part back, and answers its first or last element.
std::shared_ptr<View> enter(Revealable& revealable, bool forward)
{
    revealable.isRevealed = true;
    revealable.reveal(true);
    const auto part = revealable.part.lock();
    // What it serves may lie partly out of sight, as the next entry of a strip that scrolls sideways does.
    scrollIntoSight(*part, part->bounds());
    std::vector<std::shared_ptr<View>> within;
    for (auto& view : focusableViews()) {
        if (view->isDescendantOfView(part.get()))
            within.push_back(std::move(view));
    }
    if (within.empty())
        return nullptr;
    return forward ? within.front() : within.back();
}

/// The first or last element, the order coming round: forward, a part that is away and serves what comes first stands
/// before it. Back, the last element is the last, as no part stands after what it serves.
std::shared_ptr<View> wrapped(const std::vector<std::shared_ptr<View>>& views, bool forward)
{
    if (!forward)
        return views.back();
    // One that has nothing for the keys where it is, such as a bar left empty over a slide show, gives way to the next.
    for (const auto& part : awayPartsBefore(*views.front())) {
        Revealable* away = revealableOf(part);
        if (!away || !servedWhileAway(*away))
            continue;
        if (auto entered = enter(*away, true))
            return entered;
        if (Revealable* brought = revealableOf(part); brought && brought->isRevealed) {
            brought->isRevealed = false;
            brought->reveal(false);
        }
    }
    return views.front();
}

/// Whether a view and those between it and `outer` are shown, as a reader would need them to be.
bool showsWithin(const View& view, const View& outer)
{
    for (const View* within = &view; within; within = within->superview()) {
        if (within->isHidden() || within->alpha() < kLeastVisibleAlpha || within->accessibilityElementsHidden())
            return false;
        if (within == &outer)
            return true;
    }
    return false;
}

/// The element next to where a list took the focus away, in reading order: within the list if one of its elements
/// shows on that side, else the first beyond the list. Null when the list has gone or the focus has moved since.
std::shared_ptr<View> nextToPlace(const std::vector<std::shared_ptr<View>>& views, bool forward)
{
    const Focus& focus = current();
    const auto list = focus.place ? focus.place->list.lock() : nullptr;
    if (!list || focus.place->move != focus.moves || !focus.view.expired())
        return nullptr;
    const QRectF place = focus.place->rect;
    const auto inList = [&](const std::shared_ptr<View>& view) { return view->isDescendantOfView(list.get()); };
    // Within the list, the first after the place or the last before it.
    const auto side = [&](const std::shared_ptr<View>& view) {
        const QRectF rect = view->convertRectToView(view->bounds(), list.get());
        const auto at = std::pair(rect.top(), rect.left());
        const auto from = std::pair(place.top(), place.left());
        return inList(view) && (forward ? at > from : at < from);
    };
    if (forward) {
        if (const auto within = std::ranges::find_if(views, side); within != views.end())
            return *within;
    } else if (const auto within = std::ranges::find_if(views.rbegin(), views.rend(), side); within != views.rend()) {
        return *within;
    }
    // Beyond it, the element that follows its last or comes before its first.
    const auto inside = std::ranges::find_if(views, inList);
    if (inside == views.end())
        return nullptr;
    if (!forward)
        return inside == views.begin() ? nullptr : *(inside - 1);
    const auto last = std::ranges::find_if(views.rbegin(), views.rend(), inList).base();
    return last == views.end() ? nullptr : *last;
}

/// The stop next to where a new screen took the desktop's readers, such as its title, in reading order: the keyboard
/// goes on from there rather than from the top of the screen.
std::shared_ptr<View> nextToReaders(const std::vector<std::shared_ptr<View>>& views, bool forward)
{
    const auto position = readersPosition();
    if (!position)
        return nullptr;
    const auto elements = accessibilityElements();
    const auto at = std::ranges::find(elements, position);
    if (at == elements.end())
        return nullptr;
    const auto isStop
        = [&](const std::shared_ptr<View>& view) { return std::ranges::find(views, view) != views.end(); };
    if (forward) {
        const auto next = std::find_if(at + 1, elements.end(), isStop);
        return next == elements.end() ? nullptr : *next;
    }
    const auto before = std::find_if(std::make_reverse_iterator(at), elements.rend(), isStop);
    return before == elements.rend() ? nullptr : *before;
}

/// Whether the view can still have the keys: it lies in a shown window, and neither it nor any view above it is hidden
/// or transparent. One scrolled out of sight within a list that keeps it still can.
bool canTakeKeys(const View& view)
{
    return livesOnTheScreen(view) && isUnhidden(view);
}

/// Whether the view lies within a part that gives way at times and comes back for the keys.
bool isWithinRevealable(const View& view)
{
    return std::ranges::any_of(current().revealables, [&](const Revealable& revealable) {
        const auto part = revealable.part.lock();
        return part && view.isDescendantOfView(part.get());
    });
}

/// Whether the view has come where one that has gone stood, in the same window.
bool standsInPlaceOf(const View& view, const View& gone)
{
    return view.window() && view.window() == gone.window()
        && view.convertRectToView(view.bounds(), nullptr) == gone.convertRectToView(gone.bounds(), nullptr);
}

/// How the keys leave a view that can no longer take them: by themselves, or by Tab or Shift+Tab pressed before they
/// moved.
enum class Leaving { Settling, Tab, ShiftTab };

/// Where the keys go from a view that can no longer take them: the stop that now follows the last of those before it
/// that is still there, as one that has come in its place does, else that last one, or by Tab the order coming round;
/// the first of all when none before it is left. By Shift+Tab, that last one itself, else the last of all. Null when
/// nothing takes them.
std::shared_ptr<View> besideWhereItStood(
    const View& gone, const std::vector<std::shared_ptr<View>>& views, Leaving leaving = Leaving::Settling)
{
    if (views.empty())
        return nullptr;
    const auto& order = current().order;
    const auto at = std::ranges::find_if(order, [&](const auto& stop) { return stop.lock().get() == &gone; });
    for (auto before = std::make_reverse_iterator(at); at != order.end() && before != order.rend(); ++before) {
        const auto stop = before->lock();
        const auto found = stop ? std::ranges::find(views, stop) : views.end();
        if (found == views.end())
            continue;
        if (leaving == Leaving::ShiftTab)
            return *found;
        auto after = found + 1;
        // Tab goes on past one that has come in its place, as Pause comes where Play stood, as it would from that one.
        if (leaving == Leaving::Tab)
            after = std::find_if(after, views.end(), [&](const auto& stop) { return !standsInPlaceOf(*stop, gone); });
        if (after != views.end())
            return *after;
        // Nothing follows where it stood: Tab from the last stop goes round, rather than back.
        return leaving == Leaving::Tab ? wrapped(views, true) : *found;
    }
    return leaving == Leaving::ShiftTab ? views.back() : views.front();
}

/// Moves on from the focus; at the end of a list that scrolls, scrolls it on first.
void moveFocus(bool forward)
{
    auto views = focusableViews();
    if (views.empty())
        return focus(nullptr);
    const auto focused = reachableFocus(views);
    if (!focused) {
        if (auto next = nextToPlace(views, forward))
            return focus(next);
        if (auto next = nextToReaders(views, forward))
            return focus(next);
        // A key that comes with the change that hid the view with the keys, before the frame that moves them, goes on
        // from where that view stood.
        if (const auto hidden = current().view.lock(); hidden && !canTakeKeys(*hidden))
            return focus(besideWhereItStood(*hidden, views, forward ? Leaving::Tab : Leaving::ShiftTab));
        return focus(forward ? wrapped(views, true) : views.back());
    }

    const auto step = [&](const std::vector<std::shared_ptr<View>>& among) -> std::shared_ptr<View> {
        const auto at = std::ranges::find(among, focused);
        if (at == among.end())
            return nullptr;
        if (forward)
            return at + 1 == among.end() ? nullptr : *(at + 1);
        return at == among.begin() ? nullptr : *(at - 1);
    };
    auto next = step(views);
    // Out of a part that came back for the focus, the part goes away first, and uncovers what it lay over.
    if (const Revealable* around = revealedPartAround(*focused);
        around && !(next && next->isDescendantOfView(around->part.lock().get()))) {
        const auto served = around->served.lock();
        letRevealedPartsGo(nullptr);
        const auto views = focusableViews();
        auto beside = besideAwayPart(views, served.get(), forward);
        // Back out of what it served, a part that is away and serves more stands before it, as the bar over the
        // screen of a movie whose controls these are.
        const auto first = std::ranges::find_if(
            views, [&](const auto& view) { return served && view->isDescendantOfView(served.get()); });
        if (Revealable* outer = forward || first == views.end()
                ? nullptr
                : awayPartBehind(**first, first == views.begin() ? nullptr : beside.get(), served.get())) {
            if (auto entered = enter(*outer, false))
                return focus(entered);
        }
        // Forward into what it served, a part that is away there and stands before it comes first, as a movie's
        // controls do after the bar over its screen.
        if (Revealable* within = forward && beside ? awayPartBetween(*focused, *beside, true) : nullptr) {
            if (auto entered = enter(*within, true))
                return focus(entered);
        }
        // Back from what begins a strip's page, as the last entry of a tray does, the strip's page before it comes in.
        if (ScrollView* strip = forward || !served ? nullptr : scrollerAround(served.get(), Qt::Horizontal);
            strip && !(beside && beside->isDescendantOfView(strip))) {
            if (auto paged = backIntoStrip(*strip, *served))
                beside = std::move(paged);
        }
        return focus(beside);
    }
    // Back out of what a part that is away serves, the part comes first.
    if (Revealable* away = forward ? nullptr : awayPartBehind(*focused, next.get())) {
        if (auto entered = enter(*away, false))
            return focus(entered);
    }
    // At the edge of a strip that scrolls sideways, such as a carousel, Tab brings in its next page first.
    if (ScrollView* strip = scrollerAround(focused.get(), Qt::Horizontal);
        strip && !(next && next->isDescendantOfView(strip))) {
        const QPointF before = strip->contentOffset();
        if (pageOn(*strip, forward)) {
            // The element beside the focus that the page brought in, else the first or last of the page when the focus
            // went with the old one. Forward, a part that stands before it comes first, as it does in a list that shows
            // all at once.
            const auto paged = focusableViews();
            auto within = std::ranges::find(paged, focused) == paged.end() ? stopWithin(*strip, forward) : step(paged);
            if (within && within != focused && within->isDescendantOfView(strip)) {
                if (Revealable* away = forward ? awayPartBetween(*focused, *within, true) : nullptr) {
                    if (auto entered = enter(*away, true))
                        within = std::move(entered);
                }
                return focus(within);
            }
            // A strip that only scrolled past its last element, as one whose pages rest on cells may, has nothing more:
            // it stays, and the order leaves it.
            strip->setContentOffset(before, false);
        }
    }
    ScrollView* list = scrollerAround(focused.get(), Qt::Vertical);
    const auto inList = [&](const std::shared_ptr<View>& view) { return view->isDescendantOfView(list); };
    // The next element of the list in that direction: the one beside the focus, else the first or the last.
    const auto nextInList = [&](const std::vector<std::shared_ptr<View>>& among) -> std::shared_ptr<View> {
        const auto at = std::ranges::find(among, focused);
        if (forward) {
            const auto found = std::find_if(at == among.end() ? among.begin() : at + 1, among.end(), inList);
            return found == among.end() ? nullptr : *found;
        }
        const auto before = std::make_reverse_iterator(at);
        const auto found = std::find_if(at == among.end() ? among.rbegin() : before, among.rend(), inList);
        return found == among.rend() ? nullptr : *found;
    };
    if (list && !nextInList(views)) {
        const QPointF before = list->contentOffset();
        const qreal travel = pageOf(*list).height();
        const QPointF target = list->clampedContentOffset(before + QPointF(0, forward ? travel : -travel));
        if (target != before) {
            list->setContentOffset(target, false);
            views = focusableViews();
            next = nextInList(views);
            if (!next)
                next = step(views);
        }
    }
    if (!next) {
        next = wrapped(views, forward);
    } else if (Revealable* away = awayPartBetween(*focused, *next, forward)) {
        if (auto entered = enter(*away, forward))
            next = std::move(entered);
    }
    focus(next);
}

/// Moves on from the focus, and on into what a view hosts, such as a page, which then takes the keys and moves its own
/// focus to its first place, or its last, until it gives the focus back.
void moveFocusInto(bool forward)
{
    moveFocus(forward);
    if (auto* foreign = dynamic_cast<ForeignView*>(current().view.lock().get()))
        foreign->keyboardDidEnter(forward);
}

/// Sends parts that were brought back for the focus away again once it leaves them.
void letRevealedPartsGo(const std::shared_ptr<View>& focused)
{
    for (Revealable& revealable : current().revealables) {
        const auto part = revealable.part.lock();
        if (revealable.isRevealed && (!part || !focused || !focused->isDescendantOfView(part.get()))) {
            revealable.isRevealed = false;
            revealable.reveal(false);
        }
    }
}

/// Presses an element for a key. One that answers only to a tap is pressed by a tap made for it, which is no touch of
/// the user's: the keyboard stays in use, and a screen that the press opens takes it. `then` runs once it is pressed.
bool pressForKey(View& view, const std::function<void()>& then = {})
{
    return activate(view, [then] {
        current().isInUse = true;
        if (then)
            then();
    });
}

/// Text typed while the keyboard is on a field, such as one that a new screen took readers to, begins editing it, as
/// Return would, and goes in.
bool typeIntoFocus(const QKeyEvent& event)
{
    const bool isShortcut = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (isShortcut || event.text().isEmpty() || !event.text().front().isPrint())
        return false;
    const auto focused = reachableFocus(focusableViews());
    if (!focused || !focused->inputMethodQuery(Qt::ImEnabled).toBool())
        return false;
    if (!focused->isFirstResponder() && !pressForKey(*focused))
        return false;
    return focused->isFirstResponder() && focused->keyPressed(event);
}

/// The arrows step an element that stands within a range, such as a slider, rather than turn or scroll what is around
/// it.
bool adjustFocus(int key)
{
    const auto focused = reachableFocus(focusableViews());
    if (!focused)
        return false;
    const bool up = key == Qt::Key_Right || key == Qt::Key_Up;
    return up ? focused->accessibilityIncrement() : focused->accessibilityDecrement();
}

/// Within a group of choices the arrows choose the next one, or the one before, coming round at the ends, and take the
/// keyboard there, as a desktop's radio buttons do: Right and Down forward, Left and Up back.
bool chooseBesideFocus(int key)
{
    const auto stops = keyboardStops();
    const auto focused = current().view.lock();
    if (!focused || !isChoice(*focused) || std::ranges::find(stops, focused) == stops.end())
        return false;
    const auto group = groupOf(*focused, stops);
    if (group.size() < 2)
        return false;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const auto at = size_t(std::ranges::find(group, focused) - group.begin());
    const auto next = group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
    // The keyboard is there before the choice is made, so that a screen that builds its choices again with the new
    // one finds it there; readers are taken there once it is chosen, and hear it chosen.
    returnTo(next);
    pressForKey(*next);
    if (current().view.lock() == next)
        reportFocus(*next);
    return true;
}

void placeRing(View& view)
{
    Focus& focus = current();
    if (!focus.ring)
        focus.ring = make<FocusRing>();
    focus.ring->setFrame(view.bounds());
    view.addSubview(focus.ring);
}

void removeRing()
{
    if (current().ring)
        current().ring->removeFromSuperview();
}

} // namespace

std::shared_ptr<View> focusedView()
{
    return current().view.lock();
}

bool isInUse()
{
    return current().isInUse;
}

void noteKeyPressed(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return;
    default: current().isInUse = true;
    }
}

void noteTouched()
{
    current().isInUse = false;
}

void focus(const std::shared_ptr<View>& view)
{
    returnTo(view);
    if (view)
        reportFocus(*view);
}

void returnTo(const std::shared_ptr<View>& view)
{
    standOn(view);
    if (view)
        scrollIntoSight(*view, view->bounds());
}

void standOn(const std::shared_ptr<View>& view)
{
    Focus& focus = current();
    // What a view hosts keeps the keys only while the focus is on the view.
    if (auto* foreign = dynamic_cast<ForeignView*>(focus.view.lock().get()); foreign && foreign != view.get())
        foreign->keyboardDidLeave();
    focus.view = view;
    ++focus.moves;
    // An element of a part that is away brings the part back, as Tab into it would.
    for (Revealable& revealable : focus.revealables) {
        const auto part = revealable.part.lock();
        if (view && part && !revealable.isRevealed && part->isHidden() && view->isDescendantOfView(part.get())) {
            revealable.isRevealed = true;
            revealable.reveal(true);
        }
    }
    letRevealedPartsGo(view);
    if (!view)
        return removeRing();
    placeRing(*view);
}

/// Brings back a part that is away and holds the view, such as a bar that gave way to a list while the keyboard was
/// above the screen. Answers whether one came back.
bool revealAwayPartAround(const View& view)
{
    for (Revealable& revealable : current().revealables) {
        const auto part = revealable.part.lock();
        if (servedWhileAway(revealable) && view.isDescendantOfView(part.get())) {
            revealable.isRevealed = true;
            revealable.reveal(true);
            return true;
        }
    }
    return false;
}

std::shared_ptr<View> returnFromAbove(const std::weak_ptr<View>& before)
{
    const auto view = before.lock();
    const auto isRead = [&] {
        const auto elements = accessibilityElements();
        return std::ranges::find(elements, view) != elements.end();
    };
    if (!view)
        return nullptr;
    if (!isRead()) {
        // The bar that the keyboard left for the menu or a sheet went away meanwhile: it comes back with the keyboard.
        if (!revealAwayPartAround(*view))
            return nullptr;
        if (!isRead()) {
            letRevealedPartsGo(current().view.lock());
            return nullptr;
        }
    }
    returnTo(view);
    return view;
}

std::optional<FocusMark> takeFocusFrom(const View& view)
{
    Focus& focus = current();
    const auto focused = focus.view.lock();
    if (!focused || !focused->isDescendantOfView(&view))
        return std::nullopt;
    FocusMark mark{.move = focus.moves, .path = {}, .keysWithin = focused->isFirstResponder()};
    if (auto* list = view.ancestor<ScrollView>())
        focus.place = {weak(list), focused->convertRectToView(focused->bounds(), list), focus.moves};
    for (const View* below = focused.get(); below != &view; below = below->superview()) {
        const auto siblings = below->superview()->subviews();
        const auto at = std::ranges::find(siblings, below, &std::shared_ptr<View>::get);
        mark.path.insert(mark.path.begin(), size_t(at - siblings.begin()));
    }
    focus.view.reset();
    removeRing();
    return mark;
}

bool returnFocus(View& view, const FocusMark& mark)
{
    Focus& focus = current();
    if (focus.moves != mark.move || !focus.view.expired())
        return false;
    std::shared_ptr<View> target = shared(&view);
    for (const size_t index : mark.path) {
        const auto subviews = target->subviews();
        if (index >= subviews.size())
            return false;
        target = subviews[index];
    }
    if (!isKeyboardStop(*target) || !showsWithin(*target, view))
        return false;
    focus.view = target;
    focus.place.reset();
    placeRing(*target);
    reportFocus(*target);
    // What the view hosts, such as a page, lost the keys with the view: it takes them again where it had them, if it
    // had them. One that the focus only stood on leaves them outside, with the list's arrows and page keys.
    if (auto* foreign = dynamic_cast<ForeignView*>(target.get()); foreign && mark.keysWithin)
        foreign->keyboardDidReturn();
    return true;
}

void setRevealable(
    const std::shared_ptr<View>& part, const std::shared_ptr<View>& served, std::function<void(bool)> reveal)
{
    auto& revealables = current().revealables;
    std::erase_if(revealables,
        [&](const Revealable& revealable) { return revealable.part.expired() || revealable.part.lock() == part; });
    if (reveal)
        revealables.push_back({part, served, std::move(reveal)});
}

void keepKeysOnTheScreen()
{
    Focus& focus = current();
    const auto focused = focus.view.lock();
    if (!focused) {
        focus.order.clear();
        focus.orderVersion.reset();
        return;
    }
    if (canTakeKeys(*focused)) {
        // The order is taken again only as the screen changes, and only while the focus stands in it, in sight.
        if (const auto version = readableElementsVersion(); focus.orderVersion != version) {
            const auto views = focusableViews();
            if (std::ranges::find(views, focused) != views.end()) {
                focus.order.assign(views.begin(), views.end());
                focus.orderVersion = version;
            }
        }
        return;
    }
    // While something is on its way, as a screen, a tray that opens over the control that opened it or a control that
    // fades out, what moves it may choose where the keys go once it has come: they move by themselves only if it chose
    // nothing. A part that gave way brings itself back when the keys go to it.
    if (isIgnoringInteraction() || desktop::isAnimating() || isWithinRevealable(*focused))
        return;
    const auto views = focusableViews();
    const auto next = besideWhereItStood(*focused, views);
    focus.order.assign(views.begin(), views.end());
    focus.orderVersion = readableElementsVersion();
    keyboard::focus(next);
}

bool handleKey(const QKeyEvent& event)
{
    noteKeyPressed(event);
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab: moveFocusInto(!(modifiers & Qt::ShiftModifier)); return true;
    case Qt::Key_Backtab: moveFocusInto(false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // Content that is only read, such as a paragraph, does nothing.
        const auto focused = reachableFocus(focusableViews());
        if (!focused || !isActionable(*focused))
            return false;
        // Readers tell a choice made by Space by themselves, but pass over one made by Return: it is told here.
        const bool tellsChoice
            = event.key() != Qt::Key_Space && isChoice(*focused) && focused->accessibilityChecked() != true;
        return pressForKey(*focused, [tellsChoice, choice = std::weak_ptr(focused)] {
            const auto chosen = choice.lock();
            if (tellsChoice && chosen && chosen->accessibilityChecked() == true && current().view.lock() == chosen)
                tellWhatHappened(*chosen, "selected");
        });
    }
    case Qt::Key_Escape:
        return askResponders([](Responder& responder) { return responder.accessibilityPerformEscape(); });
    case Qt::Key_Left:
    case Qt::Key_Right:
        return chooseBesideFocus(event.key()) || adjustFocus(event.key())
            || pageStripAroundFocus(event.key() == Qt::Key_Right)
            || turnPage(event.key() == Qt::Key_Left ? PageTurn::Previous : PageTurn::Next) || scroll(event.key());
    case Qt::Key_Up:
    case Qt::Key_Down: return chooseBesideFocus(event.key()) || adjustFocus(event.key()) || scroll(event.key());
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return scroll(event.key());
    default: return typeIntoFocus(event);
    }
}

} // namespace vzt::ui::keyboard
