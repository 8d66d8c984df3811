#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"

#include <QByteArray>

#include <atomic>

QT_FORWARD_DECLARE_CLASS(QFile)

namespace vzt::radio {

class BackgroundReader;
class RQAudioInputSource;

inline constexpr QLatin1String kRQKAudioPlayerErrorDomain("_RQKAudioPlayerErrorDomain");
/// The code, in the domain of HTTP errors, for a file that the server does not have.
inline constexpr int kFileDoesNotExist = -1100;

/// Some bytes of a stream, which last only for the call that passes them. Absent is the mark of the end.
using AudioPiece = std::optional<QByteArrayView>;

class RQAudioInputSourceDelegate {
public:
    virtual ~RQAudioInputSourceDelegate() = default;

    virtual void audioInputSourceHandleInputData(RQAudioInputSource& source, AudioPiece piece) = 0;
    /// Nothing follows, not even the end mark.
    virtual void audioInputSourceHandleInputDataError(RQAudioInputSource& source, const Error& error) = 0;
};

/// Delivers the bytes of one audio stream in order, on the run loop of the thread that launches it. Made on the main
/// thread; `cancel` and the queries are safe on any.
class RQAudioInputSource : public Object {
public:
    using Delegate = std::weak_ptr<RQAudioInputSourceDelegate>;

    static std::shared_ptr<RQAudioInputSource> withUrl(const Url& url, Delegate delegate);
    static std::shared_ptr<RQAudioInputSource> withData(QByteArray data, Delegate delegate);
    static std::shared_ptr<RQAudioInputSource> withFile(const QFile& file, Delegate delegate);

    /// A source of no kind, whose launch only fails.
    explicit RQAudioInputSource(Delegate delegate);

    virtual void launchSource();
    virtual void cancel() { }
    virtual bool isFinished() const { return true; }
    virtual quint32 bytesExpected() const { return 0; }
    virtual quint32 bytesLoaded() const { return 0; }
    virtual bool equalToInputSource(const RQAudioInputSource&) const { return false; }

protected:
    void deliver(AudioPiece piece);
    void notifyError(const Error& error);

private:
    const Delegate m_delegate;
};

/// Delivers everything from inside `launchSource`.
class RQAudioInputSource_Data : public RQAudioInputSource {
public:
    RQAudioInputSource_Data(QByteArray data, Delegate delegate);

    void launchSource() override;
    bool isFinished() const override { return m_finished; }
    quint32 bytesExpected() const override { return m_data.size(); }
    quint32 bytesLoaded() const override { return m_data.size(); }

private:
    const QByteArray m_data;
    std::atomic<bool> m_finished = false;
};

/// Delivers the rest of an open file. It keeps itself alive until it has read to the end, silently once cancelled.
class RQAudioInputSource_File : public RQAudioInputSource {
public:
    RQAudioInputSource_File(const QFile& file, Delegate delegate);
    ~RQAudioInputSource_File() override;

    void launchSource() override;
    void cancel() override { m_isCanceled = true; }
    bool isFinished() const override { return m_finished; }
    quint32 bytesLoaded() const override { return m_readBytes; }

private:
    void readNextPiece();
    void audioFileReadReady(const std::optional<QByteArray>& piece);

    const std::shared_ptr<BackgroundReader> m_reader;
    std::atomic<quint32> m_readBytes = 0;
    std::atomic<bool> m_isCanceled = false;
    std::atomic<bool> m_finished = false;
};

} // namespace vzt::radio
