#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "radio/base/bus/RQAction.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/calls/SearchCalls.h"

#include <QImage>

namespace vzt::radio {

/// Web links of the service.
namespace RQKSeo {

/// The first three parts of a path such as "stations/12/34/tracks/5"; nothing with fewer than three.
OptionalText stringByTruncatingToSid(const QString& text);

} // namespace RQKSeo

/// Turns a web link of the service into something to play, and where in it to start.
class RQAction_ResolveSeoUrl : public RQAction, public SeoResolutionAction {
public:
    static std::shared_ptr<RQAction_ResolveSeoUrl> actionWithSeoUrl(const Url& seoUrl);
    explicit RQAction_ResolveSeoUrl(Url seoUrl);

    void perform() override;
    void onSuccess(const ListOf<SearchResult>& results) override;
    void onFailure() override;

    const Url seoUrl;
    /// Nothing until resolved, and after a failure.
    std::shared_ptr<RQPlayable> resolvedObject;
    OptionalText resolvedStartId;

private:
    /// False when the link names nothing that can be looked for.
    bool resolvePath(const QStringList& parts);
    bool resolveStationLead(const QString& lead);
    bool lookUp(const QString& type, const QString& term);
    void succeed(std::shared_ptr<RQPlayable> object, OptionalText startId = std::nullopt);
};

/// Makes the listener's own news station on the service from a stub of its type. The station stays the same object,
/// with a new sid.
class RQAction_CreateCustomTalkStation : public RQAction {
public:
    static std::shared_ptr<RQAction_CreateCustomTalkStation> actionWithStation(std::shared_ptr<RQStation> station);
    explicit RQAction_CreateCustomTalkStation(std::shared_ptr<RQStation> station);
    ~RQAction_CreateCustomTalkStation() override;

    void perform() override;

    std::shared_ptr<RQStation> station;
    OptionalText originalSid;
    OptionalText prospectiveSid;
    /// The stub's picture, which the new station takes.
    QImage originalImage;

private:
    void definitionFetched(const Notification& notification);
    void definitionSaved(const Notification& notification);
};

/// Makes a news-edited station again.
class RQAction_ResetCustomTalkStation : public RQAction {
public:
    static std::shared_ptr<RQAction_ResetCustomTalkStation> actionWithStation(std::shared_ptr<RQStation> station);
    explicit RQAction_ResetCustomTalkStation(std::shared_ptr<RQStation> station);
    ~RQAction_ResetCustomTalkStation() override;

    void perform() override;

    std::shared_ptr<RQStation> station;

private:
    void doneCreating(const std::shared_ptr<RQAction>& action);
};

/// Builds a station on the service from a song, a performance, an artist, an album, a playlist or the favourite songs.
class RQAction_CreateStation : public RQAction {
public:
    static std::shared_ptr<RQAction_CreateStation> actionWithStation(
        std::shared_ptr<RQStation> station, bool fromFavoriteSongs = false);
    RQAction_CreateStation(std::shared_ptr<RQStation> station, bool fromFavoriteSongs);

    void perform() override;

    /// What to build on; then what was built.
    std::shared_ptr<RQStation> station;
    bool fromFavoriteSongs = false;

private:
    void onStationCreated(const Notification& notification);
};

/// Loads a station's whole definition.
class RQAction_FetchStation : public RQAction {
public:
    static std::shared_ptr<RQAction_FetchStation> actionWithStation(std::shared_ptr<RQStation> station);
    explicit RQAction_FetchStation(std::shared_ptr<RQStation> station);
    ~RQAction_FetchStation() override;

    void perform() override;

    std::shared_ptr<RQStation> station;

private:
    void onStationFetched(const Notification& notification);
};

/// Reads a playlist file into the track's renditions.
class RQAction_DownloadPlsFile : public RQAction {
public:
    void perform() override;

    std::shared_ptr<RQTrack> track;
    QString url;

private:
    void onPlsDownloaded(const Notification& notification);
};

} // namespace vzt::radio
