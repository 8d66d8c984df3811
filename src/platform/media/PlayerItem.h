#pragma once

#include "platform/media/Asset.h"

#include <QList>

namespace vzt::media {

/// Posted with the item as object when it has played to its end, or has been rewound to its start.
inline const QString kPlayerItemDidPlayToEndTimeNotification = QStringLiteral("PlayerItemDidPlayToEndTime");

/// One playing of an asset. It starts loading when a `Player` is made on it, and its values change only from the main
/// loop, so observers that are set right after that miss nothing.
class PlayerItem : public Object {
public:
    enum class Status { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
    enum class Key { PlaybackBufferEmpty, PlaybackLikelyToKeepUp, LoadedTimeRanges, Status, Error };

    /// See `Asset` for `startTimeout`.
    explicit PlayerItem(const Url& url, Seconds startTimeout = kStallTimeout);
    explicit PlayerItem(std::shared_ptr<Asset> asset);

    const std::shared_ptr<Asset>& asset() const { return m_asset; }
    Status status() const { return m_status; }
    const std::optional<Error>& error() const { return m_error; }
    /// Nothing while unknown, and for a live stream. Known from the start when the asset has loaded it.
    std::optional<Seconds> duration() const;
    Seconds currentTime() const;
    /// What has been downloaded, in order. Empty for a stream.
    const QList<TimeRange>& loadedTimeRanges() const { return m_loadedTimeRanges; }
    /// Playback has run out of data. It goes on by itself when enough has arrived.
    bool isPlaybackBufferEmpty() const { return m_isPlaybackBufferEmpty; }
    bool isPlaybackLikelyToKeepUp() const { return m_isPlaybackLikelyToKeepUp; }

    /// Replaces the item's audio mix.
    void setVolumeRamps(QList<VolumeRamp> ramps);
    const QList<VolumeRamp>& volumeRamps() const { return m_volumeRamps; }

    /// Calls `handler` after each change of a value.
    Subscription observe(std::function<void(Key)> handler);

private:
    friend class Player;

    void publishValues();
    template <class Value>
    void publish(Key key, Value& value, Value newValue);

    std::shared_ptr<Asset> m_asset;
    std::shared_ptr<Playback> m_playback;
    Status m_status = Status::Unknown;
    std::optional<Error> m_error;
    QList<TimeRange> m_loadedTimeRanges;
    bool m_isPlaybackBufferEmpty = false;
    bool m_isPlaybackLikelyToKeepUp = false;
    QList<VolumeRamp> m_volumeRamps;
};

} // namespace vzt::media
