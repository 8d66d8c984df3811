#pragma once

#include "tools/newsroom/news/News.h"

#include <QString>

#include <vector>

/// What the radio service has to play.
namespace vzt::newsroom::radio {

/// Beside `news::kRadioStationId`, which plays the four bulletins and then an ad of the service's own.
inline constexpr char kLiveStationId[] = "48100901";
/// A bulletin, a slot for the audio-ad server, and another bulletin.
inline constexpr char kEveningStationId[] = "48100902";
/// The four bulletins, on demand.
inline constexpr char kAlbumId[] = "7100";
inline constexpr char kAlbumName[] = "News on the hour";
inline constexpr char kArtistId[] = "310";
inline constexpr char kArtistName[] = "VZT News Radio";
/// Every account has one playlist, "playlists/<account>/<kPlaylistNumber>", of the four bulletins.
inline constexpr char kPlaylistNumber[] = "1";
inline constexpr char kPlaylistName[] = "Morning bulletins";

struct Track {
    enum class Kind { Bulletin, Live, Ad, AdSlot };

    Kind kind;
    QString id;
    QString title;
    /// Without an extension, except for a live stream.
    QString mediaPath;
    int seconds = 0;
    /// One of the news desk's pictures.
    QString picture;
};

struct Station {
    QString id;
    QString name;
    QString description;
    QString picture;
    /// Played in this order, over and over.
    std::vector<Track> tracks;
};

const std::vector<Track>& bulletins();
const std::vector<Station>& stations();
/// By id, or by the sid of any account's copy. Null when there is none.
const Station* findStation(const QString& idOrSid);
QString sidOf(const Station& station, const QString& account);

/// The elements that describe them. Media is addressed under `site`, in the format asked for.
QString stationXml(const Station& station, const QString& account);
QString trackXml(const Track& track, const QString& site, const QString& format);

} // namespace vzt::newsroom::radio
