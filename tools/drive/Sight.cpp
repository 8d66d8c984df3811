/*
 * Tells what can be seen and touched on the screen at this moment. It walks the views of all
 * windows, collects the texts and names of those with a visible rect, and picks from them a target
 * and a point to touch. A point counts only if the view that would take a touch there passes it on
 * to the target. Nothing is kept between calls: an aim describes one moment, and `holds` compares
 * it with the screen as it has become.
 */
#include "tools/drive/Sight.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "platform/ui/gestures/Gestures.h"

#include <QLineF>

#include <algorithm>
#include <array>

namespace vzt::drive::sight {
namespace {

struct Caption {
    std::shared_ptr<ui::View> view;
    QString text;
    QRectF rect;
};

// Looks up the visible rects once, when it is made, so a reader serves for a single look at the
// screen. Captions come in the order of the walk, a view before its subviews.
class Reader {
public:
    // `toldAbove` is passed by value, so a text silences its repeats only further down the same
    // branch. A button "Edit" that holds a label "Edit" gives one caption, while two such buttons
    // side by side give two.
    void read(const std::shared_ptr<ui::View>& view, QStringList toldAbove = {})
    {
        if (const auto rect = m_rects.find(view.get()); rect != m_rects.end()) {
            for (const QString& raw : {view->accessibilityText(), view->accessibilityLabel()}) {
                // A button's title is also its label's text.
                const QString text = raw.simplified();
                if (text.isEmpty() || toldAbove.contains(text))
                    continue;
                captions.push_back({view, text, rect->second});
                toldAbove << text;
            }
        }
        for (const auto& subview : view->subviews())
            read(subview, toldAbove);
    }

