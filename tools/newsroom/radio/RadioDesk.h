#pragma once

namespace vzt::newsroom {

class Newsroom;

namespace radio {

inline constexpr char kDomain[] = "drovell.test";
inline constexpr char kStagingDomain[] = "drovell-staging.test";
inline constexpr char kImagesHost[] = "images.drovell.test";
inline constexpr char kAudioAdHost[] = "audio-ads.test";
/// Where the social network's profile pictures are asked for. Tests serve them.
inline constexpr char kSocialGraphHost[] = "graph.social.test";
/// Signs requests to this newsroom and to nothing else. 16 bytes, in hexadecimal.
inline constexpr char kClientKey[] = "6e657773726f6f6d2d726164696f2d34";
/// What an ad requests when it starts to play.
inline constexpr char kImpressionPath[] = "/ondemand/impression";

// AccountRoutes.cpp, SessionRoutes.cpp, CatalogueRoutes.cpp and SyncRoutes.cpp
void serveAccounts(Newsroom& newsroom);
void serveSessions(Newsroom& newsroom);
void serveCatalogue(Newsroom& newsroom);
void serveSync(Newsroom& newsroom);

} // namespace radio

/// The radio service: its hosts, the configuration's section "radio", and the calls that the application makes.
/// `Gate.h` tells what it refuses, and `Programme.h` what it plays.
void openRadioDesk(Newsroom& newsroom);

} // namespace vzt::newsroom
