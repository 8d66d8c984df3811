#include "platform/ui/core/Keyboard.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QKeyEvent>

namespace vzt::ui::keyboard {
namespace {

constexpr qreal kRingWidth = 3;
constexpr qreal kRingCornerRadius = 4;
/// The desktop's own focus blue, which shows on white and on the dark bars alike.
const QColor kRingColor(38, 132, 252);
/// How far an arrow key scrolls, and how much of the last page a page key keeps in sight.
constexpr qreal kLineStep = 48;
constexpr qreal kPageOverlap = 48;

/// Drawn over the focused view and within its bounds, so that it follows the view wherever it moves and neither the
/// view's clipping nor the views in front of it cut it.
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

struct Focus {
    std::weak_ptr<View> view;
    std::shared_ptr<FocusRing> ring;
};

/// Main thread only, as views are. Never destroyed: views must not outlive the toolkit.
Focus& current()
{
    static auto* focus = new Focus;
    return *focus;
}

std::vector<std::shared_ptr<View>> focusableViews()
{
    std::vector<std::shared_ptr<View>> views;
    for (ReadableElement& element : readableElements()) {
        if (isActionable(*element.view))
            views.push_back(std::move(element.view));
    }
    return views;
}

/// The focused view, if a reader can still reach it.
std::shared_ptr<View> reachableFocus(const std::vector<std::shared_ptr<View>>& focusable)
{
    const auto view = current().view.lock();
    return std::ranges::find(focusable, view) == focusable.end() ? nullptr : view;
}

void scrollIntoView(View& view)
{
    for (auto* scroller = view.ancestor<ScrollView>(); scroller; scroller = scroller->ancestor<ScrollView>())
        scroller->scrollRectToVisible(view.convertRectToView(view.bounds(), scroller), false);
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
    case Qt::Key_PageUp: return scrollTo(*scroller, offset - QPointF(0, page.height()));
    case Qt::Key_PageDown: return scrollTo(*scroller, offset + QPointF(0, page.height()));
    case Qt::Key_Home: return scrollTo(*scroller, {offset.x(), scroller->minimumContentOffset().y()});
    case Qt::Key_End: return scrollTo(*scroller, {offset.x(), scroller->maximumContentOffset().y()});
    case Qt::Key_Left: return scrollTo(*scroller, offset - QPointF(page.width(), 0));
    case Qt::Key_Right: return scrollTo(*scroller, offset + QPointF(page.width(), 0));
    default: return false;
    }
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

/// Moves on from the focus; at the end of a list that scrolls, scrolls it on first.
void moveFocus(bool forward)
{
    auto views = focusableViews();
    if (views.empty())
        return focus(nullptr);
    const auto focused = reachableFocus(views);
    if (!focused)
        return focus(forward ? views.front() : views.back());

    const auto step = [&](const std::vector<std::shared_ptr<View>>& among) -> std::shared_ptr<View> {
        const auto at = std::ranges::find(among, focused);
        if (at == among.end())
            return nullptr;
        if (forward)
            return at + 1 == among.end() ? nullptr : *(at + 1);
        return at == among.begin() ? nullptr : *(at - 1);
    };
    auto next = step(views);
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
    if (!next)
        next = forward ? views.front() : views.back();
    focus(next);
}

} // namespace

std::shared_ptr<View> focusedView()
{
    return current().view.lock();
}

void focus(const std::shared_ptr<View>& view)
{
    Focus& focus = current();
    focus.view = view;
    if (!view) {
        if (focus.ring)
            focus.ring->removeFromSuperview();
        return;
    }
    if (!focus.ring)
        focus.ring = make<FocusRing>();
    focus.ring->setFrame(view->bounds());
    view->addSubview(focus.ring);
    scrollIntoView(*view);
    reportFocus(*view);
}

bool handleKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab: moveFocus(!(modifiers & Qt::ShiftModifier)); return true;
    case Qt::Key_Backtab: moveFocus(false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        const auto focused = reachableFocus(focusableViews());
        return focused && activate(*focused);
    }
    case Qt::Key_Escape:
        return askResponders([](Responder& responder) { return responder.accessibilityPerformEscape(); });
    case Qt::Key_Left:
    case Qt::Key_Right:
        return turnPage(event.key() == Qt::Key_Left ? PageTurn::Previous : PageTurn::Next) || scroll(event.key());
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return scroll(event.key());
    default: return false;
    }
}

} // namespace vzt::ui::keyboard
