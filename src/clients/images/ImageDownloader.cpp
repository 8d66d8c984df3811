#include "clients/images/ImageDownloader.h"

#include "platform/http/Connection.h"

namespace vzt {
namespace {

constexpr Seconds kTimeout = 15s;

} // namespace

ImageDownloader::ImageDownloader(const QString& directory, qint64 diskBudget)
    : m_disk(std::make_shared<ImageFileCache>(directory, diskBudget))
{
}

Subscription ImageDownloader::fetch(const Url& url, Completion completion)
{
    const JobPointer job = jobFor(url);
    const quint64 waiter = ++m_lastWaiter;
    job->waiters.emplace(waiter, std::move(completion));
    startDownloads();
    return Subscription(guarded(this, [this, job = std::weak_ptr(job), waiter] { withdraw(job.lock(), waiter); }));
}

void ImageDownloader::prefetch(const Url& url)
{
    jobFor(url)->isPrefetch = true;
}

void ImageDownloader::forget(const Url& url)
{
    m_diskQueue.post([disk = m_disk, url] { disk->remove(url); });
}

ImageDownloader::JobPointer ImageDownloader::jobFor(const Url& url)
{
    if (const JobPointer running = m_jobs.value(url))
        return running;

    const auto job = std::make_shared<Job>(Job{.url = url});
    m_jobs.insert(url, job);
    auto didRead = guarded(this,
        [this, job = std::weak_ptr(job)](const std::optional<QByteArray>& data) { didReadDisk(job.lock(), data); });
    m_diskQueue.post([disk = m_disk, url, didRead] { mainQueue().post(std::bind_front(didRead, disk->read(url))); });
    return job;
}

void ImageDownloader::didReadDisk(const JobPointer& job, const std::optional<QByteArray>& data)
{
    if (!isCurrent(job))
        return;
    if (data && !data->isEmpty())
        return finish(job, *data);
    m_queued.push_back(job);
    startDownloads();
}

void ImageDownloader::startDownloads()
{
    while (m_downloadCount < kMaximumDownloads) {
        auto next = std::ranges::find_if(m_queued, [](const JobPointer& job) { return !job->waiters.empty(); });
        if (next == m_queued.end() && m_downloadCount < kMaximumPrefetches)
            next = m_queued.begin();
        if (next == m_queued.end())
            return;

        const JobPointer job = *next;
        m_queued.erase(next);
        ++m_downloadCount;
        job->connection = http::fetch({.url = job->url, .timeout = kTimeout, .handlesCookies = false},
            guarded(this,
                [this, job = std::weak_ptr(job)](const http::Result& result) { didDownload(job.lock(), result); }));
    }
}

void ImageDownloader::didDownload(const JobPointer& job, const http::Result& result)
{
    if (!isCurrent(job))
        return;
    const QByteArray data = result.isSuccess() ? result.body : QByteArray();
    // A sign-in page that a network puts in the picture's place must not be kept.
    if (!data.isEmpty() && !result.response.mimeType().startsWith("text/"))
        m_diskQueue.post([disk = m_disk, url = job->url, data] { disk->write(url, data); });
    finish(job, data);
}

void ImageDownloader::finish(const JobPointer& job, const QByteArray& data)
{
    retire(job);
    // One waiter may withdraw another.
    while (!job->waiters.empty())
        job->waiters.extract(job->waiters.begin()).mapped()(data);
}

void ImageDownloader::withdraw(const JobPointer& job, quint64 waiter)
{
    if (!job)
        return;
    job->waiters.erase(waiter);
    if (!isCurrent(job) || !job->waiters.empty() || job->isPrefetch)
        return;
    if (job->connection)
        job->connection->cancel();
    retire(job);
}

void ImageDownloader::retire(const JobPointer& job)
{
    m_jobs.remove(job->url);
    std::erase(m_queued, job);
    if (std::exchange(job->connection, nullptr))
        --m_downloadCount;
    startDownloads();
}

} // namespace vzt
