#include "platform/ui/core/Accessibility.h"

#include "platform/ui/core/ReadableText.h"

#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QRegion>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace vzt::ui {
namespace {

/// Regions are whole numbers, so they count quarters of a point.
constexpr qreal kRegionUnits = 4;
constexpr qreal kCoveringAlpha = 0.95;

/// Walks the shown views from front to back, keeping track of what those in front have covered.
class Survey {
public:
    struct Sighting {
        View* view;
        QRectF rect;
        bool isExposedToReaders;
    };

    Survey()
    {
        const auto windows = Window::all();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            visit(**window, {.clip = screen::bounds()});
    }

    std::vector<Sighting> sightings;

private:
    struct Context {
        QTransform toScreen;
        QRectF clip;
        qreal alpha = 1;
        bool isExposedToReaders = true;
    };

    static bool isOpaque(const ViewState& state)
    {
        const bool fills
            = state.contentMode == ContentMode::ScaleToFill || state.contentMode == ContentMode::ScaleAspectFill;
        return state.pose.background.alphaF() >= kCoveringAlpha
            || (fills && !state.contents.isNull() && !state.contents.hasAlphaChannel());
    }

    void visit(View& view, Context context)
    {
        const ViewState& state = view.state();
        context.alpha *= state.pose.alpha;
        context.toScreen = state.pose.toSuperview() * context.toScreen;
        context.isExposedToReaders &= !state.accessibilityElementsHidden;
        const QRectF rect = context.toScreen.mapRect(view.bounds()) & context.clip;
        if (state.clips())
            context.clip = rect;
        if (state.isHidden || context.alpha < kLeastVisibleAlpha || context.clip.isEmpty())
            return;

        const QRect units = QRectF(rect.topLeft() * kRegionUnits, rect.size() * kRegionUnits).toRect();
        const QRegion uncovered = QRegion(units) - m_covered;
        const QRect open = uncovered.boundingRect();
        const bool isOpenToReaders = !(uncovered - m_hiddenFromReaders).isEmpty();
        for (auto subview = state.subviews.rbegin(); subview != state.subviews.rend(); ++subview)
            visit(**subview, context);
        if (state.accessibilityViewIsModal)
            m_hiddenFromReaders += units;
        if (open.isEmpty())
            return;

        const QRectF points(QPointF(open.topLeft()) / kRegionUnits, QSizeF(open.size()) / kRegionUnits);
        sightings.push_back({&view, points, context.isExposedToReaders && isOpenToReaders});
        const bool isSquare = std::abs(context.toScreen.m11() * context.toScreen.m12()) < 1e-4;
        if (context.alpha >= kCoveringAlpha && isSquare && isOpaque(state))
            m_covered += units;
    }

    QRegion m_covered;
    /// Behind modal views: seen, but not read.
    QRegion m_hiddenFromReaders;
};

/// Such as the title inside a button.
bool repeatsItsContainer(const View& view)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->isAccessibilityElement())
            return above->accessibilityLabel() == view.accessibilityLabel();
    }
    return false;
}

/// The nearest view above that shows and speaks for its content.
const View* groupAbove(const View& view, const std::unordered_map<const View*, QRectF>& shown)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->accessibilityGroupsContent() && shown.contains(above))
            return above;
    }
    return nullptr;
}

/// Taller than this, a box stands beside the lines rather than in one, as the side of the screen that an open menu
/// leaves: it is read after the boxes that begin beside it.
bool isColumn(const QRectF& box)
{
    return box.height() > screen::height() / 2;
}

/// Where a box joins the reading: its top, and for a column its foot.
qreal readingTop(const QRectF& box)
{
    return isColumn(box) ? box.bottom() : box.top();
}

