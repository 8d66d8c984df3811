#pragma once

#include <QString>

namespace vzt::radio {

/// Posted on the default centre and on the main thread, with the `RQAudioPlayer` as object and under `kAudioPlayerKey`.
inline constexpr QLatin1String kRQAudioPlayerFinishedPlayingNotification("kRQAudioPlayerFinishedPlayingNotification");
inline constexpr QLatin1String kRQAudioPlayerProgressNotification("kRQAudioPlayerProgressNotification");
inline constexpr QLatin1String kRQAudioPlayerDownloadedNotification("kRQAudioPlayerDownloadedNotification");
inline constexpr QLatin1String kRQAudioPlayerBufferUnderrun("kRQAudioPlayerBufferUnderrun");
inline constexpr QLatin1String kRQAudioPlayerPauseStateChangeNotification("kRQAudioPlayerPauseStateChangeNotification");
/// Also carries the two error keys.
inline constexpr QLatin1String kRQAudioPlayerStreamDataErrorNotification("kRQAudioPlayerStreamDataErrorNotification");

/// A `std::shared_ptr<RQAudioPlayer>`.
inline constexpr QLatin1String kAudioPlayerKey("audioPlayer");
/// An int.
inline constexpr QLatin1String kAudioErrorCodeKey("errorCode");
/// One of the identifiers below.
inline constexpr QLatin1String kAudioErrorIdKey("errorId");

inline constexpr QLatin1String kRQAudioPlayerError_Network_CouldNotConnect(
    "kRQAudioPlayerError_Network_CouldNotConnect");
inline constexpr QLatin1String kRQAudioPlayerError_Network_FileNotFound("kRQAudioPlayerError_Network_FileNotFound");
inline constexpr QLatin1String kRQAudioPlayerError_Unknown("kRQAudioPlayerError_Unknown");

} // namespace vzt::radio
