#pragma once

#include <QJsonObject>
#include <QList>

namespace vzt::newsroom {
class Newsroom;
}

/// The outside services other than the ad servers, as docs/protocols.md describes them.
namespace vzt::newsroom::services {

// These take batches of events.
inline constexpr char kEngagementPath[] = "/engagement/events";
inline constexpr char kAnalyticsPath[] = "/analytics/events";
inline constexpr char kAudiencePath[] = "/audience/events";
inline constexpr char kQualityPath[] = "/quality/events";
inline constexpr char kAppEventsPath[] = "/app-events";
inline constexpr char kIndexingPath[] = "/indexing";

inline constexpr char kQualityConfigPath[] = "/quality";
inline constexpr char kRatingsPath[] = "/cgi-bin/m";
/// Six stories, never the one that was asked about.
inline constexpr char kRecommendationsPath[] = "/recommendations";
inline constexpr char kRecommendationClickPath[] = "/recommendations/click";
inline constexpr char kGuestPath[] = "/posts/guest";
/// Answers the same post for every numeric id.
inline constexpr char kPostPath[] = "/posts/post";
inline constexpr char kPostAuthor[] = "Marrow Bay Lights";

/// The events that were sent to `path` so far, in order; of one type unless that is empty.
QList<QJsonObject> events(const Newsroom& newsroom, const QString& path, const QString& type = {});

void openDesk(Newsroom& newsroom);

} // namespace vzt::newsroom::services