/// Lines of reading: each takes the boxes whose top lies above the middle of its first box, or at most a line of text
/// below its top, and reads them from the leading edge. A column is a line of its own. A box that the line would read
/// before one that lies wholly above it, across some of its width, begins the next: a box above another is read first,
/// whatever stands beside them, so that boxes that move together, as the rows of a list that scrolls, keep their order.
/// One that is only higher, at the far side, is still beside it.
template <class Item>
void sortForReading(std::vector<Item>& items, const std::function<QRectF(const Item&)>& boxOf)
{
    constexpr qreal kLineHeight = 24;
    std::ranges::stable_sort(items, [&](const Item& a, const Item& b) {
        const QRectF boxA = boxOf(a), boxB = boxOf(b);
        return std::tuple(readingTop(boxA), boxA.top(), boxA.left())
            < std::tuple(readingTop(boxB), boxB.top(), boxB.left());
    });
    for (auto line = items.begin(); line != items.end();) {
        const QRectF first = boxOf(*line);
        const qreal middle = first.top() + std::min(first.height() / 2, kLineHeight);
        auto end = line + 1;
        while (!isColumn(first) && end != items.end()) {
            const QRectF box = boxOf(*end);
            const bool readBeforeOneAbove = std::any_of(line, end, [&](const Item& above) {
                const QRectF over = boxOf(above);
                return over.bottom() <= box.top() && over.left() > box.left() && over.left() < box.right();
            });
            if (isColumn(box) || box.top() >= middle || readBeforeOneAbove)
                break;
            ++end;
        }
        std::stable_sort(line, end, [&](const Item& a, const Item& b) { return boxOf(a).left() < boxOf(b).left(); });
        line = end;
    }
}

/// The elements within a group that it speaks for, also those scrolled or cut out of sight, placed in its own
/// coordinates.
std::vector<ReadableElement> partsOf(const View& group)
{
    std::vector<ReadableElement> parts;
    // Of a clipped strip within, such as a carousel, only what it has brought into its window.
    const std::function<void(const View&, std::optional<QRectF>)> collect = [&](const View& view, auto clip) {
        for (const auto& subview : view.state().subviews) {
            const ViewState& state = subview->state();
            if (state.isHidden || state.pose.alpha < kLeastVisibleAlpha || state.accessibilityElementsHidden)
                continue;
            const QRectF rect = subview->convertRectToView(subview->bounds(), &group);
            if ((clip && !rect.intersects(*clip)) || isActionable(*subview))
                continue;
            if (subview->isAccessibilityElement() && !repeatsItsContainer(*subview))
                parts.push_back({subview, subview->accessibilityLabel().simplified(), rect});
            else
                collect(*subview, state.clips() ? std::optional(clip ? *clip & rect : rect) : clip);
        }
    };
    collect(group, std::nullopt);
    return parts;
}

/// A picture, or a text drawn over one, such as its credit.
bool isPartOfPicture(const View& part, const View& group)
{
    for (const View* view = &part; view && view != &group; view = view->superview()) {
        if (view->accessibilityRole() == AccessibilityRole::Image)
            return true;
    }
    return false;
}

QString joinedNames(const View& group, std::vector<ReadableElement> parts)
{
    sortForReading<ReadableElement>(parts, &ReadableElement::rect);
    // Pictures within, such as a logo, and the texts over them speak only for a group that has no other text.
    QStringList texts, pictures;
    for (const ReadableElement& part : parts) {
        QStringList& names = isPartOfPicture(*part.view, group) ? pictures : texts;
        if (!part.name.isEmpty() && !names.contains(part.name))
            names << part.name;
    }
    return (texts.isEmpty() ? pictures : texts).join(", ");
}

/// Orders the elements by where they show, wherever they lie in the tree of views, except that the elements within
/// another, such as the buttons of a cell, follow it directly.
std::vector<ReadableElement> inReadingOrder(std::vector<ReadableElement> elements)
{
    std::unordered_map<const View*, size_t> indexOf;
    for (size_t index = 0; index < elements.size(); ++index)
        indexOf.emplace(elements[index].view.get(), index);
    std::vector<size_t> outermost;
    std::unordered_map<size_t, std::vector<size_t>> within;
    for (size_t index = 0; index < elements.size(); ++index) {
        const View* above = elements[index].view->superview();
        while (above && !indexOf.contains(above))
            above = above->superview();
        (above ? within[indexOf[above]] : outermost).push_back(index);
    }

    std::vector<ReadableElement> ordered;
    const auto boxOf = [&](const size_t& index) { return elements[index].rect; };
    const std::function<void(std::vector<size_t>)> emit = [&](std::vector<size_t> indices) {
        sortForReading<size_t>(indices, boxOf);
        for (const size_t index : indices) {
            ordered.push_back(elements[index]);
            emit(within[index]);
        }
    };
    emit(outermost);
    return ordered;
}

} // namespace

namespace {

/// What was seen and read at one version of the scene. A desktop reader asks for the name, place and state of each
/// element in turn, and each question would otherwise survey the whole screen again.
struct Snapshot {
    struct Sighting {
        std::weak_ptr<View> view;
        QRectF rect;
        bool isExposedToReaders;
    };
    struct Element {
        std::weak_ptr<View> view;
        QString name;
        QRectF rect;
    };

