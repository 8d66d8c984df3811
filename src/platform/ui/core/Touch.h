#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"

#include <QPointF>

#include <functional>

namespace vzt::ui {

class View;

/// One finger at one moment.
struct Touch {
    enum class Phase { Began = 0, Moved = 1, Ended = 3, Cancelled = 4 };

    /// The same from the finger's landing to its lifting.
    int id = 0;
    Phase phase = Phase::Began;
    /// In window coordinates.
    QPointF location;
    QPointF previousLocation;
    QPointF startLocation;
    /// On the clock's uptime.
    Seconds timestamp{};
    /// 2 for the second of two quick touches at one place, and so on.
    int tapCount = 1;
    /// Where the finger landed.
    std::shared_ptr<View> view;

    /// A null view stands for the window.
    QPointF locationInView(const View* target) const;
    QPointF previousLocationInView(const View* target) const;
};

/// Hears every touch of the application, before views and recognisers do.
Subscription observeTouches(std::function<void(const Touch&)> observer);

/// No new touch or wheel turn is delivered while the handle lives.
Subscription ignoreInteraction();
bool isIgnoringInteraction();
/// Runs `work` at once while touches are delivered, else on the main loop once they are again, in the order asked:
/// for a tap made on the user's behalf, such as a press by keys, which must not be lost while a screen comes or goes.
void whenTakingTouches(std::function<void()> work);

/// Takes the fingers that are down away from their views and recognisers.
void cancelAllTouches();

} // namespace vzt::ui
