#pragma once

#include <QString>

#include <optional>

namespace vzt::ui {

class ScrollView;
class View;

/// Where readers read: where the keyboard or a new screen took them, else what has the keyboard.
bool isFocused(const View& view);
/// What an action did, told on `view` (see `tellWhatHappened`), while readers are still there: what they hear of the
/// element's description.
std::optional<QString> wordsToldOn(const View& view);

/// For a list that has begun to move by itself, as to a page or an end, in a fling or by the wheel: readers are told
/// what its motion changed once, as it comes to rest, from where it set out, rather than at every step of its way.
void reportScrollUntilRest(const ScrollView& list);

} // namespace vzt::ui
