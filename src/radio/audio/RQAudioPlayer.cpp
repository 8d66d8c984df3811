/*
 * Puts two engines behind one set of commands and queries: a stream player for tracks and a player
 * for live streams. Each command or query looks for the stream player first and turns to the live
 * one only when there is none, so dropping the stream player hands control back to a live player
 * still held. Reports from the engines come back through the delegate overrides, which pass them
 * to the audio delegate at once or post them as notifications on a later turn of the main loop.
 * The chosen volume is kept here, so each new stream player starts with it.
 */
#include "radio/audio/RQAudioPlayer.h"

#include "platform/foundation/Queue.h"
#include "radio/audio/stream/RQAudioPlayerBasic.h"

#include <algorithm>

namespace vzt::radio {

// Stops both engines explicitly, because `playerBasic` and `playerHLS` hand out shared pointers
// and another holder could keep an engine alive beyond this object.
RQAudioPlayer::~RQAudioPlayer()
{
    detachStreamPlayer();
    if (m_playerHLS)
        m_playerHLS->stop();
}

void RQAudioPlayer::loadHLSURL(const Url& url)
{
    m_playerHLS = make<RQAudioURLPlayer>(url);
    m_playerHLS->setDelegate(shared(this));
}

void RQAudioPlayer::loadAudioURL(const Url& url, const QString& duration, const RQAudioPlayerFormat& format)
{
    attachStreamPlayer(RQAudioPlayerBasic::withURL(url, duration, format.fileType), format.bitRate);
}

void RQAudioPlayer::loadAudioFile(const QFile& file, const QString& duration, const RQAudioPlayerFormat& format)
{
    attachStreamPlayer(RQAudioPlayerBasic::withFile(file, duration, format.fileType), format.bitRate);
}

void RQAudioPlayer::loadAudioData(const QByteArray& data, const QString& duration, const RQAudioPlayerFormat& format)
{
    attachStreamPlayer(RQAudioPlayerBasic::withData(data, duration, format.fileType), format.bitRate);
}

void RQAudioPlayer::detachStreamPlayer()
{
    // The member is emptied before `stop`, so a finish reported from within it no longer matches
    // the current player and `finishedPlayingAudioPlayer` ignores it. The delegate is cleared only
    // afterwards, so other reports made during `stop` still get through.
    if (const auto player = std::exchange(m_playerBasic, nullptr)) {
        player->stop();
        player->setDelegate({});
    }
}

// The old player is detached before the new one takes its place, so two stream players are never
// attached together. `startLoad` has to stay last: by then the bit rate, delegate and volume are
// set, and the first reports of the load find their receiver.
void RQAudioPlayer::attachStreamPlayer(std::shared_ptr<RQAudioPlayerBasic> player, quint32 bitRate)
{
    detachStreamPlayer();
    m_playerBasic = std::move(player);
    m_streamBitRate = bitRate;
    m_playerBasic->setBitRate(bitRate);
    m_playerBasic->setDelegate(shared(this));
    m_playerBasic->setVolume(m_volume);
    m_playerBasic->startLoad();
}

/// Holds the engine meanwhile, since its reports may lead to another load.
template <class Command>
bool RQAudioPlayer::tellEngine(Command command)
{
    // The local pointer is a second owner: if a report replaces or drops the member during the
    // command, the engine still lives until the command returns.
    if (const auto player = m_playerBasic)
        command(*player);
    else if (const auto livePlayer = m_playerHLS)
        command(*livePlayer);
    else
        return false;
    return true;
}

bool RQAudioPlayer::play()
{
    return tellEngine([](auto& engine) { engine.play(); });
}

bool RQAudioPlayer::playAtTime(double hostTime)
{
    // Holds the player through the call as `tellEngine` does. A live player is not asked, so with
    // only that one the answer is false and the delay flag stays as it was.
    const auto player = m_playerBasic;
    if (player) {
        m_startedWithDelay = true;
        player->playAtTime(hostTime);
    }
    return bool(player);
}

bool RQAudioPlayer::pause()
{
    return tellEngine([](auto& engine) { engine.pause(); });
}

void RQAudioPlayer::stop()
{
    tellEngine([](auto& engine) { engine.stop(); });
}

void RQAudioPlayer::setVolume(float volume)
{
    // Stored even when there is no engine, for `attachStreamPlayer` to apply later.
    m_volume = volume;
    tellEngine([volume](auto& engine) { engine.setVolume(volume); });
}

double RQAudioPlayer::timeElapsed() const
{
    if (m_playerBasic)
        return m_playerBasic->progress();
    return m_playerHLS ? m_playerHLS->progress() : 0;
}

double RQAudioPlayer::duration() const
{
    if (m_playerBasic)
        return m_playerBasic->duration();
    return m_playerHLS ? m_playerHLS->duration() : 0;
}

double RQAudioPlayer::timeRemainingInSeconds() const
{
    // A live stream has no known end here, so without a stream player this is 0, as are the
    // projected end and the byte counts below.
    return m_playerBasic ? m_playerBasic->timeRemainingInSeconds() : 0;
}

double RQAudioPlayer::projectedEndTime() const
{
    return m_playerBasic ? m_playerBasic->projectedEndTime() : 0;
}

quint32 RQAudioPlayer::bytesExpected() const
{
    return m_playerBasic ? m_playerBasic->bytesExpected() : 0;
}

quint32 RQAudioPlayer::bytesLoaded() const
{
    return m_playerBasic ? m_playerBasic->bytesLoaded() : 0;
}

float RQAudioPlayer::percentElapsed() const
{
    // Progress can run past the stated duration, so the ratio is capped: 183 s of 180 s gives 1,
    // and 45 s gives 0.25. A duration of zero gives 0 instead of a division by zero.
    return duration() > 0 ? float(std::min(timeElapsed() / duration(), 1.0)) : 0;
}

float RQAudioPlayer::percentLoaded() const
{
    const quint32 expected = bytesExpected();
    // The cast comes before the division, since dividing the integers would give 0 until the last
    // byte: 250000 of 1000000 bytes is 0.25.
    return expected > 0 ? float(bytesLoaded()) / float(expected) : 0;
}

bool RQAudioPlayer::isPlaying() const
{
    return m_playerBasic ? m_playerBasic->isPlaying() : m_playerHLS && m_playerHLS->isPlaying();
}

bool RQAudioPlayer::isPaused() const
{
    return m_playerBasic ? m_playerBasic->isPaused() : m_playerHLS && m_playerHLS->isPaused();
}

bool RQAudioPlayer::isStopped() const
{
    // Only a stream player can count as stopped; with a live player alone, or with no engine, this
    // is false.
    return m_playerBasic && m_playerBasic->isStopped();
}

bool RQAudioPlayer::isStalled() const
{
    return m_playerBasic ? m_playerBasic->isWaiting() : m_playerHLS && m_playerHLS->isStalled();
}

void RQAudioPlayer::postNotification(const QString& name, QVariantMap userInfo)
{
    // Overwrites any entry the caller put under this key.
    userInfo[kAudioPlayerKey] = QVariant::fromValue(shared(this));
    notifications().post(name, shared(this), std::move(userInfo));
}

void RQAudioPlayer::postNotificationOnMain(const QString& name, const QVariantMap& userInfo)
{
    // The closure owns the player through `self`, so it outlives its last outside owner until the
    // notification is out.
    if (!name.isEmpty())
        mainQueue().post([self = shared(this), name, userInfo] { self->postNotification(name, userInfo); });
}

void RQAudioPlayer::finishedPlayingAudioPlayer(RQAudioPlayerBasic& player)
{
    // A player that has been replaced may still report its end; it must not take its successor
    // down with it.
    if (&player != m_playerBasic.get())
        return;
    // The pointer taken out may be the last owner, so `player` must not be used after this line.
    // The delegate below already finds the stream player gone, while the notification follows on a
    // later turn.
    std::exchange(m_playerBasic, nullptr)->setDelegate({});
    postNotificationOnMain(kRQAudioPlayerPauseStateChangeNotification);
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerStateChanged();
}

void RQAudioPlayer::audioPlayerBasicPostNotification(
    RQAudioPlayerBasic&, const QString& name, const QVariantMap& userInfo)
{
    postNotificationOnMain(name, userInfo);
}

void RQAudioPlayer::audioPlayerBasicStateChanged(RQAudioPlayerBasic&)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerStateChanged();
}

