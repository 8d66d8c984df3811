#pragma once

namespace vzt::newsroom {

class Newsroom;

/// The ad server's address is the newsroom's with this path.
inline constexpr char kAdServerPath[] = "/ads";
inline constexpr char kNativeAdsPath[] = "/ads/native";
/// What the clients report, as "?event=NAME&ad=ADVERTISER".
inline constexpr char kAdEventsPath[] = "/ads/event";

/// Banners, pre-rolls and native ads with their advertisers' pages, and the pages that the share sheet posts to.
void openAdsDesk(Newsroom& newsroom);

} // namespace vzt::newsroom
