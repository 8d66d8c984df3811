#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/core/Touch.h"

#include <map>

namespace vzt::ui {

struct WheelEvent;

/// Follows the fingers on the screen, and reports each to the observers, the recognisers and its view, in that order.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    /// Ids are not negative, and locations are in screen points.
    void press(int id, const QPointF& location);
    void move(const std::map<int, QPointF>& locations);
    void release(int id, const QPointF& location);
    void cancelAll();
    void scroll(const WheelEvent& event);
    /// Parts or closes two imaginary fingers, which lift when the calls pause.
    void pinch(const QPointF& center, qreal factor);

    /// Cancels a touch for its view, while recognisers go on seeing it.
    void takeFromView(int id);
    Subscription observe(std::function<void(const Touch&)> observer);

private:
    enum class Delivery { Never, NotYet, Ongoing, Taken };

    struct Finger {
        Touch touch;
        Delivery delivery;
    };

    void land(int id, const QPointF& location, const QPointF& aim, Delivery delivery);
    void lift(int id, Touch::Phase phase);
    bool isExcluded(const View& view) const;
    bool isAt(int id, Delivery delivery) const;
    int tapCountAt(const QPointF& location) const;
    void tellObservers(const Touch& touch);

    std::map<int, Finger> m_fingers;
    std::map<int, std::function<void(const Touch&)>> m_observers;
    int m_lastObserver = 0;
    /// The last touch that ended where it began, without its view.
    Touch m_lastTap{.tapCount = 0};
    QPointF m_pinchCenter;
    qreal m_pinchReach = 0;
    Timer m_pinchEnd;
};

} // namespace vzt::ui
