#pragma once

#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/media/Types.h"
#include "platform/media/engine/Pipeline.h"

#include <QTimer>

namespace vzt::media {

/// One playing of one address, as the main thread sees it: what every player is built on. Commands may come at any
/// moment. The callbacks only ever run from the main loop, and destroying the playback silences it.
class Playback : public Object, public Pipeline::Listener {
public:
    struct Callbacks {
        /// Any of the values below, other than the position, may have changed.
        std::function<void()> changed;
        /// The rate has dropped to 0 at the end, or at the start when going backwards.
        std::function<void()> ended;
        std::function<void(const QImage&)> frame;
    };

    /// Fails when nothing at all has arrived within `startTimeout`, or nothing more for `kStallTimeout` since.
    explicit Playback(const Url& url, Seconds startTimeout = kStallTimeout);
    /// Plays a file that lies in memory.
    explicit Playback(const QByteArray& contents);
    ~Playback() override;

    /// The new callbacks are brought up to date soon after.
    void setCallbacks(Callbacks callbacks);

    void setRate(float rate);
    float rate() const { return m_rate; }
    void seek(Seconds time);
    Seconds position() const;
    Fader& fader() { return m_pipeline->fader(); }

    bool isReady() const { return m_hasPrerolled && !m_error; }
    const std::optional<Error>& error() const { return m_error; }
    bool isSeeking() const { return m_seek != Seek::None; }
    bool isAtEnd() const { return m_isAtEnd; }
    bool isStalled() const { return m_isStalled; }
    bool isLikelyToKeepUp() const { return isReady() && !m_isStalled && isBufferFull(); }
    std::optional<Seconds> duration() const { return m_survey.duration; }
    /// Some formats tell their duration only a little after they are ready to play.
    bool awaitsDuration() const;
    /// A stream with no end, in which seeks are ignored.
    bool isLive() const;
    const QList<TimeRange>& loadedRanges() const { return m_survey.loadedRanges; }
    const QImage& frame() const { return m_frame; }

protected:
    void setUp() override;

private:
    enum class Seek { None, Waiting, Requested, Running };

    /// Where and when a rate other than 0 and 1 took over.
    struct Scan {
        Seconds position;
        Seconds uptime;
    };

    void pipelineDidPreroll(const Pipeline::Survey& survey) override;
    void pipelineDidSurvey(const Pipeline::Survey& survey) override;
    void pipelineDidBuffer(int percent) override;
    void pipelineDidReceiveData() override;
    void pipelineWillSeek() override;
    void pipelineDidRefuseSeek() override;
    void pipelineDidShowFrame(const QImage& frame) override;
    void pipelineDidEnd() override;
    void pipelineDidFail(const Error& error) override;

    bool isBufferFull() const { return m_bufferPercent >= 100 || m_survey.isFullyLoaded; }
    Seconds clamped(Seconds time) const;
    void moveTo(Seconds time);
    void finishSeek();
    void startScan(Seconds from);
    void stepScan();
    void adopt(const Pipeline::Survey& survey);
    void watchBuffer();
    void end();
    /// Brings the pipeline and the timers in line with the state.
    void steer();
    void steerAndReport();

    const QString m_uri;
    std::optional<Error> m_refusal;
    const Seconds m_startTimeout = kStallTimeout;
    std::shared_ptr<Pipeline> m_pipeline;
    Callbacks m_callbacks;

    float m_rate = 0;
    bool m_hasPrerolled = false;
    bool m_hasReceivedData = false;
    bool m_isPipelinePlaying = false;
    bool m_isAtEnd = false;
    std::optional<Error> m_error;
    Pipeline::Survey m_survey;
    int m_surveysWithoutDuration = 0;
    QImage m_frame;

    /// The last known position, or the target while seeking.
    mutable Seconds m_position{};
    Seek m_seek = Seek::None;
    bool m_hasNewerTarget = false;
    std::optional<Scan> m_scan;
    Timer m_scanStep;

    int m_bufferPercent = 100;
    bool m_isStalled = false;
    /// Runs in real time, like the pipeline that it watches.
    QTimer m_bufferWatch;
    Timer m_patience;
};

} // namespace vzt::media
