#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/catalogue/items/DevicePresets.h"

namespace vzt::radio {

/// Posted by a list a tenth of a second after it was made or one of its arrays was replaced.
inline constexpr QLatin1String kDevicePresetsNotifyStationListChanged("kDevicePresetsNotifyStationListChanged");
inline constexpr QLatin1String kDevicePresetsNotifyPlaylistListChanged("kDevicePresetsNotifyPlaylistListChanged");

/// The stations and playlists kept on this device. Identifiers are compared whole, without regard to case.
class DevicePresetList : public Object, public Archivable {
public:
    DevicePresetList() = default;
    explicit DevicePresetList(const DevicePresetList* other);

    const ListOf<DevicePresetStation>& stationList() const { return m_stationList; }
    void setStationList(const ListOf<DevicePresetStation>& stations);
    const ListOf<DevicePresetPlaylist>& playlistList() const { return m_playlistList; }
    void setPlaylistList(const ListOf<DevicePresetPlaylist>& playlists);

    // Single presets change without a notification. One that is set goes to the end.
    void setPresetStation(std::shared_ptr<DevicePresetStation> preset);
    void setPresetStation(const QString& name, const QString& sid);
    std::shared_ptr<DevicePresetStation> presetStationForSid(const QString& sid) const;
    void removePresetStationForSid(const QString& sid);
    void setPresetPlaylist(std::shared_ptr<DevicePresetPlaylist> preset);
    void setPresetPlaylist(const QString& name, const QString& uri);
    std::shared_ptr<DevicePresetPlaylist> presetPlaylistForUri(const QString& uri) const;
    void removePresetPlaylistForUri(const QString& uri);

    QString archiveClassName() const override { return QStringLiteral("DevicePresetList"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    bool loaded = false;

protected:
    void setUp() override;

private:
    void doNotificationSoon(const QString& name);

    ListOf<DevicePresetStation> m_stationList;
    ListOf<DevicePresetPlaylist> m_playlistList;
};

/// How many tracks of each station are kept on this device.
class CachedStationTracksList : public Object, public Archivable {
public:
    void setCachedTrackCount(int count, const QString& station) { m_stationList.insert(station, count); }
    int cachedTrackCountForStation(const QString& station) const { return m_stationList.value(station).toInt(); }
    void clearCachedTrackCountForStation(const QString& station) { m_stationList.remove(station); }
    void clearCachedTrackCounts() { m_stationList.clear(); }

    QString archiveClassName() const override { return QStringLiteral("CachedStationTracksList"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

private:
    QVariantMap m_stationList;
};

/// The device's presets and their file. Main thread only.
class DevicePresetsModel : public Object {
public:
    static DevicePresetsModel& sharedPresets() { return sharedInstanceOf<DevicePresetsModel>(); }

    DevicePresetsModel() { readFromStorage(); }

    /// A missing or damaged file reads as empty.
    void readFromStorage();
    void writeToStorage() const;
    void deleteFromStorage();

    /// Never null.
    std::shared_ptr<DevicePresetList> presets;
    std::shared_ptr<CachedStationTracksList> cachedTrackCounts;
};

} // namespace vzt::radio
