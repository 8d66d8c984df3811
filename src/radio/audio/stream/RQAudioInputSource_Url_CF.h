#pragma once

#include "platform/foundation/Queue.h"
#include "platform/http/Connection.h"
#include "radio/audio/stream/RQAudioInputSource.h"

#include <mutex>

namespace vzt::radio {

/// Fetches one audio file. It waits for a network when there is none, and resumes a broken transfer until the deadline
/// in the URL's "e" parameter. After either, it delivers on the main thread.
class RQAudioInputSource_Url_CF : public RQAudioInputSource {
public:
    RQAudioInputSource_Url_CF(const Url& url, Delegate delegate);
    ~RQAudioInputSource_Url_CF() override;

    void launchSource() override;
    /// Closes only the present request: a relaunch or a wait for the network goes on.
    void cancel() override;
    /// Also true while a relaunch is pending.
    bool isFinished() const override { return m_finished; }
    quint32 bytesExpected() const override { return m_totalBytesExpected; }
    quint32 bytesLoaded() const override { return m_totalBytesDownloaded; }
    bool equalToInputSource(const RQAudioInputSource& other) const override;

    /// In seconds since 1970; 0 when the URL carries none.
    double retryLimit() const { return m_retryLimit; }
    QString description() const;

protected:
    void setUp() override;

private:
    void openReadStream();
    http::Request nextRequest();
    bool isCurrent(int requestNumber) const { return requestNumber == m_requestNumber; }
    void didReceiveResponse(const http::Response& response);
    void didReceiveData(QByteArrayView data);
    void takePiece(QByteArrayView piece);
    bool handlesDebugEvent();
    void didReachEnd();
    void didFail(const Error& error);
    void streamDidFail();
    void retryOrFail(int code);
    void fail(int code);
    bool attemptRetryOnFailure();
    void performRelaunch();
    void onNetworkConnectionTypeChanged();

    const Url m_url;
    const double m_retryLimit;
    const QString m_userAgent;
    Subscription m_networkWatch;

    /// Guards the stream and the wait for a network. Never held while the delegate is called.
    std::mutex m_mutex;
    std::shared_ptr<http::Connection> m_stream;
    std::shared_ptr<RunLoop> m_streamLoop;
    bool m_pendingNetwork = false;

    /// Grows with every `cancel`, so that what was scheduled for an earlier request is ignored.
    std::atomic<int> m_requestNumber = 0;
    std::atomic<bool> m_finished = false;
    std::atomic<quint32> m_totalBytesExpected = 0;
    std::atomic<quint32> m_totalBytesDownloaded = 0;

    // These belong to the thread that carries the request.
    quint32 m_thisByteStart = 0;
    quint32 m_thisBytesExpected = 0;
    quint32 m_thisBytesDownloaded = 0;
    /// What a server that ignores the range sends a second time.
    quint32 m_bytesToSkip = 0;
    bool m_hasResponse = false;
    int m_contiguousRetries = 0;
};

} // namespace vzt::radio
