#pragma once

#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/audio/files/RQAudioPlayerFormat.h"
#include "radio/audio/players/RQAudioURLPlayer.h"
#include "radio/audio/stream/RQAudioPlayerBasicDelegate.h"

#include <QVariantMap>

QT_FORWARD_DECLARE_CLASS(QFile)

namespace vzt::radio {

/// Called on the main thread.
class RQAudioPlayerDelegate {
public:
    virtual ~RQAudioPlayerDelegate() = default;

    virtual void audioPlayerFinishedPlaying() { }
    virtual void audioPlayerProgress(float /*seconds*/) { }
    virtual void audioPlayerDownloaded(float /*fraction*/) { }
    virtual void audioPlayerBuffering() { }
    virtual void audioPlayerStateChanged() { }
    /// Holds `kAudioErrorCodeKey` and `kAudioErrorIdKey`.
    virtual void audioPlayerStreamError(const QVariantMap& /*error*/) { }
};

/// A track player's audio, whichever engine plays it. Without an engine the commands do nothing and the queries answer
/// zero or false. With both, the stream player goes first. Times are in seconds. On the main thread.
class RQAudioPlayer : public Object, public RQAudioPlayerHLSDelegate, public RQAudioPlayerBasicDelegate {
public:
    ~RQAudioPlayer() override;

    std::shared_ptr<RQAudioPlayerDelegate> audioDelegate() const { return m_audioDelegate.lock(); }
    void setAudioDelegate(std::weak_ptr<RQAudioPlayerDelegate> delegate) { m_audioDelegate = std::move(delegate); }

    /// Replaces the live-stream player. Nothing sounds until `play`.
    void loadHLSURL(const Url& url);
    bool hasHLSURLLoaded() const { return bool(m_playerHLS); }
    const std::shared_ptr<RQAudioURLPlayer>& playerHLS() const { return m_playerHLS; }

    /// Each replaces the stream player, which starts fetching but sounds nothing until `play`. It is dropped once it
    /// has ended, stopped or failed. `duration` is the length as the track's record has it.
    void loadAudioURL(const Url& url, const QString& duration, const RQAudioPlayerFormat& format);
    void loadAudioFile(const QFile& file, const QString& duration, const RQAudioPlayerFormat& format);
    void loadAudioData(const QByteArray& data, const QString& duration, const RQAudioPlayerFormat& format);
    const std::shared_ptr<RQAudioPlayerBasic>& playerBasic() const { return m_playerBasic; }
    quint32 streamBitRate() const { return m_streamBitRate; }

    /// Starts when `clock::uptime` reaches `hostTime`. False without a stream player.
    bool playAtTime(double hostTime);
    bool startedWithDelay() const { return m_startedWithDelay; }
    /// Only kept for the owner.
    bool extraBuffering() const { return m_extraBuffering; }
    void setExtraBuffering(bool extra) { m_extraBuffering = extra; }

    /// Both answer whether there was an engine to tell.
    bool play();
    bool pause();
    void stop();
    float volume() const { return m_volume; }
    void setVolume(float volume);

    double timeElapsed() const;
    double duration() const;
    double timeRemainingInSeconds() const;
    /// On the scale of `clock::uptime`.
    double projectedEndTime() const;
    quint32 bytesExpected() const;
    quint32 bytesLoaded() const;
    /// Fractions from 0 to 1.
    float percentElapsed() const;
    float percentLoaded() const;
    bool isPlaying() const;
    bool isPaused() const;
    bool isStopped() const;
    bool isStalled() const;

    void postNotification(const QString& name, QVariantMap userInfo = {});
    /// Posts at a later turn of the main loop; nothing for an empty name.
    void postNotificationOnMain(const QString& name, const QVariantMap& userInfo = {});

private:
    void detachStreamPlayer();
    void attachStreamPlayer(std::shared_ptr<RQAudioPlayerBasic> player, quint32 bitRate);
    template <class Command>
    bool tellEngine(Command command);

    void finishedPlayingAudioPlayer(RQAudioPlayerBasic& player) override;
    void audioPlayerBasicStateChanged(RQAudioPlayerBasic& player) override;
    void audioPlayerBasicPostNotification(
        RQAudioPlayerBasic& player, const QString& name, const QVariantMap& userInfo) override;
    void audioPlayerBasicError(RQAudioPlayerBasic& player, const QVariantMap& errorDict) override;
    void audioPlayerBasicExperiencingBufferUnderrun(RQAudioPlayerBasic& player) override;
    void audioPlayerBasicProgress(RQAudioPlayerBasic& player, float seconds) override;
    void audioPlayerBasicLoad(RQAudioPlayerBasic& player, float fraction) override;
    void audioPlayerBasicFinishedPlaying(RQAudioPlayerBasic& player) override;

    void audioPlayerHLSPostNotification(RQAudioURLPlayer& player, const QString& name) override;
    void audioPlayerHLSProgress(RQAudioURLPlayer& player, float seconds) override;
    void audioPlayerHLSFinishedPlaying(RQAudioURLPlayer& player) override;

    std::shared_ptr<RQAudioPlayerBasic> m_playerBasic;
    std::shared_ptr<RQAudioURLPlayer> m_playerHLS;
    std::weak_ptr<RQAudioPlayerDelegate> m_audioDelegate;
    float m_volume = 1;
    quint32 m_streamBitRate = 0;
    bool m_startedWithDelay = false;
    bool m_extraBuffering = false;
};

} // namespace vzt::radio
