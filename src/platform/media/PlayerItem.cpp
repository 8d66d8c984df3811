/*
 * Mirrors the state of a playback as values that can be observed. `Player` puts the playback in
 * place and calls `publishValues` on its changes, which compares each value with the stored one
 * and announces the differences. Without a playback, the time is zero and the duration comes from
 * the asset.
 */
#include "platform/media/PlayerItem.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/engine/Playback.h"

namespace vzt::media {
namespace {

const QString kValueDidChangeNotification = QStringLiteral("PlayerItemValueDidChange");
const QString kChangedKey = QStringLiteral("key");

void announce(PlayerItem* item, PlayerItem::Key key)
{
    notifications().post(kValueDidChangeNotification, shared(item), {{kChangedKey, int(key)}});
}

} // namespace

PlayerItem::PlayerItem(const Url& url, Seconds startTimeout)
    : m_asset(make<Asset>(url, startTimeout))
{
}

PlayerItem::PlayerItem(std::shared_ptr<Asset> asset)
    : m_asset(std::move(asset))
{
}

std::optional<Seconds> PlayerItem::duration() const
{
    return m_playback && m_playback->duration() ? m_playback->duration() : m_asset->duration();
}

Seconds PlayerItem::currentTime() const
{
    return m_playback ? m_playback->position() : Seconds();
}

void PlayerItem::setVolumeRamps(QList<VolumeRamp> ramps)
{
    m_volumeRamps = std::move(ramps);
    // Before a player exists the ramps are only kept; `Player::setUp` applies them.
    if (m_playback)
        m_playback->fader().setRamps(m_volumeRamps);
}

Subscription PlayerItem::observe(std::function<void(Key)> handler)
{
    // All items share one notification name, so the filter on `this` keeps other items' changes
    // from the handler.
    return notifications().observe(
        kValueDidChangeNotification, this, [handler = std::move(handler)](const Notification& notification) {
            handler(Key(notification.userInfo[kChangedKey].toInt()));
        });
}

template <class Value>
void PlayerItem::publish(Key key, Value& value, Value newValue)
{
    // Stored before it is announced, so a handler that reads the item finds the new value.
    if (std::exchange(value, newValue) != newValue)
        announce(this, key);
}

void PlayerItem::publishValues()
{
    const Playback& playback = *m_playback;
    // Only the first error is taken. It is stored before the status changes, so a handler that
    // sees Failed can read `error()`.
    if (playback.error() && !m_error) {
        m_error = playback.error();
        announce(this, Key::Error);
        publish(Key::Status, m_status, Status::Failed);
    }
    // Until the playback is ready, the buffer values keep their defaults and announce nothing.
    // ReadyToPlay then comes ahead of them.
    if (!playback.isReady())
        return;
    publish(Key::Status, m_status, Status::ReadyToPlay);
    publish(Key::LoadedTimeRanges, m_loadedTimeRanges, playback.loadedRanges());
    publish(Key::PlaybackBufferEmpty, m_isPlaybackBufferEmpty, playback.isStalled());
    publish(Key::PlaybackLikelyToKeepUp, m_isPlaybackLikelyToKeepUp, playback.isLikelyToKeepUp());
}

} // namespace vzt::media
