/*
 * Attaches a playback to the item and steers its rate, position and volume. The playback lives in
 * the item, from `setUp` until the player's destructor, so both read the same one. Its changes
 * come back through `playbackDidChange`, which updates the item first and then answers waiting
 * prerolls.
 */
#include "platform/media/Player.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/engine/Playback.h"
#include "platform/ui/core/View.h"

#include <algorithm>

namespace vzt::media {

Player::Player(std::shared_ptr<PlayerItem> item)
    : m_item(std::move(item))
{
}

Player::~Player()
{
    // The item may live on, but not its sound.
    m_item->m_playback.reset();
}

void Player::setUp()
{
    // Takes over what the asset has already opened, if its loading has finished. Ramps set on the
    // item before now are applied here.
    m_item->m_playback = m_item->asset()->takePlayback();
    playback().fader().setRamps(m_item->volumeRamps());
    playback().setCallbacks({
        .changed = guarded(this, [this] { playbackDidChange(); }),
        .ended = guarded(this, [this] { playbackDidEnd(); }),
        .frame = guarded(this,
            [this](const QImage& frame) {
                if (m_view)
                    m_view->setLiveContents(frame);
            }),
    });
}

std::shared_ptr<ui::View> Player::view()
{
    if (!m_view) {
        m_view = make<ui::View>();
        m_view->setContentMode(ui::ContentMode::ScaleAspectFit);
        m_view->setLiveContents(playback().frame());
    }
    return m_view;
}

void Player::setRate(float rate)
{
    applyRate(rate);
}

void Player::applyRate(float rate)
{
    // Any direct change of rate cancels a scheduled start, so a `pause` before the host time is
    // not undone by the timer.
    m_scheduledStart.stop();
    playback().setRate(rate);
    m_rate = playback().rate();
}

void Player::setRate(float rate, std::optional<Seconds> time, Seconds hostTime)
{
    applyRate(0);
    if (time)
        seekToTime(*time);
    // `rate()` reports the coming rate at once, though the playback stands at 0 until the timer
    // fires. With an uptime of 100 s, a `hostTime` of 102.5 s waits 2.5 s, and one of 98 s waits
    // 0.
    m_rate = rate;
    m_scheduledStart.start(std::max(hostTime - clock::uptime(), Seconds()), [this, rate] { applyRate(rate); });
}

void Player::prerollAtRate(float, std::function<void(bool)> completion)
{
    // An item is always kept prerolled, so there is only the waiting to do.
    if (!completion)
        return;
    m_prerolls.push_back(std::move(completion));
    // A playback that is ready already may have no further change to report, so one check is
    // posted for it.
    mainQueue().post(guarded(this, [this] { playbackDidChange(); }));
}

void Player::seekToTime(Seconds time)
{
    playback().seek(time);
}

void Player::setVolume(float volume)
{
    m_volume = std::clamp(volume, 0.f, 1.f);
    playback().fader().setVolume(m_volume);
}

void Player::playbackDidChange()
{
    const bool hasFailed = playback().error().has_value();
    if (hasFailed)
        applyRate(0);
    m_item->publishValues();
    if (hasFailed || (playback().isReady() && !playback().isSeeking())) {
        // The list is emptied first, so a completion may ask for another preroll without
        // disturbing this loop.
        for (const auto& completion : std::exchange(m_prerolls, {}))
            completion(!hasFailed);
    }
}

void Player::playbackDidEnd()
{
    m_rate = 0;
    notifications().post(kPlayerItemDidPlayToEndTimeNotification, m_item);
}

} // namespace vzt::media
