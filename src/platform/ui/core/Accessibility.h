#pragma once

#include <QRectF>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vzt::ui {

class View;

/// While one stands, a reader's question is being answered, and the question changes nothing: what shows is what the
/// last survey found, without laying the windows out or surveying them again, less the views that have gone since.
class AnsweringReaders {
public:
    AnsweringReaders();
    ~AnsweringReaders();
    AnsweringReaders(const AnsweringReaders&) = delete;
    AnsweringReaders& operator=(const AnsweringReaders&) = delete;
};

/// The box around what shows of a view, in screen points. Empty when it is in no shown window, hidden, transparent,
/// clipped away, off the screen or behind opaque views.
QRectF visibleRect(const View& view);
/// The same for every view that shows, at the cost of asking for one.
std::unordered_map<const View*, QRectF> visibleRects();

/// An element as screen readers take it.
struct ReadableElement {
    std::shared_ptr<View> view;
    /// What is read: the label, or for a view that groups its content the texts within it.
    QString name;
    /// The part that shows, in screen points.
    QRectF rect;
};

/// What a screen reader reads, in reading order: top to bottom, and leading to trailing within a line. Views that do
/// not show, and those behind a view that is modal to readers, are left out.
std::vector<ReadableElement> readableElements();
/// Their views.
std::vector<std::shared_ptr<View>> accessibilityElements();
/// Changes whenever `readableElements` may answer otherwise.
unsigned long long readableElementsVersion();
/// Its label, else the texts within it as a view that groups its content reads them. It is worked out from the view
/// alone, without a survey of the screen, so a list may ask for it while it lays out or as it lets a cell go.
QString ownName(const View& view);
/// The name of an element that shows now; else its own label.
QString accessibilityName(const View& view);
/// Whether the view lies in a window that shows, in sight or not, as a part of a story that a scroll took away does:
/// its element lives while it does, and readers that hold it still find it.
bool livesOnTheScreen(const View& view);
/// Whether it and every view above it are neither hidden nor transparent, wherever they stand.
bool isUnhidden(const View& view);
/// Whether the view shows to readers, or lies within a list that does, scrolled out of its window: a reader can bring
/// it into sight. Not so for one that a screen, a sheet or an alert covers, nor for what the covered lists hold.
bool isOpenToReaders(const View& view);
/// Buttons, links, fields, sliders, choices and the views that group their content: what a reader can act on.
bool isActionable(const View& view);
/// Where the keyboard stops: what a reader can act on, and every element of content that is read through.
bool isKeyboardStop(const View& view);

/// The element whose text reading goes on to after this one's, within content that is read through, such as a story.
/// With `bringInSight`, what follows is scrolled on into sight when none of it shows yet, as a reader that reads on
/// reaches it. Null at the content's end, and for an element of no such content.
std::shared_ptr<View> readsOnTo(const View& element, bool bringInSight);
/// The element whose text comes before this one's within the same content, of those that show. Null where it has none.
std::shared_ptr<View> readsOnFrom(const View& element);

/// Scrolls whatever scrolls around the view until the part of it given, in its own coordinates, is in sight.
void scrollIntoSight(View& view, const QRectF& part);

/// The element's role as the desktop's readers name it: "push button", "label" and so on.
QString desktopRoleName(const View& view);
/// Acts on an element as a tap on it would: through its own action, else by a tap on it away from the controls within
/// it, made once touches are taken if they wait now, as a screen comes or goes. `pressed` runs once it has acted.
/// False when it does not show.
bool activate(View& view, const std::function<void()>& pressed = {});
/// Tells the desktop's screen readers that the keyboard has moved to an element, and moves their reading there.
void reportFocus(const View& view);
/// Tells readers at once of an edit to the text of an element that they know, such as a key typed into a field: each
/// key is its own edit to them, though several come before a frame.
void reportTextEdited(const View& view);
/// Tells them, with the next report, the value that the reader's own step gave an element: for one whose value also
/// moves by itself, such as a playing video's position, the only changes that they hear.
void reportReadersStep(const View& view);
/// Tells readers who are on the element, such as the button just pressed, a few words of what it did: "0:04 of 3:20"
/// after a rewind. Nothing while none listens.
void tellWhatHappened(const View& view, const QString& words);
/// The same for a press that takes its screen away, such as a Delete that empties the screen's list: readers hear the
/// words where the next new screen takes them, as the element pressed goes.
void tellOnNextScreen(const QString& words);
/// Where the desktop's readers read now: the element that the keyboard or the last new screen took them to. Null while
/// none listens or that element has gone.
std::shared_ptr<const View> readersPosition();

/// What a screen tells readers beyond what they find on it.
enum class AccessibilityNotification {
    /// A new screen has come: readers read it afresh, from the element given or the title within it (its first heading,
    /// else its first element), failing that from the first element that does not outlast screens. They are told even
    /// when that is where they were.
    ScreenChanged,
    /// Elements have come, gone or moved: readers read again, and go to the element given, or the title within it (its
    /// first heading, else its first element), if there is one.
    LayoutChanged,
    /// A page has turned within the screen: readers go on from the title of the page given, its first heading or else
    /// its first element, without starting the screen over.
    PageScrolled,
    /// A list has moved by a page, or to an end: once it rests, readers go on from the first of its elements that
    /// begins in sight.
    Scrolled,
};
void postAccessibilityNotification(AccessibilityNotification notification, const std::shared_ptr<View>& element = {});
/// Whether the desktop's screen readers are listening, so that changes are worth reporting.
bool readersAreListening();
/// Tells the desktop's readers, at most once a frame, what has changed since they were last told: the elements that
/// came and went or changed places, and the names, values and checked states of those that stayed, besides the
/// notifications posted. While a list moves by itself (see `reportScrollUntilRest`) that waits until it rests, unless
/// `evenWhileScrolling`, or readers wait for more than the list, as for a new screen.
void reportChangesToReaders(bool evenWhileScrolling = false);

/// For a view that now stands for something else, as a cell that a list reuses for another item, or the title of the
/// radio's next item: readers take it for a new element, as they would a new view, and hear a keyboard that is on it
/// there afresh, with the place and state of what it shows now. A notification that comes they hear wherever they are.
void reportElementReplaced(const View& view);

/// Whether a reader holds the element of the view or of one within it, having asked about it among the last few it
/// asked about, as one reading a story aloud holds the part that it reads while it brings the next into sight. A list
/// keeps the cell of such a part for that part, rather than use it for another that comes, so that the reader's next
/// question about it finds it still: told as out of sight, and itself again once it is back.
bool readersHoldWithin(const View& view);

/// Offers those elements to the desktop's screen readers. The desktop window calls this when it opens.
void installAccessibility();

} // namespace vzt::ui
