#pragma once

#include "clients/images/ImageFileCache.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Queue.h"

#include <QHash>

#include <deque>
#include <map>

namespace vzt {

namespace http {
class Connection;
struct Result;
} // namespace http

/// Gets the bytes of pictures, from the disk or else from the network, once for all who ask for one address at the same
/// time. Main thread only.
class ImageDownloader : public Object {
public:
    static constexpr int kMaximumDownloads = 6;
    /// A prefetch starts only while fewer downloads than this run, which leaves room for what is on the screen.
    static constexpr int kMaximumPrefetches = 2;

    /// The bytes are empty after a failure.
    using Completion = std::function<void(const QByteArray&)>;

    ImageDownloader(const QString& directory, qint64 diskBudget);

    /// A download that nobody waits for any more is dropped, unless it is a prefetch too.
    Subscription fetch(const Url& url, Completion completion);
    void prefetch(const Url& url);
    /// For bytes that turned out to be no picture.
    void forget(const Url& url);

private:
    struct Job {
        Url url;
        std::map<quint64, Completion> waiters;
        bool isPrefetch = false;
        std::shared_ptr<http::Connection> connection;
    };
    using JobPointer = std::shared_ptr<Job>;

    JobPointer jobFor(const Url& url);
    bool isCurrent(const JobPointer& job) const { return job && m_jobs.value(job->url) == job; }
    void didReadDisk(const JobPointer& job, const std::optional<QByteArray>& data);
    void startDownloads();
    void didDownload(const JobPointer& job, const http::Result& result);
    void finish(const JobPointer& job, const QByteArray& data);
    void withdraw(const JobPointer& job, quint64 waiter);
    void retire(const JobPointer& job);

    /// Used only on `m_diskQueue`.
    std::shared_ptr<ImageFileCache> m_disk;
    SerialQueue m_diskQueue;
    QHash<Url, JobPointer> m_jobs;
    std::deque<JobPointer> m_queued;
    int m_downloadCount = 0;
    quint64 m_lastWaiter = 0;
};

} // namespace vzt
