#pragma once

#include "platform/ui/core/Accessibility.h"

#include <vector>

// Where readers' reading begins on what a screen names: a new screen, a page turned, a list come to rest.

namespace vzt::ui {

/// Whether the view stands in what stays while screens come and go.
bool outlastsScreens(const View& view);
/// Where the reading of what a screen names begins: at the element itself, else at the title within it, which is its
/// first heading, or failing one its first element. Null when nothing within it is read.
const View* titleWithin(const std::vector<ReadableElement>& elements, const View& named);
/// The first element within the view whose top is in sight, else the first within it at all.
const View* firstBegunInSight(const std::vector<ReadableElement>& elements, const View& view);
/// Where a new screen's reading begins: where the screen names, else at the first element that is not in what outlasts
/// screens.
const View* screenStart(const std::vector<ReadableElement>& elements, const View* named);

} // namespace vzt::ui
