#pragma once

namespace vzt::newsroom {

class Newsroom;

namespace radio {

inline constexpr char kDomain[] = "drovell.test";
inline constexpr char kStagingDomain[] = "drovell-staging.test";
inline constexpr char kImagesHost[] = "images.drovell.test";
/// Signs requests to this newsroom and to nothing else. 16 bytes, in hexadecimal.
inline constexpr char kClientKey[] = "6e657773726f6f6d2d726164696f2d34";

} // namespace radio

/// The radio service: its hosts, and the configuration's section "radio".
void openRadioDesk(Newsroom& newsroom);

} // namespace vzt::newsroom
