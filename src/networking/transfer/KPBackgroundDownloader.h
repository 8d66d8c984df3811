#pragma once

#include "networking/request/KPNetworkRequest.h"
#include "platform/foundation/Queue.h"

#include <QHash>

namespace vzt {

/// Downloads into files, outside the transfer queue and whatever the application's state. Each download belongs to the
/// channel that was current when it began. Safe on any thread.
class KPBackgroundDownloader : public Object {
public:
    void download(const std::shared_ptr<KPNetworkRequest>& request);
    /// Makes the channel current, and calls `handler` on the delegate queue once all of its downloads have reported.
    void handleEventsForChannel(const QString& identifier, Task handler);

private:
    struct Channel {
        int downloads = 0;
        Task eventsFinishedHandler;
    };

    void startDownload(const std::shared_ptr<KPNetworkRequest>& request);
    void reportIfIdle(const QString& identifier);

    /// Owns the members below it.
    SerialQueue m_delegateQueue{QStringLiteral("com.tarnwick.kpnetworkmanager_urlsession_downloadqueue")};
    QString m_currentChannel = QStringLiteral("5C067677-4EAB-45E6-8D31-3DC1FACF42BC");
    QHash<QString, Channel> m_channels;
};

} // namespace vzt
