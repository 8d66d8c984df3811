#pragma once

#include "content/access/VZTDataProviderResponse.h"
#include "content/model/VZTSectionResponse.h"

#include <functional>

namespace vzt {

class KPNetworkResponse;
struct KPHTTPOperationConfiguration;

/// The messages that an earlier push service kept for the reader.
struct VZTMigratedInbox : Object {
    VZTItemList items;
};

/// The one way to content: it fetches, parses on a worker, and answers at a later turn of the main loop.
///
/// Call it on the main thread. With an empty completion the answer only lands in the response cache.
class VZTDataProvider : public Object {
public:
    using Completion = std::function<void(const VZTDataProviderResponse&)>;
    using Configuration = KPHTTPOperationConfiguration;

    static VZTDataProvider& defaultProvider();

    /// The data object is a `VZTSectionResponse`. The local form prefers a stored answer to a transfer.
    void remoteSectionAtURL(const QString& url, Completion completion);
    void localSectionAtURL(const QString& url, Completion completion);
    void lowPriorityRemoteSectionAtURL(const QString& url, Completion completion);
    void sectionAtURL(const QString& url, const Configuration& configuration, bool remote, Completion completion);

    /// A `VZTItemModel` for an article, a video or an embedded page; otherwise, as for a gallery, a `VZTChannel`.
    void remoteItemWithID(const QString& itemID, Completion completion);
    void remoteItemAtExactURL(const QString& url, Completion completion);
    void remoteLinkedUrl(const QString& link, Completion completion);
    void itemWithID(const QString& itemID, const Configuration& configuration, bool remote, Completion completion);
    void itemAtExactURL(const QString& url, const Configuration& configuration, bool remote, Completion completion);
    void linkedUrl(const QString& link, const Configuration& configuration, bool remote, Completion completion);

    /// A `VZTStartupResponse`. Here alone a body that does not parse is an error.
    void remoteConfigWithCompletion(Completion completion);
    /// A `VZTRadioConfigResponse`.
    void radioStreamConfiguationAtUrl(const QString& url, Completion completion);
    /// A `VZTLiveBlog`. The response is empty when the configuration names no live blog.
    void liveBlogCompletion(Completion completion);

    /// A `VZTLocalVideoChannel`, which is empty after any failure.
    void remoteLocalNewsAtUrl(const QString& url, Completion completion);
    void newsAtURL(const QString& url, const Configuration& configuration, bool remote, Completion completion);
    /// A `VZTLocalVideoStationChannel`, which is empty after any failure.
    void remoteStationChannelAtUrl(const QString& url, Completion completion);
    void stationChannelAtURL(
        const QString& url, const Configuration& configuration, bool remote, Completion completion);

    /// A `VZTMigratedInbox`; an empty response once the service has been visited, or when its answer is unreadable.
    void migrateUAInboxItemForUser(
        const QString& pushToken, std::function<void(const VZTDataProviderResponse&, bool hasVisited)> completion);

    /// The ad section of the index screen from which an item was last opened.
    QString currentIndexAdSectionId() const { return VZTItemModel::adSectionId(); }
    void setCurrentIndexAdSectionId(const QString& sectionId) { VZTItemModel::setCurrentIndexAdSectionId(sectionId); }

    /// Everything but the data object. The response may be null.
    static VZTDataProviderResponse dataProviderResponseWithNetworkResponse(const KPNetworkResponse* response);
};

} // namespace vzt
