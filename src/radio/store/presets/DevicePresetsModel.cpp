/*
 * Keeps presets for stations, known by `sid`, and for playlists, known by `uri`, and stores them
 * in one archive file with the cached track counts. Setting a single preset removes any with the
 * same identifier and appends the new one, so the most recently set comes last. Replacing a whole
 * list through its setter posts a delayed notification, while setting or removing single presets
 * posts none. Reading and writing must agree on the keys, both at the root of the file and inside
 * each archived object.
 */
#include "radio/store/presets/DevicePresetsModel.h"

#include "platform/foundation/Timer.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/text/Lmtime.h"
#include "radio/store/files/RQStorage.h"

namespace vzt::radio {
namespace {

constexpr Seconds kNotificationDelay = 100ms;

// The identifier is captured by copy, so the predicate does not depend on the caller's string.
// Case is ignored, so "AB1" matches "ab1", but an unset field matches nothing, not even an empty
// identifier.
template <class Preset>
auto identifiedBy(OptionalText Preset::*field, const QString& identifier)
{
    return [=](const std::shared_ptr<Preset>& preset) {
        const OptionalText& own = (*preset).*field;
        return own && own->compare(identifier, Qt::CaseInsensitive) == 0;
    };
}

template <class Preset>
std::shared_ptr<Preset> find(const ListOf<Preset>& presets, OptionalText Preset::*field, const QString& identifier)
{
    const auto found = std::ranges::find_if(presets, identifiedBy(field, identifier));
    return found == presets.end() ? nullptr : *found;
}

// Two names lead to `DevicePresetStation`, so archived objects under either one are read as
// stations.
ArchiveClasses presetClasses()
{
    return ArchiveClasses()
        .add<DevicePresetList>("DevicePresetList")
        .add<CachedStationTracksList>("CachedStationTracksList")
        .add<DevicePresetPlaylist>("DevicePresetPlaylist")
        .add<DevicePresetStation>("DevicePresetStation")
        .add<DevicePresetStation>("DevicePreset");
}

// Gives a new, empty object where `unarchived` yields none, so callers need no null check.
template <class T>
std::shared_ptr<T> unarchivedOrNew(const QVariant& value)
{
    const auto object = unarchived<T>(value);
    return object ? object : make<T>();
}

} // namespace

// The new list shares the preset objects with `other`, which must not be null; only the lists
// themselves are separate. Going through the setters also drops earlier entries with a repeated
// identifier.
DevicePresetList::DevicePresetList(const DevicePresetList* other)
    : loaded(other->loaded)
{
    for (const auto& station : other->stationList())
        setPresetStation(station);
    for (const auto& playlist : other->playlistList())
        setPresetPlaylist(playlist);
}

void DevicePresetList::setUp()
{
    doNotificationSoon(kDevicePresetsNotifyStationListChanged);
    doNotificationSoon(kDevicePresetsNotifyPlaylistListChanged);
}

void DevicePresetList::doNotificationSoon(const QString& name)
{
    // The closure holds the list, which therefore lives at least until the notification is posted.
    // Calls are not merged here: two changes in quick succession ask for two notifications.
    after(kNotificationDelay, [list = shared(this), name] { Notifications::postNotification(name, list); });
}

void DevicePresetList::setStationList(const ListOf<DevicePresetStation>& stations)
{
    // Compares addresses, not contents: handing the list its own vector does nothing, while an
    // equal copy is assigned and announced.
    if (&stations == &m_stationList)
        return;
    m_stationList = stations;
    doNotificationSoon(kDevicePresetsNotifyStationListChanged);
}

void DevicePresetList::setPlaylistList(const ListOf<DevicePresetPlaylist>& playlists)
{
    if (&playlists == &m_playlistList)
        return;
    m_playlistList = playlists;
    doNotificationSoon(kDevicePresetsNotifyPlaylistListChanged);
}

// A replaced preset does not keep its place: with the sids a, b, c, setting b again gives a, c, b.
// The preset must not be null, as its `sid` is read first.
void DevicePresetList::setPresetStation(std::shared_ptr<DevicePresetStation> preset)
{
    removePresetStationForSid(orEmpty(preset->sid));
    m_stationList.push_back(std::move(preset));
}

// Takes the name first, whereas the preset's constructor takes the `sid` first. The preset is
// stamped with the current time.
void DevicePresetList::setPresetStation(const QString& name, const QString& sid)
{
    setPresetStation(make<DevicePresetStation>(sid, name, lmtimeFromDate(clock::now())));
}

std::shared_ptr<DevicePresetStation> DevicePresetList::presetStationForSid(const QString& sid) const
{
    return find(m_stationList, &DevicePresetStation::sid, sid);
}

void DevicePresetList::removePresetStationForSid(const QString& sid)
{
    std::erase_if(m_stationList, identifiedBy(&DevicePresetStation::sid, sid));
}

// Works as for stations, with the `uri` as the identifier.
void DevicePresetList::setPresetPlaylist(std::shared_ptr<DevicePresetPlaylist> preset)
{
    removePresetPlaylistForUri(orEmpty(preset->uri));
    m_playlistList.push_back(std::move(preset));
}

void DevicePresetList::setPresetPlaylist(const QString& name, const QString& uri)
{
    setPresetPlaylist(make<DevicePresetPlaylist>(uri, name, lmtimeFromDate(clock::now())));
}

std::shared_ptr<DevicePresetPlaylist> DevicePresetList::presetPlaylistForUri(const QString& uri) const
{
    return find(m_playlistList, &DevicePresetPlaylist::uri, uri);
}

void DevicePresetList::removePresetPlaylistForUri(const QString& uri)
{
    std::erase_if(m_playlistList, identifiedBy(&DevicePresetPlaylist::uri, uri));
}

// `loaded` is not archived, so it has to be set by other means after decoding.
void DevicePresetList::encodeWithCoder(Coder& coder) const
{
    coder.encode("stationlist", m_stationList);
    coder.encode("playlistlist", m_playlistList);
}

// Fills the lists directly, so entries with a repeated identifier are kept and no notification is
// posted.
void DevicePresetList::decodeWithCoder(const Coder& coder)
{
    m_stationList = coder.objects<DevicePresetStation>("stationlist");
    m_playlistList = coder.objects<DevicePresetPlaylist>("playlistlist");
}

void CachedStationTracksList::encodeWithCoder(Coder& coder) const
{
    coder.encode("stationlist", m_stationList);
}

void CachedStationTracksList::decodeWithCoder(const Coder& coder)
{
    // Under this key there is a map, unlike the list of objects that `DevicePresetList` keeps
    // under the same name.
    m_stationList = coder.value("stationlist").toMap();
}

// Replaces both objects instead of refilling them, so anyone still holding the earlier ones keeps
// the old contents.
void DevicePresetsModel::readFromStorage()
{
    const auto root = archive::readFile(RQStorage::sharedStorage().getDevicePresetsFilename(), presetClasses()).toMap();
    cachedTrackCounts = unarchivedOrNew<CachedStationTracksList>(root.value("cachedtrackcounts"));
    presets = unarchivedOrNew<DevicePresetList>(root.value("presets"));
}

void DevicePresetsModel::writeToStorage() const
{
    const RQStorage& storage = RQStorage::sharedStorage();
    archive::writeFile(storage.getDevicePresetsFilename(),
        QVariantMap{{"cachedtrackcounts", archived(cachedTrackCounts)}, {"presets", archived(presets)}});
    storage.backupCachedRadioDirectory();
}

// Puts new, empty objects in place along with deleting the file, so both members can be used
// straight afterwards.
void DevicePresetsModel::deleteFromStorage()
{
    RQStorage::deletePath(RQStorage::sharedStorage().getDevicePresetsFilename());
    presets = make<DevicePresetList>();
    cachedTrackCounts = make<CachedStationTracksList>();
}

} // namespace vzt::radio
