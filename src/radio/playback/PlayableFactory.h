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

    /// Without a seed, the station is the one built on the listener's favourite songs.
    PlayableFactoryRequest(std::shared_ptr<RQPlayable> seed, Completion completion);

    const std::shared_ptr<RQPlayable>& seed() const { return m_seed; }
    /// False, after calling the completion with null, when the seed cannot be made into a station.
    bool send();

private:
    bool sendForStation(const std::shared_ptr<RQStation>& station);
    void makeCustomTalkStation(const std::shared_ptr<RQStation>& stub);
    bool isAnswerToMe(const Notification& outcome) const;
    void finish(std::shared_ptr<RQStation> station);

    std::shared_ptr<RQPlayable> m_seed;
    Completion m_completion;
    /// The key and value that the answer carries back. The favourite songs' answer carries none, so any answer is
    /// theirs.
    QString m_seedKey, m_seedId;
    bool m_isForFavoriteSongs = false;
};

/// Turns what the listener picked into something that plays: a station stays one, a custom talk station's stub
/// becomes the listener's own station of that kind, and a track, an artist, an album, a playlist or the favourite songs
/// become a station that the service builds on them.
namespace PlayableFactory {

/// Whether `station` must go through the factory before it plays: a custom talk station's stub.
bool needsMaking(const RQStation& station);
/// Keeps the request alive until it completes.
void stationForPlayable(const std::shared_ptr<RQPlayable>& playable, PlayableFactoryRequest::Completion completion);
void stationForFavoriteSongs(PlayableFactoryRequest::Completion completion);

} // namespace PlayableFactory

} // namespace vzt::radio
