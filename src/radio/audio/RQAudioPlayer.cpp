#include "radio/audio/RQAudioPlayer.h"

#include "platform/foundation/Queue.h"

#include <algorithm>

namespace vzt::radio {

RQAudioPlayer::~RQAudioPlayer()
{
    if (m_playerHLS)
        m_playerHLS->stop();
}

void RQAudioPlayer::loadHLSURL(const Url& url)
{
    m_playerHLS = make<RQAudioURLPlayer>(url);
    m_playerHLS->setDelegate(shared(this));
}

bool RQAudioPlayer::play()
{
    if (m_playerHLS)
        m_playerHLS->play();
    return bool(m_playerHLS);
}

bool RQAudioPlayer::pause()
{
    if (m_playerHLS)
        m_playerHLS->pause();
    return bool(m_playerHLS);
}

void RQAudioPlayer::stop()
{
    if (m_playerHLS)
        m_playerHLS->stop();
}

void RQAudioPlayer::setVolume(float volume)
{
    m_volume = volume;
    if (m_playerHLS)
        m_playerHLS->setVolume(volume);
}

double RQAudioPlayer::timeElapsed() const
{
    return m_playerHLS ? m_playerHLS->progress() : 0;
}

double RQAudioPlayer::duration() const
{
    return m_playerHLS ? m_playerHLS->duration() : 0;
}

double RQAudioPlayer::timeRemainingInSeconds() const
{
    return 0;
}

double RQAudioPlayer::projectedEndTime() const
{
    return 0;
}

quint32 RQAudioPlayer::bytesExpected() const
{
    return 0;
}

quint32 RQAudioPlayer::bytesLoaded() const
{
    return 0;
}

float RQAudioPlayer::percentElapsed() const
{
    return duration() > 0 ? float(std::min(timeElapsed() / duration(), 1.0)) : 0;
}

float RQAudioPlayer::percentLoaded() const
{
    const quint32 expected = bytesExpected();
    return expected > 0 ? float(bytesLoaded()) / float(expected) : 0;
}

bool RQAudioPlayer::isPlaying() const
{
    return m_playerHLS && m_playerHLS->isPlaying();
}

bool RQAudioPlayer::isPaused() const
{
    return m_playerHLS && m_playerHLS->isPaused();
}

bool RQAudioPlayer::isStopped() const
{
    return false;
}

bool RQAudioPlayer::isStalled() const
{
    return m_playerHLS && m_playerHLS->isStalled();
}

void RQAudioPlayer::postNotification(const QString& name, QVariantMap userInfo)
{
    userInfo[kAudioPlayerKey] = QVariant::fromValue(shared(this));
    notifications().post(name, shared(this), std::move(userInfo));
}

void RQAudioPlayer::postNotificationOnMain(const QString& name, const QVariantMap& userInfo)
{
    if (!name.isEmpty())
        mainQueue().post([self = shared(this), name, userInfo] { self->postNotification(name, userInfo); });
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
