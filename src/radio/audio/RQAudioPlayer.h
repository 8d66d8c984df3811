#pragma once

#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/audio/players/RQAudioURLPlayer.h"

#include <QVariantMap>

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
/// zero or false. Times are in seconds. On the main thread.
class RQAudioPlayer : public Object, public RQAudioPlayerHLSDelegate {
public:
    ~RQAudioPlayer() override;

    std::shared_ptr<RQAudioPlayerDelegate> audioDelegate() const { return m_audioDelegate.lock(); }
    void setAudioDelegate(std::weak_ptr<RQAudioPlayerDelegate> delegate) { m_audioDelegate = std::move(delegate); }

    /// Replaces the live-stream player. Nothing sounds until `play`.
    void loadHLSURL(const Url& url);
    bool hasHLSURLLoaded() const { return bool(m_playerHLS); }
    const std::shared_ptr<RQAudioURLPlayer>& playerHLS() const { return m_playerHLS; }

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
    void audioPlayerHLSPostNotification(RQAudioURLPlayer& player, const QString& name) override;
    void audioPlayerHLSProgress(RQAudioURLPlayer& player, float seconds) override;
    void audioPlayerHLSFinishedPlaying(RQAudioURLPlayer& player) override;

    std::shared_ptr<RQAudioURLPlayer> m_playerHLS;
    std::weak_ptr<RQAudioPlayerDelegate> m_audioDelegate;
    float m_volume = 1;
};

} // namespace vzt::radio