    std::optional<unsigned long long> version;
    /// Tells this survey from every other, also from one of the same scene whose views had gone.
    unsigned long long serial = 0;
    /// Front to back.
    std::vector<Sighting> sightings;
    std::unordered_map<const View*, size_t> indexOf;
    std::optional<std::vector<Element>> elements;
};

/// Main thread only, as views are. Never destroyed: it holds no views alive.
Snapshot& snapshot()
{
    static auto* snapshot = new Snapshot;
    return *snapshot;
}

/// How many of `AnsweringReaders` stand.
int answeringReaders = 0;

/// Lays the windows out and surveys them, unless nothing has changed since the last survey. While a reader's question
/// is answered, the last survey stands as it was, so that the question changes nothing.
const Snapshot& currentSnapshot()
{
    if (answeringReaders > 0 && snapshot().version)
        return snapshot();
    stage::layOutWindows();
    Snapshot& current = snapshot();
    const bool isStale = current.version != stage::sceneVersion()
        || std::ranges::any_of(current.sightings, [](const auto& sighting) { return sighting.view.expired(); });
    if (!isStale)
        return current;
    static unsigned long long surveys = 0;
    current = {.version = stage::sceneVersion(), .serial = ++surveys};
    for (const Survey::Sighting& sighting : Survey().sightings) {
        current.indexOf.emplace(sighting.view, current.sightings.size());
        current.sightings.push_back({weak(sighting.view), sighting.rect, sighting.isExposedToReaders});
    }
    return current;
}

std::vector<ReadableElement> surveyReadableElements(const Snapshot& seen)
{
    std::unordered_map<const View*, QRectF> shown;
    std::vector<std::shared_ptr<View>> views;
    for (const auto& sighting : seen.sightings) {
        views.push_back(sighting.view.lock());
        if (sighting.isExposedToReaders && views.back())
            shown.emplace(views.back().get(), sighting.rect);
    }

    // What a grouping view speaks for is read as part of its name, not on its own; but for a notification within it,
    // which readers must find of its own to hear it come wherever they are.
    std::vector<ReadableElement> elements;
    for (size_t index = seen.sightings.size(); index-- > 0;) {
        // A survey that stands while readers ask may hold views that have gone since.
        if (!views[index])
            continue;
        View& view = *views[index];
        const bool groups = view.accessibilityGroupsContent();
        if (!shown.contains(&view) || !(view.isAccessibilityElement() || groups) || repeatsItsContainer(view)
            || (!isActionable(view) && view.accessibilityRole() != AccessibilityRole::Notification
                && groupAbove(view, shown)))
            continue;
        const QString name = groups ? ownName(view) : view.accessibilityLabel().simplified();
        elements.push_back({views[index], name, seen.sightings[index].rect});
    }
    return inReadingOrder(std::move(elements));
}

} // namespace

AnsweringReaders::AnsweringReaders()
{
    ++answeringReaders;
}

AnsweringReaders::~AnsweringReaders()
{
    --answeringReaders;
}

QRectF visibleRect(const View& view)
{
    const Snapshot& seen = currentSnapshot();
    const auto found = seen.indexOf.find(&view);
    // A survey that stands while readers ask may hold views that have gone since.
    if (found == seen.indexOf.end() || seen.sightings[found->second].view.lock().get() != &view)
        return {};
    return seen.sightings[found->second].rect;
}

std::unordered_map<const View*, QRectF> visibleRects()
{
    std::unordered_map<const View*, QRectF> rects;
    for (const auto& sighting : currentSnapshot().sightings) {
        if (const auto view = sighting.view.lock())
            rects.emplace(view.get(), sighting.rect);
    }
    return rects;
}

std::vector<ReadableElement> readableElements()
{
    Snapshot& seen = const_cast<Snapshot&>(currentSnapshot());
    std::vector<ReadableElement> elements;
    if (seen.elements) {
        for (const Snapshot::Element& element : *seen.elements) {
            if (auto view = element.view.lock())
                elements.push_back({std::move(view), element.name, element.rect});
        }
        return elements;
    }
    elements = surveyReadableElements(seen);
    seen.elements.emplace();
    for (const ReadableElement& element : elements)
        seen.elements->push_back({element.view, element.name, element.rect});
    return elements;
}

unsigned long long readableElementsVersion()
{
    return currentSnapshot().serial;
}

