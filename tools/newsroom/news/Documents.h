#pragma once

#include "tools/newsroom/news/Edition.h"

/// The answers of the news desk. One that is asked for a name or an id that it does not know gives 404.
namespace vzt::newsroom::news {

// Feeds.cpp
Reply feed(const Edition& edition, const Request& request);
/// The video index by section or by show, and the videos of each.
Reply videoIndex(const Edition& edition, const Request& request);
Reply itemById(const Edition& edition, const Request& request);
Reply itemByLink(const Edition& edition, const Request& request);
Reply search(const Edition& edition, const Request& request);
Reply liveBlog(const Edition& edition, const Request& request);
/// The live blog's posts until now, newest first.
QList<std::pair<QDateTime, QString>> liveBlogPosts(const Edition& edition);
/// The item that a web address or its path leads to.
const Record* itemAtLink(const QString& link);

// VideoXml.cpp
Reply stationList(const Edition& edition, const Request& request);
Reply stationFeed(const Edition& edition, const Request& request);
Reply captions(const Edition& edition, const Request& request);

// WebSite.cpp
Reply webPage(const Edition& edition, const Request& request);
Reply embeddedPage(const Edition& edition, const Request& request);

// Pictures.cpp
Reply picture(const Request& request);
Reply badge(const Request& request);
/// The kind of badge that has a show's title beside it, in white.
inline constexpr char kNameplate[] = "nameplate";

} // namespace vzt::newsroom::news