void RQAudioPlayer::audioPlayerBasicError(RQAudioPlayerBasic&, const QVariantMap& errorDict)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerStreamError(errorDict);
}

void RQAudioPlayer::audioPlayerBasicExperiencingBufferUnderrun(RQAudioPlayerBasic&)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerBuffering();
}

void RQAudioPlayer::audioPlayerBasicProgress(RQAudioPlayerBasic&, float seconds)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerProgress(seconds);
}

void RQAudioPlayer::audioPlayerBasicLoad(RQAudioPlayerBasic&, float fraction)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerDownloaded(fraction);
}

// Only passes the news on; the engine is let go in `finishedPlayingAudioPlayer`.
void RQAudioPlayer::audioPlayerBasicFinishedPlaying(RQAudioPlayerBasic&)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerFinishedPlaying();
}

void RQAudioPlayer::audioPlayerHLSPostNotification(RQAudioURLPlayer&, const QString& name)
{
    postNotificationOnMain(name);
}

void RQAudioPlayer::audioPlayerHLSProgress(RQAudioURLPlayer&, float seconds)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerProgress(seconds);
}

void RQAudioPlayer::audioPlayerHLSFinishedPlaying(RQAudioURLPlayer&)
{
    if (const auto delegate = audioDelegate())
        delegate->audioPlayerFinishedPlaying();
}

} // namespace vzt::radio
