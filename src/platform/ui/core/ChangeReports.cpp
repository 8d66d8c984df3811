#include "platform/ui/core/ChangeReports.h"

#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/AccessibleElements.h"
#include "platform/ui/core/ElementsOnTheBus.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/ReadableText.h"
#include "platform/ui/core/ReadingStart.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/View.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QAccessible>

#include <optional>
#include <unordered_map>
#include <unordered_set>

// What the desktop's readers are told of changes: the elements that came, went, moved or changed, and where to read.

namespace vzt::ui {
namespace {

/// What the desktop's readers were last told of an element.
struct ToldElement {
    std::weak_ptr<View> view;
    QString name;
    QString value;
    std::optional<bool> checked;
    std::optional<bool> expanded;
    bool enabled = true;
    QString hint;
    std::optional<TextSelection> selection;
    AccessibilityRole role = AccessibilityRole::None;
    /// The lists that held it, innermost first: a view that has gone since is still known to have gone with them.
    std::vector<std::weak_ptr<const ScrollView>> lists;
};

/// Main thread only. Never destroyed: it holds no views alive.
struct Reports {
    /// The elements as readers last heard of them, in reading order; none before they first listened.
    std::optional<std::vector<ToldElement>> told;
    std::optional<unsigned long long> toldVersion;
    std::optional<AccessibilityNotification> pending;
    std::weak_ptr<View> pendingElement;
    /// Where readers read: the element that the keyboard or the last new screen took them to.
    std::weak_ptr<const View> reading;
    /// Whether the keyboard took them there, so that they lose it when the keyboard does.
    bool readingFollowsKeyboard = false;
    /// The element that a reader's step moved since the last report.
    std::weak_ptr<const View> stepped;
    /// Views that have come to stand for something else since readers were last told, such as a reused cell.
    std::vector<std::weak_ptr<const View>> replaced;
    /// What a press did whose screen went with it, for the next screen's start.
    QString toldOnNextScreen;
    /// Lists that began to move by themselves since readers were last told, as to a page or an end, or in a fling.
    std::vector<std::weak_ptr<const ScrollView>> moving;
    /// The element that readers were taken to in this turn of the loop: they have yet to ask what it is.
    std::weak_ptr<const View> justReached;
    /// What an action did, and the element where readers hear it, until they go elsewhere.
    std::weak_ptr<const View> toldOn;
    QString toldWords;
};

Reports& reports()
{
    static auto* reports = new Reports;
    return *reports;
}

void send(QAccessibleInterface* element, QAccessible::Event type)
{
    if (!element)
        return;
    QAccessibleEvent event(element, type);
    QAccessible::updateAccessibility(&event);
}

std::vector<std::weak_ptr<const ScrollView>> listsHolding(const View& view)
{
    std::vector<std::weak_ptr<const ScrollView>> lists;
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (const auto* list = dynamic_cast<const ScrollView*>(above))
            lists.push_back(weak(list));
    }
    return lists;
}

std::vector<ToldElement> tell(const std::vector<ReadableElement>& elements)
{
    std::vector<ToldElement> told;
    for (const ReadableElement& element : elements)
        told.push_back(
            {element.view, element.name, element.view->accessibilityValue(), element.view->accessibilityChecked(),
                element.view->accessibilityExpanded(), element.view->accessibilityEnabled(),
                element.view->accessibilityHint(), element.view->accessibilityTextSelection(),
                element.view->accessibilityRole(), listsHolding(*element.view)});
    return told;
}

/// Of the elements that readers knew and that still show, those that must go and come again for their copies to keep
/// the new order. Where readers are told the place of an element that comes, only the fewest of those that stayed
/// whose order among themselves changed: the others keep theirs, and what comes is told in its place among them. The
/// bridge alone tells no place, so that readers put what comes after the others: then every one that stands after the
/// first that is new or has changed places comes again.
std::unordered_set<const View*> toTellAgain(const std::vector<ReadableElement>& elements,
    const std::unordered_map<const View*, size_t>& formerIndex, bool placesAreTold)
{
    // Those that stayed, in their new order, and where each stood.
    std::vector<const View*> stayed;
    std::vector<size_t> wasAt;
    for (const ReadableElement& element : elements) {
        if (const auto found = formerIndex.find(element.view.get()); found != formerIndex.end()) {
            stayed.push_back(element.view.get());
            wasAt.push_back(found->second);
        }
    }
    std::vector<bool> keeps(stayed.size(), false);
    if (placesAreTold) {
        // The longest run of them whose former places rise keeps its places.
        std::vector<size_t> tails;
        std::vector<size_t> previous(stayed.size(), stayed.size());
        for (size_t index = 0; index < stayed.size(); ++index) {
            const auto tail = std::ranges::lower_bound(tails, wasAt[index], {}, [&](size_t at) { return wasAt[at]; });
            if (tail != tails.begin())
                previous[index] = *std::prev(tail);
            if (tail == tails.end())
                tails.push_back(index);
            else
                *tail = index;
        }
        for (size_t index = tails.empty() ? stayed.size() : tails.back(); index < stayed.size();
             index = previous[index])
            keeps[index] = true;
    } else {
        // Those before the first that is new, as long as their former places rise.
        std::vector<size_t> formerOrder = wasAt;
        std::ranges::sort(formerOrder);
        for (size_t index = 0; index < elements.size() && index < stayed.size(); ++index) {
            if (elements[index].view.get() != stayed[index] || wasAt[index] != formerOrder[index])
                break;
            keeps[index] = true;
        }
    }
    std::unordered_set<const View*> again;
    for (size_t index = 0; index < stayed.size(); ++index) {
        if (!keeps[index])
            again.insert(stayed[index]);
    }
    return again;
}

/// What a change to one element that readers already know means to them.
void reportChange(QAccessibleInterface* element, const ToldElement& before, const ToldElement& now, bool stepped)
{
    const auto view = now.view.lock();
    const bool valueIsTold = stepped || (view && !view->accessibilityValueMovesByItself());
    if (before.name != now.name && !tellNewName(element, now.name))
        send(element, QAccessible::NameChanged);
    if (now.selection && (before.value != now.value || before.selection != now.selection))
        reportTextEdit(element, before.value, now.value, before.selection, now.selection);
    else if (before.value != now.value && valueIsTold && element->valueInterface()) {
        QAccessibleValueChangeEvent event(element, element->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
    if (before.hint != now.hint && !tellNewDescription(element, now.hint))
        send(element, QAccessible::DescriptionChanged);
    QAccessible::State changed;
    changed.checked = before.checked != now.checked;
    // Readers keep a copy of an element's states from what they are told changed: collapsed goes as expanded comes.
    changed.expanded = before.expanded != now.expanded
        && !(tellNewState(element, "expanded", now.expanded == true)
            && tellNewState(element, "collapsed", now.expanded == false));
    changed.disabled = before.enabled != now.enabled;
    if (changed.checked || changed.expanded || changed.disabled) {
        QAccessibleStateChangeEvent event(element, changed);
        QAccessible::updateAccessibility(&event);
    }
}

/// Whether a view lies within one of the lists that are on their way.
bool isWithinMovingList(const Reports& state, const View& view)
{
    return std::ranges::any_of(state.moving, [&](const auto& list) {
        const auto moving = list.lock();
        return moving && view.isDescendantOfView(moving.get());
    });
}

/// Whether readers were told of an element within one of the lists that are on their way, which it left with their way
/// since, as a cell back among those waiting for reuse, or went with, destroyed.
bool wasWithinMovingList(const Reports& state, const ToldElement& told)
{
    return std::ranges::any_of(told.lists, [&](const auto& list) {
        const auto holding = list.lock();
        return holding
            && std::ranges::any_of(state.moving, [&](const auto& moving) { return moving.lock() == holding; });
    });
}

/// Whether readers would find something outside the lists on their way other than they were told: an element that
/// came or went, whether its view was taken away or destroyed, or a name, state or value that changed, as the radio's
/// button does as it plays. Those are no step of the lists' way. A value that runs by itself, as a progress, is left to
/// run unheard.
bool changedOutsideTheLists(const Reports& state, const std::vector<ReadableElement>& elements)
{
    std::vector<const ToldElement*> before;
    for (const ToldElement& old : *state.told) {
        const auto view = old.view.lock();
        if (!wasWithinMovingList(state, old) && !(view && isWithinMovingList(state, *view)))
            before.push_back(&old);
    }
    size_t index = 0;
    for (const ReadableElement& element : elements) {
        const View& view = *element.view;
        if (isWithinMovingList(state, view))
            continue;
        if (index == before.size() || before[index]->view.lock().get() != &view)
            return true;
        const ToldElement& old = *before[index++];
        if (old.name != element.name || old.checked != view.accessibilityChecked()
            || old.expanded != view.accessibilityExpanded() || old.enabled != view.accessibilityEnabled()
            || old.hint != view.accessibilityHint() || old.role != view.accessibilityRole()
            || (old.value != view.accessibilityValue() && !view.accessibilityValueMovesByItself()))
            return true;
    }
    return index != before.size();
}

/// Whether what has changed waits for a list that is on its way: readers are told once it rests, what it changed from
/// where it set out, rather than at each step of its way, which they would spend their time going through. What they
/// wait for, such as a new screen, the keyboard's move or their own step, is told at once, with what has changed; so
/// is what changed outside the lists. `read` keeps the elements that the answer took.
bool waitsForScroll(Reports& state, std::optional<std::vector<ReadableElement>>& read)
{
    std::erase_if(state.moving, [](const auto& list) {
        const auto view = list.lock();
        return !view || !view->isScrolling() || !view->window();
    });
    // A view that came to stand for something else outside the lists, as the title of the radio's next item, is no
    // step of their way: readers hear it as it begins. A list's own header or cell that is back among those waiting
    // for reuse shows nowhere, and waits with its list.
    const auto outsideTheLists = [&](const std::weak_ptr<const View>& replaced) {
        const auto view = replaced.lock();
        return view && view->window() && !isWithinMovingList(state, *view);
    };
    const bool awaited = (state.pending && state.pending != AccessibilityNotification::Scrolled)
        || !state.stepped.expired() || std::ranges::any_of(state.replaced, outsideTheLists);
    if (!state.told || state.moving.empty() || awaited)
        return false;
    read = readableElements();
    return !changedOutsideTheLists(state, *read);
}

/// Whether readers knew the element under another name, and were last taken to another element since.
bool isRenamedElsewhereFromReaders(const Reports& state, const View& view, const std::vector<ReadableElement>& elements,
    const std::unordered_map<const View*, size_t>& formerIndex, const std::optional<std::vector<ToldElement>>& before)
{
    const auto reading = state.reading.lock();
    const auto found = formerIndex.find(&view);
    if (!reading || reading.get() == &view || !before || found == formerIndex.end())
        return false;
    const auto shown
        = std::ranges::find_if(elements, [&](const ReadableElement& each) { return each.view.get() == &view; });
    return shown != elements.end() && shown->name != (*before)[found->second].name;
}

void moveReadersTo(const View& view, bool byKeyboard)
{
    AccessibleScreen* screen = desktopScreen();
    QAccessibleInterface* element = screen ? screen->interfaceFor(view) : nullptr;
    if (!element)
        return;
    Reports& state = reports();
    // Also where they were taken last: a new screen that begins there is still a new screen.
    state.reading = weak(&view);
    state.readingFollowsKeyboard = byKeyboard;
    if (state.toldOn.lock().get() != &view)
        state.toldOn.reset();
    if (state.justReached.expired())
        mainQueue().post([] { reports().justReached.reset(); });
    state.justReached = weak(&view);
    send(element, QAccessible::Focus);
}

/// Takes readers to where new content begins, such as the results that a search brought or a new screen, and the
/// keyboard with them: Return, Space and typing act on what they hear, and Tab goes on from it. On an element that is
/// only read, such as a heading, the keyboard goes on from the readers' place. For a new screen, a keyboard that is
/// still on an element of it, as after a Tab pressed before the screen was told, keeps its place.
void takeReadersAndKeysTo(const View& view, bool isNewScreen)
{
    if (!desktopScreen())
        return;
    const auto keys = keyboard::focusedView();
    const auto elements = keys && isNewScreen ? accessibilityElements() : std::vector<std::shared_ptr<View>>();
    if (keys && std::ranges::find(elements, keys) != elements.end())
        return moveReadersTo(view, false);
    const auto target = shared(const_cast<View*>(&view));
    const auto keysTo = isKeyboardStop(view) ? target : nullptr;
    if (keys != keysTo)
        keyboard::returnTo(keysTo);
    moveReadersTo(view, keysTo != nullptr);
}

/// With no reader listening, a keyboard in use still goes where a new screen takes it, as it does with readers: to
/// where the screen begins when that is something to act on, as a menu opened by keys stands on its item, so that the
/// ring shows there and Tab goes on from it; else off what the screen covers, where the ring would show on nothing that
/// the keys could act on. A keyboard that is still on an element of the screen keeps its place. A screen that a finger
/// opened shows no ring: the keyboard only leaves what the screen covers, and Tab, once pressed, begins the screen.
void takeKeysToNewScreen(const View* named)
{
    const std::vector<ReadableElement> elements = readableElements();
    const auto keys = keyboard::focusedView();
    if (keys && std::ranges::any_of(elements, [&](const ReadableElement& element) { return element.view == keys; }))
        return;
    const View* start = keyboard::isInUse() ? screenStart(elements, named) : nullptr;
    const auto keysTo = start && isKeyboardStop(*start) ? shared(const_cast<View*>(start)) : nullptr;
    if (keys != keysTo)
        keyboard::returnTo(keysTo);
}

/// Where readers go on from once a list comes to rest: back at its start, where they began on it, at its title; else
/// at the first of its elements that begins in sight.
const View* restingPlace(const std::vector<ReadableElement>& elements, const View& target)
{
    const auto* list = dynamic_cast<const ScrollView*>(&target);
    const bool isAtItsStart = list && list->contentOffset() == list->minimumContentOffset();
    return isAtItsStart ? titleWithin(elements, target) : firstBegunInSight(elements, target);
}

/// Takes readers to where a list came to rest, and the keyboard with them, without moving the list again. A place in
/// the list that the keyboard had before, coming back into sight, then takes nobody back to it.
void takeReadersAndKeysHere(const View& view)
{
    const auto keysTo = isKeyboardStop(view) ? shared(const_cast<View*>(&view)) : nullptr;
    if (!keysTo || keyboard::focusedView() != keysTo)
        keyboard::standOn(keysTo);
    moveReadersTo(view, keysTo != nullptr);
}

} // namespace

bool isFocused(const View& view)
{
    const Reports& state = reports();
    const auto reading = state.reading.lock();
    if (reading && !(state.readingFollowsKeyboard && keyboard::focusedView() != reading))
        return reading.get() == &view;
    return view.isFirstResponder() || keyboard::focusedView().get() == &view;
}

void reportFocus(const View& view)
{
    const TellingReaders telling;
    // An element that came since the last frame is told of before it takes the focus.
    reportChangesToReaders(true);
    moveReadersTo(view, true);
}

void tellWhatHappened(const View& view, const QString& words)
{
    AccessibleScreen* screen = desktopScreen();
    if (!screen)
        return;
    Reports& state = reports();
    state.toldOn = weak(&view);
    state.toldWords = words;
    // Readers whom the keyboard took there in this turn ask what it is once they come to it, and hear the words with
    // the element, however late they come: a new description would reach them before they reach it, and be passed
    // over. Where a new screen begins, on a text that is only read, they hear a new description, not the old one.
    if (state.justReached.lock().get() != &view || !state.readingFollowsKeyboard)
        tellWhatHappened(screen->interfaceFor(view), words);
}

std::optional<QString> wordsToldOn(const View& view)
{
    const Reports& state = reports();
    return state.toldOn.lock().get() == &view ? std::optional(state.toldWords) : std::nullopt;
}

void tellOnNextScreen(const QString& words)
{
    if (desktopScreen())
        reports().toldOnNextScreen = words;
}

void reportTextEdited(const View& view)
{
    const TellingReaders telling;
    Reports& state = reports();
    AccessibleScreen* screen = desktopScreen();
    if (!screen || !state.told)
        return;
    const auto told
        = std::ranges::find_if(*state.told, [&](const ToldElement& each) { return each.view.lock().get() == &view; });
    const std::optional<TextSelection> selection = view.accessibilityTextSelection();
    QAccessibleInterface* element = told != state.told->end() && selection ? screen->interfaceFor(view) : nullptr;
    if (!element)
        return;
    // The frame's report finds the text as readers now have it, and tells nothing of it again.
    const QString value = view.accessibilityValue();
    reportTextEdit(
        element, std::exchange(told->value, value), value, std::exchange(told->selection, selection), selection);
}

void reportReadersStep(const View& view)
{
    reports().stepped = weak(&view);
    stage::requestFrame();
}

std::shared_ptr<const View> readersPosition()
{
    return desktopScreen() ? reports().reading.lock() : nullptr;
}

void postAccessibilityNotification(AccessibilityNotification notification, const std::shared_ptr<View>& element)
{
    Reports& state = reports();
    // A new screen outweighs a change within the old one.
    if (state.pending != AccessibilityNotification::ScreenChanged
        || notification == AccessibilityNotification::ScreenChanged) {
        state.pending = notification;
        state.pendingElement = element;
    }
    stage::requestFrame();
}

void reportElementReplaced(const View& view)
{
    if (!desktopScreen())
        return;
    reports().replaced.push_back(weak(&view));
    stage::requestFrame();
}

bool readersAreListening()
{
    return QAccessible::isActive();
}

void reportScrollUntilRest(const ScrollView& list)
{
    if (!desktopScreen())
        return;
    auto& moving = reports().moving;
    if (std::ranges::none_of(moving, [&](const auto& known) { return known.lock().get() == &list; }))
        moving.push_back(weak(&list));
}

void reportChangesToReaders(bool evenWhileScrolling)
{
    const TellingReaders telling;
    Reports& state = reports();
    AccessibleScreen* screen = desktopScreen();
    if (!screen) {
        if (state.pending == AccessibilityNotification::ScreenChanged)
            takeKeysToNewScreen(state.pendingElement.lock().get());
        // Readers that come later read the screen as they find it.
        state.told.reset();
        state.pending.reset();
        return;
    }
    standOnTheBus();
    // What readers would find may change with the scene, or as views that it held go.
    const unsigned long long reading = readableElementsVersion();
    if (state.told && state.toldVersion == reading && !state.pending && state.stepped.expired()
        && state.replaced.empty())
        return;
    std::optional<std::vector<ReadableElement>> read;
    if (!evenWhileScrolling && waitsForScroll(state, read)) {
        // The frame after the list rests tells, though its last step may have changed nothing.
        stage::requestFrame();
        return;
    }

    const std::vector<ReadableElement> elements = read ? std::move(*read) : readableElements();
    state.toldVersion = reading;
    std::vector<ToldElement> now = tell(elements);
    const auto before = std::exchange(state.told, now);
    const auto notification = std::exchange(state.pending, std::nullopt);
    const auto target = std::exchange(state.pendingElement, {}).lock();
    const auto stepped = std::exchange(state.stepped, {}).lock();

    std::unordered_map<const View*, size_t> formerIndex;
    for (size_t index = 0; before && index < before->size(); ++index) {
        if (const auto view = (*before)[index].view.lock())
            formerIndex.emplace(view.get(), index);
    }
    // Readers keep the role that they first read, and are never told of a new one, as when a list uses a text again
    // for a header: such an element goes, and another comes in its place. So does one that stands for something else
    // now, such as a cell reused for another item, which readers would otherwise take for the one they knew, renamed.
    std::vector<std::shared_ptr<View>> replacedViews;
    std::unordered_set<const View*> replaced;
    for (const auto& view : std::exchange(state.replaced, {})) {
        if (const auto shown = view.lock()) {
            replacedViews.push_back(shared(const_cast<View*>(shown.get())));
            replaced.insert(shown.get());
        }
    }
    // The same goes for one that comes back into sight, whose element lived on while it was out of it: it stands for
    // something else when what holds it does, as the text of a cell that the list used again for another part.
    const auto withinReplaced = [&](const View& view) {
        for (const View* above = &view; above; above = above->superview()) {
            if (replaced.contains(above))
                return true;
        }
        return false;
    };
    std::vector<std::shared_ptr<View>> recast;
    for (size_t index = 0; index < elements.size(); ++index) {
        const auto& view = elements[index].view;
        const auto found = formerIndex.find(view.get());
        const bool wasInSight = found != formerIndex.end();
        const std::optional<AccessibilityRole> toldRole
            = wasInSight ? (*before)[found->second].role : screen->toldRoleOf(view);
        const bool standsForAnother = withinReplaced(*view);
        if (toldRole && (*toldRole != now[index].role || standsForAnother)) {
            recast.push_back(view);
            if (found != formerIndex.end())
                formerIndex.erase(found);
        }
    }
    std::unordered_set<const View*> inSight;
    for (const ReadableElement& element : elements)
        inSight.insert(element.view.get());
    std::unordered_set<const View*> shownNow = inSight;
    for (const auto& view : recast)
        shownNow.erase(view.get());

    // What has gone, then what has come, then what has changed. Readers keep their copy of the window's children from
    // the elements that come and go: the bridge's own report of a new list of children is one that they cannot read.
    // So the elements that changed places go, and come again in their new order after all that go, each told in its
    // place, so that a copy that follows the events keeps the order of a fresh reading.
    const bool placesAreTold = tellsPlacesOfElements();
    const std::unordered_set<const View*> movers
        = before ? toTellAgain(elements, formerIndex, placesAreTold) : std::unordered_set<const View*>();
    const auto tellCame = [&](QAccessibleInterface* element) {
        if (!placesAreTold || !tellElementCame(element))
            send(element, QAccessible::ObjectCreated);
    };
    std::vector<QAccessibleInterface*> gone, away, dropped;
    std::unordered_set<const View*> toldBefore;
    if (before) {
        for (const ToldElement& old : *before) {
            const auto view = old.view.lock();
            QAccessibleInterface* element
                = view && !shownNow.contains(view.get()) ? screen->formerInterfaceFor(view) : nullptr;
            if (!element)
                continue;
            toldBefore.insert(view.get());
            // One that is only out of sight, as a story's part that a scroll or a layout took away, leaves the
            // window's children but stays the element that readers may hold, until its view goes or leaves the
            // screen: a reader that reads on from it still finds it, and it comes again as itself.
            if (!inSight.contains(view.get()) && !withinReplaced(*view) && livesOnTheScreen(*view)) {
                away.push_back(element);
                continue;
            }
            // Readers are told that it went: a view that comes back, maybe as something else, as a list's reused text
            // does, comes as a new element, not as the one of which readers keep the role.
            gone.push_back(element);
            recast.push_back(view);
        }
    }
    // One that lived on out of sight and now stands for something else, as a cell that a list used again, goes for
    // good, whether or not it is back in sight.
    for (const auto& within : replacedViews) {
        for (const auto& view : screen->elementViewsWithin(*within)) {
            if (!inSight.contains(view.get()) && !toldBefore.contains(view.get()))
                recast.push_back(view);
        }
    }
    for (const auto& view : recast) {
        if (!toldBefore.contains(view.get()))
            dropped.push_back(screen->formerInterfaceFor(view));
    }
    // An element let go of stays whole until the next turn of the loop, while readers hear that it went.
    for (const auto& view : recast)
        screen->forget(*view);
    // What readers find from now on, as they hear of it.
    screen->refresh();
    // Where a list came to rest is what the reader waits for, as after a page key: they hear it first, and then go
    // through all that the list changed, which they would otherwise have to go through before.
    const auto* list = dynamic_cast<const ScrollView*>(target.get());
    const bool isOnItsWay = list && list->isScrolling();
    const View* landed = notification == AccessibilityNotification::Scrolled && target && !isOnItsWay
        ? restingPlace(elements, *target)
        : nullptr;
    if (landed)
        takeReadersAndKeysHere(*landed);
    // One that went is gone for good, as a desktop program's element of a destroyed view is: readers that hear so drop
    // at once what they still hear of it, as that it went, rather than go through it as one that lives. Where that
    // cannot be told, one whose view still lives no longer shows.
    for (QAccessibleInterface* element : screen->forgetGone()) {
        tellNewState(element, "defunct", true);
        send(element, QAccessible::ObjectDestroyed);
    }
    for (QAccessibleInterface* element : gone) {
        if (!tellNewState(element, "defunct", true))
            send(element, QAccessible::ObjectHide);
        send(element, QAccessible::ObjectDestroyed);
    }
    for (QAccessibleInterface* element : away) {
        send(element, QAccessible::ObjectHide);
        send(element, QAccessible::ObjectDestroyed);
    }
    // Readers were told that it left the window's children as it left sight.
    for (QAccessibleInterface* element : dropped)
        tellNewState(element, "defunct", true);
    for (const ReadableElement& element : elements) {
        if (movers.contains(element.view.get()))
            send(screen->interfaceFor(*element.view), QAccessible::ObjectDestroyed);
    }
    for (size_t index = 0; before && index < elements.size(); ++index) {
        QAccessibleInterface* element = screen->interfaceFor(*elements[index].view);
        const auto found = formerIndex.find(elements[index].view.get());
        if (found == formerIndex.end()) {
            tellCame(element);
            // A notification is heard as it comes anew, not as it comes into sight with what holds it, nor by a
            // reader on what holds it, who hears that renamed.
            const View& view = *elements[index].view;
            const auto keys = keyboard::focusedView();
            if (view.accessibilityRole() != AccessibilityRole::Notification
                || (replaced.contains(&view) && !(keys && view.isDescendantOfView(keys.get()))))
                send(element, QAccessible::ObjectShow);
        } else if (element) {
            if (movers.contains(elements[index].view.get()))
                tellCame(element);
            reportChange(element, (*before)[found->second], now[index], elements[index].view == stepped);
        }
    }

    // The keyboard stays on a view that now shows another item: readers hear it as they would a new one.
    const auto keys = keyboard::focusedView();
    if (keys && !landed && std::ranges::find(recast, keys) != recast.end())
        moveReadersTo(*keys, true);
    // A control renamed while it has the keyboard, as Next that becomes Close, is heard renamed, as a desktop's focused
    // control is: readers hear a new name only where they are, so those taken elsewhere meanwhile, as to the title of
    // the page that it turned, come back to it. A new screen that comes with it takes them to its start instead.
    else if (keys && !landed && notification != AccessibilityNotification::ScreenChanged && isActionable(*keys)
        && isRenamedElsewhereFromReaders(state, *keys, elements, formerIndex, before))
        moveReadersTo(*keys, true);

    if (notification == AccessibilityNotification::Scrolled && target) {
        // Readers hear where the list comes to rest, not where it passes by.
        if (isOnItsWay) {
            state.pending = notification;
            state.pendingElement = target;
            stage::requestFrame();
        }
    } else if (notification == AccessibilityNotification::ScreenChanged) {
        const QString words = std::exchange(state.toldOnNextScreen, {});
        if (const View* start = screenStart(elements, target.get())) {
            takeReadersAndKeysTo(*start, true);
            if (!words.isEmpty())
                tellWhatHappened(*start, words);
        }
    } else if (notification && target) {
        // A page turned by a button, as in a pager, leaves the keyboard on the button, so that it turns the next.
        const View* title = titleWithin(elements, *target);
        if (title && notification == AccessibilityNotification::PageScrolled)
            moveReadersTo(*title, false);
        else if (title)
            takeReadersAndKeysTo(*title, false);
    }
}

} // namespace vzt::ui
