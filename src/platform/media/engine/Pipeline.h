#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Queue.h"
#include "platform/media/engine/Fader.h"

#include <QImage>

#include <atomic>

namespace vzt::media {

enum class HlsFailure;

/// One GStreamer player. Its commands return at once and run in order on a worker; what it finds out reaches the
/// listener on the main thread. It lives until `close` has run.
class Pipeline : public Object {
public:
    /// What is known about the media.
    struct Survey {
        std::optional<Seconds> duration;
        QList<TimeRange> loadedRanges;
        bool isFullyLoaded = false;
        /// A file rather than a stream, so a duration is to be expected.
        bool isFinite = false;
    };

    class Listener {
    public:
        /// The first picture and sound are in place, after opening or after a seek.
        virtual void pipelineDidPreroll(const Survey& survey) = 0;
        virtual void pipelineDidSurvey(const Survey& survey) = 0;
        virtual void pipelineDidBuffer(int percent) = 0;
        /// Bytes of the media have arrived from the network, shown or not.
        virtual void pipelineDidReceiveData() = 0;
        /// Whatever is heard after this belongs to the new position.
        virtual void pipelineWillSeek() = 0;
        virtual void pipelineDidRefuseSeek() = 0;
        virtual void pipelineDidShowFrame(const QImage& frame) = 0;
        virtual void pipelineDidEnd() = 0;
        virtual void pipelineDidFail(const Error& error) = 0;

    protected:
        ~Listener() = default;
    };

    Pipeline(QString uri, std::weak_ptr<Listener> listener);
    ~Pipeline() override;

    /// Loads the media and leaves it paused at its start.
    void open();
    void setPlaying(bool playing);
    void seek(Seconds time);
    void requestSurvey();
    void close();

    Fader& fader() { return m_fader; }
    /// Only after the first preroll.
    std::optional<Seconds> position() const;
    /// The real time since a picture or sound was last put out, or since playing or a seek began.
    Seconds idleTime() const;

    /// How a stream's pictures are to be turned to stand upright, as its file says: clockwise, and mirrored from left
    /// to right after that.
    enum class Orientation {
        Upright,
        Right,
        UpsideDown,
        Left,
        Mirrored,
        MirroredRight,
        MirroredUpsideDown,
        MirroredLeft
    };

protected:
    void setUp() override;

private:
    static Pipeline& behind(gpointer callbackData);

    void run(Task task);
    void tell(std::function<void(Listener&)> news);
    void fail(const Error& error);
    void recover(const Error& error, HlsFailure failure);
    void refetchLater();
    bool hasGoneOnSinceRefetch() const;
    void refetch();
    void startAgain();
    void dismantle();
    void build();
    GstElement* makeVideoSink();
    void configure(GstElement* element);
    void handle(GstMessage* message);
    void show(GstSample* sample);
    Survey survey() const;
    void noteActivity();

    const QString m_uri;
    const std::weak_ptr<Listener> m_listener;
    Fader m_fader;
    gst::Ref<GstElement> m_player;
    std::atomic<bool> m_isClosed = false;
    std::atomic<bool> m_isFinite = false;
    std::atomic<bool> m_isSurveying = false;
    std::atomic<std::chrono::steady_clock::time_point> m_lastActivity;
    /// Only on the worker.
    bool m_isPlaying = false;
    bool m_hasPrerolled = false;
    static constexpr Seconds kFirstRefetchPause = 1s;
    static constexpr Seconds kLongestRefetchPause = 8s;
    Seconds m_refetchPause = kFirstRefetchPause;
    /// Where a failed stream goes on from: the furthest it came since the last seek.
    std::optional<gint64> m_refetchPosition;
    /// The refetch that waits for its pause or for the network, by its number; the numbers of those before are stale.
    std::optional<quint64> m_waitingRefetch;
    quint64 m_refetches = 0;
    /// Starts before the first picture in a row that the server answered and that still failed.
    int m_answeredStarts = 0;

    /// The stream has started again, so its server has answered for it before.
    std::atomic<bool> m_hasStartedAgain = false;
    /// Set on the bus's threads once a failed transfer is to be fetched again, and cleared on the worker as it is.
    std::atomic<bool> m_isRefetchPending = false;
    /// Whether the server has answered since the stream started, or started again.
    std::atomic<bool> m_hasBeenAnswered = false;
    Subscription m_reachabilityChanged;

    std::atomic<Orientation> m_orientation = Orientation::Upright;
    void followOrientation(GstEvent* event);

    /// A busy main thread gets the newest frame, not a backlog.
    std::mutex m_frameMutex;
    QImage m_waitingFrame;

    /// Not the shared pool: a silent server can hold up a command, even `close`, for as long as it likes.
    RunLoopThread m_worker{QStringLiteral("media")};
};

} // namespace vzt::media