    std::vector<Caption> captions;

private:
    std::unordered_map<const ui::View*, QRectF> m_rects = ui::visibleRects();
};

std::vector<Caption> captions()
{
    Reader reader;
    for (const auto& window : ui::Window::all())
        reader.read(window);
    return reader.captions;
}

template <class T>
const T* selfOrAncestor(const ui::View& view)
{
    const auto* self = dynamic_cast<const T*>(&view);
    return self ? self : view.ancestor<T>();
}

// The owner of the nearest view upwards that has one. Two views without an owner above them both
// give null and so compare as the same screen.
const ui::ViewOwner* screenOf(const ui::View* view)
{
    while (view && !view->owner())
        view = view->superview();
    return view ? view->owner() : nullptr;
}

/// Whether a touch that lands on `hit` is a touch on `target`.
bool reaches(const ui::View& hit, const ui::View& target)
{
    const auto* control = selfOrAncestor<ui::Control>(target);
    // Within an enabled control only a hit inside that control counts, and a disabled one is never
    // reached. A control that has user interaction turned off is judged like plain content below.
    if (control && control->isUserInteractionEnabled())
        return control->isEnabled() && hit.isDescendantOfView(control);
    if (hit.isDescendantOfView(&target))
        return true;
    // A label leaves its touches to what lies behind it, or to a clear view that its own screen has laid over it.
    return hit.window() == target.window() && screenOf(&hit) == screenOf(&target)
        && !selfOrAncestor<ui::ProgressOverlay>(hit);
}

std::optional<QPointF> touchPoint(const Caption& caption)
{
    // The order matters, since the first good point wins: the middle, then the quarters, then
    // close to the edges for a target that is mostly covered. In a rect 200 wide and 40 high the
    // first points tried are (100, 20), (50, 20) and (150, 20).
    constexpr std::array kFractions{0.5, 0.25, 0.75, 0.08, 0.92};
    // A spot where another control lies over the target is the last resort.
    std::optional<QPointF> underControl;
    for (const qreal down : kFractions) {
        for (const qreal across : kFractions) {
            const QRectF& rect = caption.rect;
            const QPointF point = rect.topLeft() + QPointF(across * rect.width(), down * rect.height());
            const ui::View* hit = ui::viewTakingTouchAt(point);
            if (!hit || !reaches(*hit, *caption.view))
                continue;
            // A view that claims taps is no obstacle when it contains the target, as a button does
            // its own label. Otherwise the tap would go to that view, so the point is only
            // remembered and the search goes on.
            if (!hit->claimsTaps() || caption.view->isDescendantOfView(hit))
                return point;
            underControl = underControl.value_or(point);
        }
    }
    return underControl;
}

void describe(const ui::View& view, int depth, QStringList& lines)
{
    const QRectF frame = view.frame();
    QString line = QString(2 * depth, ' ') + view.className()
        + QString(" (%1, %2, %3 x %4)").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    const QString text = view.accessibilityText().simplified();
    if (!text.isEmpty())
        line += " \"" + text + '"';
    if (const QString name = view.accessibilityLabel().simplified(); name != text)
        line += " [" + name + ']';
    if (view.isHidden())
        line += " hidden";
    if (view.alpha() < 1)
        line += QString(" alpha %1").arg(view.alpha());
    lines << line;
    for (const auto& subview : view.subviews())
        describe(*subview, depth + 1, lines);
}

} // namespace

QStringList texts()
{
    QStringList found;
    for (const Caption& caption : captions())
        found << caption.text;
    return found;
}

// Matching is by part of the text and minds upper and lower case. Runs of white space count as one
// space on both sides.
bool shows(const QString& text)
{
    return !texts().filter(text.simplified()).isEmpty();
}

std::optional<QPointF> touchPointFor(const QString& text)
{
    const auto aim = aimFor(text);
    return aim ? std::optional(aim->point) : std::nullopt;
}

std::optional<Aim> aimFor(const QString& text)
{
    const QString wanted = text.simplified();
    auto matches = captions();
    std::erase_if(matches, [&](const Caption& caption) { return !caption.text.contains(wanted); });

    // The frontmost window first; within it exact matches, then controls, then the order of reading.
    const auto rank = [&](const Caption& caption) {
        // False sorts before true, and the level is negated to put the highest first. For "Edit"
        // in one window, a button "Edit" comes before a plain label "Edit", and both before a
        // button "Edit list".
        return std::tuple(-int(caption.view->window()->level()), caption.text != wanted,
            !selfOrAncestor<ui::Control>(*caption.view), caption.rect.top(), caption.rect.left());
    };
    std::ranges::stable_sort(matches, {}, rank);
    // A match that no touch reaches is passed over, so a partial match can be chosen although an
    // exact one is visible.
    for (const Caption& match : matches) {
        if (const auto point = touchPoint(match))
            return Aim{wanted, *point, match.view, match.rect};
    }
    return std::nullopt;
}

bool holds(const Aim& aim)
{
    // The view may have been released since the aim was taken, or reused for another text. Either
    // way the target is gone.
    const auto view = aim.view.lock();
    const auto tells = [&](const QString& raw) { return raw.simplified().contains(aim.text); };
    if (!view || !(tells(view->accessibilityText()) || tells(view->accessibilityLabel())))
        return false;
    // What drifts, such as a ticker, is still the same target; what jumps, such as a row that a reload pushed down, is
    // not.
    const auto rects = ui::visibleRects();
    const auto rect = rects.find(view.get());
    // The finger stays at the old point while the view may drift, so that point must still reach
    // the view.
    const ui::View* hit = ui::viewTakingTouchAt(aim.point);
    return rect != rects.end() && QLineF(rect->second.center(), aim.rect.center()).length() <= ui::kTouchSlop && hit
        && reaches(*hit, *view);
}

bool actsOnTouchDown(const Aim& aim)
{
    const ui::View* hit = ui::viewTakingTouchAt(aim.point);
    // Judged by the control that takes the touch, which need not be the view that carries the
    // text.
    const auto* control = hit ? selfOrAncestor<ui::Control>(*hit) : nullptr;
    return control && control->isEnabled() && control->hasActions(ui::ControlEvent::TouchDown);
}

QString tree()
{
    QStringList lines;
    for (const auto& window : ui::Window::all()) {
        // Brings the frames up to date before they are printed.
        window->layoutIfNeeded();
        describe(*window, 0, lines);
    }
    lines << "read in this order:";
    const auto focused = ui::keyboard::focusedView();
    for (const ui::ReadableElement& element : ui::readableElements()) {
        QString line = "  " + ui::desktopRoleName(*element.view) + " \"" + element.name + '"';
        // Elements without a checked state give no value and get neither word.
        if (const auto checked = element.view->accessibilityChecked())
            line += *checked ? " checked" : " unchecked";
        if (element.view == focused || element.view->isFirstResponder())
            line += " focused";
        lines << line;
    }
    return lines.join('\n');
}

} // namespace vzt::drive::sight
