#pragma once

#include "platform/foundation/Timer.h"
#include "platform/media/packets/AudioFileStream.h"
#include "radio/audio/session/PersistentAudioSession.h"
#include "radio/audio/stream/AudioBufferPool.h"
#include "radio/audio/stream/RQAudioInputSource.h"
#include "radio/audio/stream/RQAudioPlayerBasicDelegate.h"
#include "radio/audio/stream/RQAudioPlayerBasicErrorInfo.h"

namespace vzt::radio {

class RQAudioInputDataHandler;

/// Posted on the main thread for every change of state, with the player as object.
inline constexpr QLatin1String kRQAudioPlayerBasicStatusChangedNotification(
    "RQAudioPlayerBasicStatusChangedNotification");

/// Plays one stream, once, from a URL, a file or memory. Commands come from the main thread; times are in seconds.
///
/// A producer thread runs the input source and spools what it delivers. The playback thread parses the spool into the
/// pool's buffers and hands them to the audio queue, whose own thread gives them back. The playback thread keeps the
/// player alive, so an owner stops it before letting go.
class RQAudioPlayerBasic : public Object, public RQAudioInputSourceDelegate, public PersistentAudioSessionDelegate {
public:
    enum class State {
        Idle = 0,
        Starting,
        WaitingForData,
        WaitingForQueue,
        Playing,
        Buffering,
        Stopping,
        Stopped,
        Paused,
    };

    /// `duration` is the nominal length as the track's record has it, and counts in whole seconds.
    static std::shared_ptr<RQAudioPlayerBasic> withURL(
        const Url& url, const QString& duration, media::AudioFileType fileType);
    static std::shared_ptr<RQAudioPlayerBasic> withFile(
        const QFile& file, const QString& duration, media::AudioFileType fileType);
    static std::shared_ptr<RQAudioPlayerBasic> withData(
        const QByteArray& data, const QString& duration, media::AudioFileType fileType);

    /// For the three makers above.
    RQAudioPlayerBasic(const QString& duration, media::AudioFileType fileType);
    ~RQAudioPlayerBasic() override;

    void setDelegate(std::weak_ptr<RQAudioPlayerBasicDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Fetches and spools, but parses and plays nothing until `play`.
    void startLoad();
    void start();
    void play();
    /// `hostTime` is on the scale of `clock::uptime`.
    void playAtTime(double hostTime);
    void pause();
    void stop();
    /// Stops the queue and starts it again with the buffers that it held.
    void internalRestartAtCurrentPacket();

    float volume() const;
    void setVolume(float volume);
    /// Bits per second. While 0, the stream's own is taken.
    quint32 bitRate() const;
    void setBitRate(quint32 bitRate);

    State state() const;
    AudioError errorCode() const;
    bool isIdle() const { return state() == State::Idle; }
    bool isStopped() const { return state() == State::Stopped; }
    bool isFinishing() const;
    bool isWaiting() const;
    bool isPaused() const;
    /// So a stopped player counts as playing.
    bool isPlaying() const { return !isPaused(); }
    bool isEqualToStreamer(const RQAudioPlayerBasic*) const { return true; }

    float duration() const { return m_duration; }
    double progress();
    /// The length that the stream's size and bit rate give, if that is close to the nominal one.
    double expectedDurationInSeconds() const;
    /// As of the last `progress`.
    double timeRemainingInSeconds() const;
    double projectedEndTime() const;
    quint32 bytesExpected() const { return m_inputSource->bytesExpected(); }
    quint32 bytesLoaded() const { return m_inputSource->bytesLoaded(); }
    float percentLoaded() const;

    static std::optional<QString> stringForErrorCode(AudioError code);
    /// Ends the playback and reports why. Only a player's first error counts. Safe on any thread.
    void failWithErrorCode(AudioError code);

private:
    enum class StopReason { None = 0, EndOfStream, Requested, Error, Restart };
    enum PauseReason : unsigned { Interruption = 1, User = 2 };
    using Lock = std::unique_lock<std::recursive_mutex>;
    using Report = std::function<void(RQAudioPlayerBasicDelegate&)>;

    static constexpr quint32 kUnknownBitRate = 0xffffffff;

    // Control
    void setState(State state);
    void beginStopping(State state, StopReason reason);
    void pauseInternal(PauseReason reason);
    void playInternal(PauseReason reason);
    void stopInternal();
    bool startQueue(const char* failure);
    bool succeeded(media::AudioStatus status, const char* failure, AudioError code);
    void updateStreamVolume();
    void handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType) override;
    void handleRouteChangeForReason(RouteChangeReason reason, const QString& previousRoute) override;

    // The playback thread
    void launchPlaybackThread();
    bool startInternal();
    void runPlaybackLoop(RQAudioInputDataHandler& handler);
    bool runLoopShouldExit() const;
    void endStream();
    void pauseForUnderrun();
    void shutDown();

    // The way of the data
    void audioInputSourceHandleInputData(RQAudioInputSource& source, AudioPiece piece) override;
    void audioInputSourceHandleInputDataError(RQAudioInputSource& source, const Error& error) override;
    void processRawAudioData(AudioPiece piece);
    void processEndOfData();
    void errorWithRawAudioData();
    void handlePropertyChangeForFileStream(media::AudioFileStream::Property property);
    void createQueue();
    void handleAudioPackets(QByteArrayView data, std::span<const media::PacketDescription> packets);
    bool appendPacket(QByteArrayView bytes, quint32 frames);
    void appendUndescribedBytes(QByteArrayView bytes);
    bool enqueueBuffer();
    std::optional<double> scheduledSampleTime();
    void restartIfReady(bool force);
    void handleBufferCompleteForQueue(media::AudioQueueBuffer& buffer);
    void handlePropertyChangeForQueue(bool isRunning);
    double getSampleTimeFromSeconds(double seconds) const { return seconds * m_sampleRate; }

    // Reports, which all travel through the main queue
    void report(const QString& notificationName, Report call, const QVariantMap& userInfo = {});
    void reportPauseStateChange(Lock& lock);
    void startPlayTimer();
    void stopPlayTimer();
    void tripPlayTimer();

    const media::AudioFileType m_fileType;
    const float m_duration;
    std::shared_ptr<RQAudioInputSource> m_inputSource;

    // The main thread's
    std::weak_ptr<RQAudioPlayerBasicDelegate> m_delegate;
    Timer m_playTimer;

    // The parsing thread's
    std::unique_ptr<media::AudioFileStream> m_audioFileStream;
    bool m_discontinuous = true;
    AudioBufferPool m_buffers;

    /// Guards all that follows. Nobody waits for a free buffer, or for a thread to end, while holding it.
    mutable std::recursive_mutex m_mutex;
    /// Cuts the playback thread's sleep short.
    std::condition_variable_any m_wake;
    std::shared_ptr<RQAudioInputDataHandler> m_inputDataHandler;
    std::unique_ptr<media::AudioQueue> m_audioQueue;
    State m_state = State::Idle;
    StopReason m_stopReason = StopReason::None;
    AudioError m_errorCode = AudioError::None;
    media::AudioStatus m_err = media::AudioStatus::Ok;
    unsigned m_pauseState = 0;
    bool m_loadOnly = false;
    bool m_eofEnqueued = false;
    float m_volume = 1;
    quint32 m_audioByteCount = 0;
    quint32 m_bitRate = 0;
    double m_sampleRate = 0;
    /// The progress at which the queue's clock last started over.
    double m_seekTime = 0;
    double m_lastProgress = 0;
    double m_playStartTime = 0;
    double m_delayedSeconds = 0;
};

} // namespace vzt::radio
