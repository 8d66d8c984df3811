#include "clients/images/ImageDownloader.h"

#include "platform/http/Connection.h"

#include <QRegularExpression>

namespace vzt {
namespace {

/// Where the bytes of a 206 answer begin, when they run to the picture's end: a server may send the rest a piece at a
/// time, and a piece short of the end is no whole picture.
std::optional<qint64> restStart(const http::Response& response)
{
    static const auto& pattern = *new QRegularExpression(R"(^bytes (\d+)-(\d+)/(\d+)$)");
    const auto match = pattern.match(response.headers.value("Content-Range").trimmed());
    if (!match.hasMatch() || match.captured(2).toLongLong() + 1 != match.captured(3).toLongLong())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

/// Ranges count the bytes as they are sent, which an encoding would make other than those that arrive here.
bool isSentAsItIs(const http::Response& response)
{
    const QString encoding = response.headers.value("Content-Encoding").trimmed();
    return encoding.isEmpty() || encoding.compare("identity", Qt::CaseInsensitive) == 0;
}

bool continues(const http::Response& response, const QByteArray& earlier)
{
    return response.statusCode == 206 && isSentAsItIs(response) && restStart(response) == earlier.size();
}

constexpr int kFirstServerError = 500;

/// The whole picture: a complete answer, or the rest of one that began before.
std::optional<QByteArray> wholeBody(
    const std::optional<QByteArray>& earlier, const http::Response& head, const QByteArray& body)
{
    if (!head.isSuccess())
        return std::nullopt;
    if (head.statusCode != 206)
        return body;
    if (earlier && continues(head, *earlier))
        return *earlier + body;
    return std::nullopt;
}

/// What a picture's address may say about a picture that has changed since, for "If-Range". Weak tags cannot.
QString strongValidatorOf(const http::Response& head)
{
    const QString entityTag = head.headers.value("ETag");
    return entityTag.isEmpty() || entityTag.startsWith("W/") ? head.headers.value("Last-Modified") : entityTag;
}

/// A connection that could not be made or was dropped; the server's own answers, and silence, are final.
bool isInterruption(const Error& error)
{
    return error.domain == http::kErrorDomain
        && (error.code == http::ConnectionLost || error.code == http::CannotConnectToHost);
}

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
        startDownload(job);
    }
}

void ImageDownloader::startDownload(const JobPointer& job)
{
    ++m_downloadCount;
    // Waiting for a place is not the server's silence.
    if (!job->heardAt)
        job->heardAt = clock::uptime();
    job->head = {};
    job->body.clear();
    job->earlier.reset();
    http::Request request{.url = job->url, .timeout = kTimeout, .handlesCookies = false};
    // The server sends the whole picture instead if it has changed.
    if (std::unique_ptr<Partial> earlier{m_partials.take(job->url.toString())}) {
        request.headers.set("Range", QString("bytes=%1-").arg(earlier->bytes.size()));
        request.headers.set("If-Range", earlier->validator);
        job->earlier = std::move(*earlier);
    }
    const std::weak_ptr reference = job;
    job->connection = make<http::Connection>(std::move(request),
        http::Connection::Events{
            .didReceiveResponse = guarded(this,
                [reference](const http::Response& head) {
                    if (const auto job = reference.lock())
                        job->head = head;
                }),
            .didReceiveData
            = guarded(this, [this, reference](const QByteArray& bytes) { didReceiveData(reference.lock(), bytes); }),
            .didFinish = guarded(this, [this, reference] { didDownload(reference.lock(), std::nullopt); }),
            .didFail = guarded(this, [this, reference](const Error& error) { didDownload(reference.lock(), error); }),
        });
    job->connection->start();
}

void ImageDownloader::didReceiveData(const JobPointer& job, const QByteArray& bytes)
{
    if (!isCurrent(job))
        return;
    job->heardAt = clock::uptime();
    if (job->body.append(bytes).size() > kMaximumSize) {
        stopDownload(*job);
        finish(job, {});
    }
}

void ImageDownloader::keepPartial(const Job& job)
{
    const http::Response& head = job.head;
    const auto keep = [&](Partial partial) {
        const qint64 size = partial.bytes.size();
        m_partials.insert(job.url.toString(), new Partial(std::move(partial)), size);
    };
    if (job.earlier) {
        if (continues(head, job.earlier->bytes))
            return keep({job.earlier->bytes + job.body, job.earlier->validator});
        // When no answer came, or the server is in trouble for a while, what earlier tries brought still stands.
        if (head.statusCode == 0 || head.statusCode >= kFirstServerError)
            return keep(*job.earlier);
    }
    if (job.body.isEmpty())
        return;
    // Only a picture that the server can tell from a newer one under the same address can be finished later.
    const QString validator = strongValidatorOf(head);
    const bool sendsRanges = head.headers.value("Accept-Ranges").contains("bytes", Qt::CaseInsensitive);
    if (head.statusCode == 200 && sendsRanges && isSentAsItIs(head) && !validator.isEmpty())
        keep({job.body, validator});
}

bool ImageDownloader::retries(const JobPointer& job, const Error& error)
{
    if (job->waiters.empty() || !isInterruption(error) || clock::uptime() - job->heardAt.value_or(0s) >= kTimeout)
        return false;
    stopDownload(*job);
    const Seconds pause = std::exchange(job->retryPause, std::min(2 * job->retryPause, kLongestRetryPause));
    job->retry.start(pause, guarded(this, [this, reference = std::weak_ptr(job)] {
        if (const auto job = reference.lock(); isCurrent(job)) {
            m_queued.push_front(job);
            startDownloads();
        }
    }));
    return true;
}

void ImageDownloader::didDownload(const JobPointer& job, const std::optional<Error>& error)
{
    if (!isCurrent(job))
        return;
    if (error) {
        keepPartial(*job);
        if (retries(job, *error))
            return;
        return finish(job, {});
    }
    const auto earlier = job->earlier ? std::optional(job->earlier->bytes) : std::nullopt;
    const QByteArray data = wholeBody(earlier, job->head, job->body).value_or(QByteArray());
    if (data.isEmpty())
        keepPartial(*job);
    // A sign-in page that a network puts in the picture's place must not be kept.
    if (!data.isEmpty() && !job->head.mimeType().startsWith("text/"))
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
    // What has come so far is not lost: the next showing goes on from it.
    if (job->connection)
        keepPartial(*job);
    retire(job);
}

void ImageDownloader::stopDownload(Job& job)
{
    if (const auto connection = std::exchange(job.connection, nullptr)) {
        connection->cancel();
        --m_downloadCount;
    }
}

void ImageDownloader::retire(const JobPointer& job)
{
    m_jobs.remove(job->url);
    std::erase(m_queued, job);
    job->retry.stop();
    stopDownload(*job);
    startDownloads();
}

} // namespace vzt
