#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt {
struct Notification;
}

namespace vzt::radio {

/// One request for a station made of a seed: it asks the service to build it and recognises the answer by the seed's
/// id in it. The completion runs once, with the station or null.
class PlayableFactoryRequest : public Object {
public:
    using Completion = std::function<void(std::shared_ptr<RQStation>)>;

    PlayableFactoryRequest(std::shared_ptr<RQPlayable> seed, Completion completion);

    const std::shared_ptr<RQPlayable>& seed() const { return m_seed; }
    /// False, after calling the completion with null, when the seed cannot be made into a station.
    bool send();

private:
    bool isAnswerToMe(const Notification& outcome) const;
    void finish(std::shared_ptr<RQStation> station);

    std::shared_ptr<RQPlayable> m_seed;
    Completion m_completion;
    /// The key and value that the answer carries back.
    QString m_seedKey, m_seedId;
};

/// Turns what the listener picked into something that plays: a station stays one, and a track, an artist, an album
/// or a playlist becomes a station that the service builds on it.
namespace PlayableFactory {

/// Keeps the request alive until it completes.
void stationForPlayable(const std::shared_ptr<RQPlayable>& playable, PlayableFactoryRequest::Completion completion);

} // namespace PlayableFactory

} // namespace vzt::radio
