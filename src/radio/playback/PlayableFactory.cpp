#include "radio/playback/PlayableFactory.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/beacons/actions/ServiceActions.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"

#include <set>

namespace vzt::radio {

namespace {

std::set<std::shared_ptr<PlayableFactoryRequest>>& requestsUnderWay()
{
    static auto* const requests = new std::set<std::shared_ptr<PlayableFactoryRequest>>;
    return *requests;
}

/// A search result stands for the item it found.
std::shared_ptr<RQPlayable> unwrapped(const std::shared_ptr<RQPlayable>& playable)
{
    if (const auto result = std::dynamic_pointer_cast<SearchResult>(playable))
        if (result->baseObject)
            return result->baseObject;
    return playable;
}

} // namespace

PlayableFactoryRequest::PlayableFactoryRequest(std::shared_ptr<RQPlayable> seed, Completion completion)
    : m_seed(unwrapped(seed))
    , m_completion(std::move(completion))
    , m_isForFavoriteSongs(!m_seed)
{
}

bool PlayableFactoryRequest::send()
{
    if (const auto station = std::dynamic_pointer_cast<RQStation>(m_seed))
        return sendForStation(station);
    if (!m_isForFavoriteSongs && !RightsManagement::canPlayStation(m_seed.get())) {
        finish(nullptr);
        return false;
    }

    auto& service = StreamingService::streamingService();
    const QString name = m_seed ? m_seed->displayName() : QString();
    std::function<void()> build;
    if (m_isForFavoriteSongs) {
        build = [&service] { service.createFavoriteSongsStation(); };
    } else if (const auto track = std::dynamic_pointer_cast<RQTrack>(m_seed)) {
        m_seedKey = QStringLiteral("songId");
        m_seedId = orEmpty(track->songId);
        build = [=, &service] {
            service.createStationFromSong(
                orEmpty(track->songId), orEmpty(track->pid), orEmpty(track->artistId()), name, false);
        };
    } else if (const auto artist = std::dynamic_pointer_cast<RQArtist>(m_seed)) {
        m_seedKey = QStringLiteral("artistId");
        m_seedId = orEmpty(artist->artistId);
        build = [this, name, &service] { service.createSingleArtistStation(m_seedId, name); };
    } else if (const auto album = std::dynamic_pointer_cast<RQAlbum>(m_seed)) {
        m_seedKey = QStringLiteral("albumId");
        m_seedId = orEmpty(album->albumId);
        build = [this, name, &service] { service.createAlbumStation(m_seedId, name); };
    } else if (const auto playlist = std::dynamic_pointer_cast<RQPlaylist>(m_seed)) {
        m_seedKey = QStringLiteral("playlistUri");
        m_seedId = orEmpty(playlist->uri);
        build = [this, name, &service] { service.createPlaylistStation(m_seedId, name); };
    }
    if (!build || (m_seedId.isEmpty() && !m_isForFavoriteSongs)) {
        finish(nullptr);
        return false;
    }

    Notifications::registerForNotification(
        kNotifyCreateSearchStationSuccess, this, [this](const Notification& outcome) {
            if (isAnswerToMe(outcome))
                finish(outcome.userInfo.value("station").value<std::shared_ptr<RQStation>>());
        });
    Notifications::registerForNotification(
        kNotifyCreateSearchStationFailure, this, [this](const Notification& outcome) {
            if (isAnswerToMe(outcome))
                finish(nullptr);
        });
    build();
    return true;
}

bool PlayableFactoryRequest::sendForStation(const std::shared_ptr<RQStation>& station)
{
    if (!PlayableFactory::needsMaking(*station)) {
        finish(station);
        return true;
    }
    // Once made, the listener's own station of that kind stands for every stub of it.
    if (const auto made = RQStation::customStationFromTypeStr(orEmpty(station->typeStr))) {
        finish(made);
        return true;
    }
    makeCustomTalkStation(station);
    return true;
}

void PlayableFactoryRequest::makeCustomTalkStation(const std::shared_ptr<RQStation>& stub)
{
    // Whatever the outcome, the action's station is what plays.
    RQActionCenter::defaultCenter().performAction(RQAction_CreateCustomTalkStation::actionWithStation(stub),
        shared(this), [this](const std::shared_ptr<RQAction>& done) {
            finish(std::static_pointer_cast<RQAction_CreateCustomTalkStation>(done)->station);
        });
}

bool PlayableFactoryRequest::isAnswerToMe(const Notification& outcome) const
{
    return m_isForFavoriteSongs || outcome.userInfo.value(m_seedKey).toString() == m_seedId;
}

void PlayableFactoryRequest::finish(std::shared_ptr<RQStation> station)
{
    const auto keep = shared(this);
    Notifications::unregisterForAllNotifications(this);
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(std::move(station));
    std::erase_if(requestsUnderWay(), [this](const auto& request) { return request.get() == this; });
}

bool PlayableFactory::needsMaking(const RQStation& station)
{
    return station.isCustomTalkStub();
}

void PlayableFactory::stationForPlayable(
    const std::shared_ptr<RQPlayable>& playable, PlayableFactoryRequest::Completion completion)
{
    const auto request = make<PlayableFactoryRequest>(playable, std::move(completion));
    requestsUnderWay().insert(request);
    request->send();
}

void PlayableFactory::stationForFavoriteSongs(PlayableFactoryRequest::Completion completion)
{
    stationForPlayable(nullptr, std::move(completion));
}

} // namespace vzt::radio
