#pragma once

#include "clients/images/ImageFileCache.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"
#include "platform/http/Message.h"

#include <QCache>
#include <QHash>

#include <deque>
#include <map>

namespace vzt {

namespace http {
class Connection;
} // namespace http

/// Gets the bytes of pictures, from the disk or else from the network, once for all who ask for one address at the same
/// time. Main thread only.
///
/// A download gives up only when its server has been silent for `kTimeout`, however long it takes while bytes arrive: a
/// connection that drops while someone waits for the picture is made again, after a pause that grows with each try, so
/// that a link which keeps dropping is not asked more than every `kLongestRetryPause`.
/// What arrived of a download that was cut off, given up on or no longer wanted is kept, and the next download of that
/// address asks only for the rest, when the server said that it sends ranges and can tell that the picture has not
/// changed meanwhile.
class ImageDownloader : public Object {
public:
    static constexpr int kMaximumDownloads = 6;
    /// A prefetch starts only while fewer downloads than this run, which leaves room for what is on the screen.
    static constexpr int kMaximumPrefetches = 2;
    static constexpr Seconds kTimeout = 15s;
    static constexpr Seconds kFirstRetryPause = 500ms;
    static constexpr Seconds kLongestRetryPause = 4s;
    static constexpr qint64 kMaximumSize = 32 << 20;
    /// For the beginnings of pictures that are still to be finished.
    static constexpr qint64 kPartialBudget = 8 << 20;

    /// The bytes are empty after a failure.
    using Completion = std::function<void(const QByteArray&)>;

    ImageDownloader(const QString& directory, qint64 diskBudget);

    /// A download that nobody waits for any more is dropped, unless it is a prefetch too.
    Subscription fetch(const Url& url, Completion completion);
    void prefetch(const Url& url);
    /// For bytes that turned out to be no picture.
    void forget(const Url& url);

private:
    /// The beginning of a picture, and what tells the server which picture it was.
    struct Partial {
        QByteArray bytes;
        QString validator;
    };

    struct Job {
        Url url;
        std::map<quint64, Completion> waiters;
        bool isPrefetch = false;
        std::shared_ptr<http::Connection> connection;
        /// What the running download goes on from.
        std::optional<Partial> earlier;
        http::Response head;
        QByteArray body;
        /// When the last bytes of the picture came, on the platform clock; the first download's start counts. A head
        /// alone is no progress: a server may answer and drop each time.
        std::optional<Seconds> heardAt;
        Seconds retryPause = kFirstRetryPause;
        Timer retry;
    };
    using JobPointer = std::shared_ptr<Job>;

    JobPointer jobFor(const Url& url);
    bool isCurrent(const JobPointer& job) const { return job && m_jobs.value(job->url) == job; }
    void didReadDisk(const JobPointer& job, const std::optional<QByteArray>& data);
    void startDownloads();
    void startDownload(const JobPointer& job);
    void didReceiveData(const JobPointer& job, const QByteArray& bytes);
    void didDownload(const JobPointer& job, const std::optional<Error>& error);
    /// Keeps what arrived, if the rest can be asked for later.
    void keepPartial(const Job& job);
    bool retries(const JobPointer& job, const Error& error);
    void finish(const JobPointer& job, const QByteArray& data);
    void withdraw(const JobPointer& job, quint64 waiter);
    /// Ends the running download, if any, and frees its place.
    void stopDownload(Job& job);
    void retire(const JobPointer& job);

    /// Used only on `m_diskQueue`.
    std::shared_ptr<ImageFileCache> m_disk;
    SerialQueue m_diskQueue;
    QHash<Url, JobPointer> m_jobs;
    QCache<QString, Partial> m_partials{kPartialBudget};
    std::deque<JobPointer> m_queued;
    int m_downloadCount = 0;
    quint64 m_lastWaiter = 0;
};

} // namespace vzt
