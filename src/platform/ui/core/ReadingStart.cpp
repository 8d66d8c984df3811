/*
 * Searches a list of readable elements, in the order given, for the one where reading begins. Each
 * search by view keeps the first candidate it passes as a fallback while it looks for a better
 * one, and answers null when the list has nothing within the view. A screen's start tries the
 * named view first, and only then the whole list.
 */
#include "platform/ui/core/ReadingStart.h"

#include "platform/ui/core/View.h"

#include <algorithm>

namespace vzt::ui {

bool outlastsScreens(const View& view)
{
    for (const View* within = &view; within; within = within->superview()) {
        if (within->accessibilityOutlastsScreens())
            return true;
    }
    return false;
}

const View* titleWithin(const std::vector<ReadableElement>& elements, const View& named)
{
    const View* first = nullptr;
    for (const ReadableElement& element : elements) {
        const View& view = *element.view;
        // Tested before the check on what outlasts screens, so a named view that itself stands
        // there still counts.
        if (&view == &named)
            return &view;
        if (!view.isDescendantOfView(&named) || outlastsScreens(view))
            continue;
        if (view.accessibilityRole() == AccessibilityRole::Heading)
            return &view;
        first = first ? first : &view;
    }
    return first;
}

const View* firstBegunInSight(const std::vector<ReadableElement>& elements, const View& view)
{
    const View* first = nullptr;
    for (const ReadableElement& element : elements) {
        if (!element.view->isDescendantOfView(&view))
            continue;
        // A rect that starts lower than the whole bounds means that the top is cut off. With the
        // whole top at -30 and the rect's at 0, 0 <= -29 fails and the search goes on; the extra 1
        // forgives small differences.
        const QRectF whole = element.view->convertRectToView(element.view->bounds(), nullptr);
        if (element.rect.top() <= whole.top() + 1)
            return element.view.get();
        first = first ? first : element.view.get();
    }
    return first;
}

const View* screenStart(const std::vector<ReadableElement>& elements, const View* named)
{
    if (const View* title = named ? titleWithin(elements, *named) : nullptr)
        return title;
    const auto first = std::ranges::find_if(
        elements, [](const ReadableElement& element) { return !outlastsScreens(*element.view); });
    return first == elements.end() ? nullptr : first->view.get();
}

} // namespace vzt::ui
