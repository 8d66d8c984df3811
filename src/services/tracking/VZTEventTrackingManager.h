#pragma once

#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace vzt {

class VZTEvent;

/// Counts how often the reader does what the configuration names as events, and registers the reader for an event's
/// push tag when it has happened often enough. Counts survive restarts. Main thread only.
class VZTEventTrackingManager {
public:
    using Events = std::vector<std::shared_ptr<VZTEvent>>;

    static VZTEventTrackingManager& sharedManager();

    /// Replaces the events by these and the radio's own, and loads their counts.
    void configureTrackingWithEvents(Events events);
    const Events& events() const { return m_events; }

    /// Takes the analytics dictionary of what is shown or played. The radio reports {"prop4": "radio"}.
    void trackEventWithAnalytics(const std::optional<QVariantMap>& analytics);

    void printEvents() const;

private:
    Events m_events;
};

} // namespace vzt