std::vector<std::shared_ptr<View>> accessibilityElements()
{
    std::vector<std::shared_ptr<View>> views;
    for (ReadableElement& element : readableElements())
        views.push_back(std::move(element.view));
    return views;
}

QString ownName(const View& view)
{
    const QString name = view.accessibilityLabel().simplified();
    return name.isEmpty() ? joinedNames(view, partsOf(view)) : name;
}

QString accessibilityName(const View& view)
{
    for (const ReadableElement& element : readableElements()) {
        if (element.view.get() == &view)
            return element.name;
    }
    return view.accessibilityLabel().simplified();
}

bool livesOnTheScreen(const View& view)
{
    const Window* window = view.window();
    return window && std::ranges::any_of(Window::all(), [&](const auto& shown) { return shown.get() == window; });
}

bool isUnhidden(const View& view)
{
    for (const View* above = &view; above; above = above->superview()) {
        if (above->isHidden() || above->alpha() < kLeastVisibleAlpha)
            return false;
    }
    return true;
}

bool isOpenToReaders(const View& view)
{
    const Snapshot& seen = currentSnapshot();
    const auto showsToReaders = [&](const View& each) {
        const auto found = seen.indexOf.find(&each);
        if (found == seen.indexOf.end())
            return false;
        const Snapshot::Sighting& sighting = seen.sightings[found->second];
        return sighting.isExposedToReaders && sighting.view.lock().get() == &each;
    };
    if (showsToReaders(view))
        return true;
    for (const auto* list = view.ancestor<ScrollView>(); list; list = list->ancestor<ScrollView>()) {
        if (showsToReaders(*list))
            return true;
    }
    return false;
}

bool isActionable(const View& view)
{
    switch (view.accessibilityRole()) {
    case AccessibilityRole::Button:
    case AccessibilityRole::Link:
    case AccessibilityRole::TextField:
    case AccessibilityRole::Slider:
    case AccessibilityRole::RadioButton:
    case AccessibilityRole::Toggle: return true;
    case AccessibilityRole::Heading: return false;
    default: return view.accessibilityGroupsContent();
    }
}

void scrollIntoSight(View& view, const QRectF& part)
{
    for (auto* scroller = view.ancestor<ScrollView>(); scroller; scroller = scroller->ancestor<ScrollView>())
        scroller->scrollRectToVisible(view.convertRectToView(part, scroller), false);
}

namespace {

/// The content that is read through around the view, such as a story.
const View* readThroughAround(const View& view)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->accessibilityReadsThrough())
            return above;
    }
    return nullptr;
}

/// For an element that a scroll or a layout took out of sight just after a reader reached it, the one beside it of
/// those that show, by where it stands in its content, or where it last stood, as a list's cell that waits to be used
/// again: reading goes on from where it left, rather than ending there.
std::shared_ptr<View> besideOutOfSight(const View& element, const View& content, bool forward,
    const std::vector<ReadableElement>& elements, const std::function<bool(const ReadableElement&)>& within)
{
    if (!livesOnTheScreen(element))
        return nullptr;
    const auto placeIn = [&](const View& view) {
        const QRectF box = view.convertRectToView(view.bounds(), &content);
        return std::pair(box.top(), box.left());
    };
    const auto place = placeIn(element);
    const auto follows = [&](const ReadableElement& each) { return within(each) && placeIn(*each.view) > place; };
    const auto precedes = [&](const ReadableElement& each) { return within(each) && placeIn(*each.view) < place; };
    if (forward) {
        const auto next = std::ranges::find_if(elements, follows);
        return next == elements.end() ? nullptr : next->view;
    }
    const auto before = std::find_if(elements.rbegin(), elements.rend(), precedes);
    return before == elements.rend() ? nullptr : before->view;
}

/// The element beside this one within its content that reads as text, of those that show. One with no text, such as a
/// page that has not loaded yet, is passed over: a reader that read nothing of it would never bring in what follows.
std::shared_ptr<View> besideWithin(const View& element, const View& content, bool forward)
{
    const auto elements = readableElements();
    const auto within = [&](const ReadableElement& each) {
        return each.view->isDescendantOfView(&content) && ReadableText::isReadAsText(*each.view)
            && !ReadableText::textOf(*each.view).isEmpty();
    };
    const auto at = std::ranges::find_if(elements, [&](const auto& each) { return each.view.get() == &element; });
    if (at == elements.end())
        return besideOutOfSight(element, content, forward, elements, within);
    if (forward) {
        const auto next = std::find_if(at + 1, elements.end(), within);
        return next == elements.end() ? nullptr : next->view;
    }
    const auto before = std::find_if(std::make_reverse_iterator(at), elements.rend(), within);
    return before == elements.rend() ? nullptr : before->view;
}

} // namespace

