#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace vzt::ui {
class View;
}

/// The keyboard as a desktop user expects it: Tab and Shift+Tab move a ring through what can be acted on, in reading
/// order, a group of choices being one stop; Return and Space act on it; Escape goes back; the arrows choose within a
/// group of choices, step what the ring is on when it stands within a range, as a slider does, and else they scroll,
/// as Page Up, Page Down, Home and End do.
namespace vzt::ui::keyboard {

/// The element that the ring is on, while it is still read. Null otherwise.
std::shared_ptr<View> focusedView();
/// Whether the user works by keys: a key was pressed since the screen was last touched. A screen that comes then takes
/// the keyboard where it begins; one that a finger opened is left without a ring.
bool isInUse();
/// For the window, as a key is pressed, and as the screen is touched. A modifier alone works nothing by keys: it is
/// held for the wheel or a finger as well.
void noteKeyPressed(const QKeyEvent& event);
void noteTouched();
/// Puts the ring on a view, scrolled into sight, and tells the desktop. Null takes the ring away.
void focus(const std::shared_ptr<View>& view);
/// The same without telling the desktop, for a caller that takes readers there itself, as a screen that comes back
/// does.
void returnTo(const std::shared_ptr<View>& view);
/// The same without scrolling, for a view in sight where a list came to rest: what the list shows stays as it landed.
void standOn(const std::shared_ptr<View>& view);
/// For what goes from over the screen, such as an alert or a sheet: puts the ring back on the view it was on before,
/// as long as readers still find that view, and answers it for the caller to take readers there. Null otherwise.
std::shared_ptr<View> returnFromAbove(const std::weak_ptr<View>& before);
/// For the desktop window, with the presses that no responder used. True when the key did something.
bool handleKey(const QKeyEvent& event);
/// For the desktop window, once a frame has told readers what changed: when the view with the keys can no longer take
/// them, being hidden or transparent, or within a view that is, or gone from the shown windows, the keys move to the
/// next view that takes them in the order from where it stood, else to the one before it, and readers are told so;
/// with none left they leave the screen's views. They wait while anything is on its way, such as a screen or a tray,
/// whose end may choose for them, and a part that gives way while they are on it (see `setRevealable`) comes back for
/// them.
void keepKeysOnTheScreen();

/// Where the focus was within a view that a list took away to show something else in it.
struct FocusMark {
    unsigned long long move;
    /// The subview indices from that view down to the focused one.
    std::vector<size_t> path;
    /// Whether what the focused view hosts, such as a page, had the keys.
    bool keysWithin = false;
};
/// For lists, as they take a view away for reuse: the focus on it or within it ends, and the mark says where it was.
std::optional<FocusMark> takeFocusFrom(const View& view);
/// For lists, as they show again what the view of a mark showed: the focus comes back to the same place in the view
/// that shows it now, unless it has moved on meanwhile or what is there now cannot take the focus. Which view shows
/// the same item is for the list to say, by the item's identity. True when it came back.
bool returnFocus(View& view, const FocusMark& mark);

/// A part of the screen that gives way to the content at times, such as a bar or a movie's controls, and that Tab can
/// still reach: it stands before everything else in the order of the view it serves, and `reveal` brings it back while
/// the focus is on it, also when the focus is put on one of its elements. Null `reveal` takes it out.
void setRevealable(
    const std::shared_ptr<View>& part, const std::shared_ptr<View>& served, std::function<void(bool)> reveal);

} // namespace vzt::ui::keyboard
