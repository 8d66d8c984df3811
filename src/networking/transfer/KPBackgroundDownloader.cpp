#include "networking/transfer/KPBackgroundDownloader.h"

#include "networking/operations/KPNetworkingManager.h"
#include "networking/transfer/QHTTPOperation.h"
#include "platform/foundation/Files.h"

#include <QFile>
#include <QUuid>

namespace vzt {
namespace {

/// Saves the body of any answer, whatever its status.
class DownloadTask : public QHTTPOperation {
public:
    explicit DownloadTask(http::Request request)
        : QHTTPOperation(std::move(request))
    {
        responseOutputStream = std::make_shared<QFile>(m_path);
        // The file is worked on several threads, one after the other, and so belongs to none.
        responseOutputStream->moveToThread(nullptr);
    }

    bool statusCodeAcceptable() const override { return true; }

    /// Also removes the file.
    std::shared_ptr<KPNetworkResponse> takeResponse()
    {
        auto response = make<KPNetworkResponse>();
        response->setHead(lastResponse());
        response->error = error();
        if (!error())
            response->data = files::read(m_path).value_or(QByteArray());
        files::remove(m_path);
        return response;
    }

private:
    const QString m_path = files::temporaryDirectory() + "/download-" + QUuid::createUuid().toString(QUuid::Id128);
};

void deliver(const std::shared_ptr<KPNetworkResponse>& response, const std::shared_ptr<KPNetworkCallback>& callback)
{
    if (!callback)
        return;
    if (callback->dataTransformBlock() && !response->error) {
        std::optional<Error> error;
        const QVariant result = callback->dataTransformBlock()(response->body(), *response, error);
        if (result.isValid())
            response->data = result;
        response->error = error;
    }
    mainQueue().post([callback, response] {
        if (const auto completion = callback->completionBlock())
            completion(response);
    });
}

} // namespace

void KPBackgroundDownloader::download(const std::shared_ptr<KPNetworkRequest>& request)
{
    m_delegateQueue.post([self = shared(this), request] { self->startDownload(request); });
}

void KPBackgroundDownloader::handleEventsForChannel(const QString& identifier, Task handler)
{
    m_delegateQueue.post([self = shared(this), identifier, handler = std::move(handler)] {
        self->m_currentChannel = identifier;
        self->m_channels[identifier].eventsFinishedHandler = handler;
        self->reportIfIdle(identifier);
    });
}

void KPBackgroundDownloader::startDownload(const std::shared_ptr<KPNetworkRequest>& request)
{
    ++m_channels[m_currentChannel].downloads;
    const auto task = make<DownloadTask>(request->urlRequest);
    const Task didComplete = [self = shared(this), task, callback = request->callback, channel = m_currentChannel] {
        deliver(task->takeResponse(), callback);
        --self->m_channels[channel].downloads;
        self->reportIfIdle(channel);
    };
    task->whenFinished([this, didComplete] { m_delegateQueue.post(didComplete); });
    KPNetworkingManager::sharedManager().addNetworkManagementOperation(task, nullptr);
}

void KPBackgroundDownloader::reportIfIdle(const QString& identifier)
{
    if (m_channels.value(identifier).downloads > 0)
        return;
    if (const Task handler = m_channels.take(identifier).eventsFinishedHandler)
        handler();
}

} // namespace vzt