bool isKeyboardStop(const View& view)
{
    // What a view hosts, such as a page, takes the keys once the focus is on it.
    const auto* foreign = dynamic_cast<const ForeignView*>(&view);
    return isActionable(view) || (foreign && foreign->item()) || readThroughAround(view);
}

std::shared_ptr<View> readsOnTo(const View& element, bool bringInSight)
{
    const View* content = readThroughAround(element);
    if (!content)
        return nullptr;
    auto next = besideWithin(element, *content, true);
    auto* scroller = bringInSight ? element.ancestor<ScrollView>() : nullptr;
    if (!scroller || !(scroller == content || scroller->isDescendantOfView(content)))
        return next;
    // Until what follows shows, the content moves on by half a page at a time, but never so far that the element
    // itself leaves sight, so that a list does not reuse it for what comes. Its last sliver stays, for what lies
    // between may be taller than half a page, such as a player or a picture without a caption.
    constexpr qreal kSliverInSight = 4;
    for (;;) {
        const QRectF shown = visibleRect(element);
        const qreal room = shown.isEmpty() ? 0 : shown.bottom() - visibleRect(*scroller).top() - kSliverInSight;
        // What follows must begin where the list's insets leave it clear, not only where it shows for now: what comes
        // over the rest, such as a banner that loads at the foot of a story, would take it away before the reader asks
        // for it, and the reading would end there.
        const QRectF clear = inset(scroller->bounds(), scroller->contentInset());
        const QRectF box = next ? next->convertRectToView(next->bounds(), scroller) : QRectF();
        const qreal shortfall = box.top() + std::min(box.height(), kSliverInSight) - clear.bottom();
        if (next && (shortfall <= 0 || !next->isDescendantOfView(scroller)))
            return next;
        const qreal step = std::min(next ? std::ceil(shortfall) : scroller->bounds().height() / 2, room);
        const QPointF before = scroller->contentOffset();
        const QPointF target = scroller->clampedContentOffset(before + QPointF(0, step));
        if (step < 1 || target == before)
            return next;
        scroller->setContentOffset(target, false);
        next = besideWithin(element, *content, true);
    }
}

std::shared_ptr<View> readsOnFrom(const View& element)
{
    const View* content = readThroughAround(element);
    return content ? besideWithin(element, *content, false) : nullptr;
}

namespace {

/// Taps the element where it shows, at a spot that reaches the element itself, not a control of its own within it.
/// Where no spot does, it taps the middle of the element, unless `onlyWhereItIsReached`.
bool tapOn(const View& view, bool onlyWhereItIsReached)
{
    const QRectF shown = visibleRect(view);
    if (shown.isEmpty())
        return false;
    constexpr std::array kFractions{0.5, 0.25, 0.75, 0.1, 0.9};
    for (const qreal down : kFractions) {
        for (const qreal across : kFractions) {
            const QPointF point = shown.topLeft() + QPointF(across * shown.width(), down * shown.height());
            const View* hit = viewTakingTouchAt(point);
            if (!hit || !hit->isDescendantOfView(&view))
                continue;
            const View* between = hit;
            while (between != &view && !(isActionable(*between) && between->isAccessibilityElement()))
                between = between->superview();
            if (between != &view)
                continue;
            input::mousePress(point);
            input::mouseRelease(point);
            return true;
        }
    }
    if (onlyWhereItIsReached)
        return false;
    input::mousePress(shown.center());
    input::mouseRelease(shown.center());
    return true;
}

} // namespace

bool activate(View& view, const std::function<void()>& pressed)
{
    if (visibleRect(view).isEmpty())
        return false;
    if (view.accessibilityActivate()) {
        if (pressed)
            pressed();
        return true;
    }
    // While a screen comes or goes the touches wait, and a tap made then would be lost: it is made once they are taken
    // again, where the element shows by then. What came meanwhile, as an alert over it, may take the touches there:
    // the tap is then not made, rather than made on what came.
    whenTakingTouches([element = weak(&view), pressed, waited = isIgnoringInteraction()] {
        const auto shown = element.lock();
        if (shown && tapOn(*shown, waited) && pressed)
            pressed();
    });
    return true;
}

} // namespace vzt::ui
