#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>

/// The playlists of HTTP live streaming, read as far as a player that joins the segments into one stream needs.
namespace vzt::media::hls {

struct Segment {
    qint64 sequence = 0;
    QUrl url;
    /// The header that the segment's decoder needs first, when the segments are fragments of one file.
    QUrl map;
};

struct Playlist {
    /// A list of versions of the stream rather than of segments.
    bool isMaster() const { return !variants.isEmpty(); }

    QList<QUrl> variants;
    QList<Segment> segments;
    /// How often a list that goes on may change, at most.
    double targetDuration = 0;
    /// No segment will be added.
    bool hasEnded = false;
    /// Its segments need a key, which this player cannot fetch.
    bool isEncrypted = false;
    /// Its segments are parts of files, which this player cannot fetch on their own.
    bool hasByteRanges = false;
    /// It lists an address that is not on the web, which was left out.
    bool hasOtherAddresses = false;
};

/// Whether the answer at `url` of this type, beginning with these bytes, is a playlist.
bool isPlaylist(const QUrl& url, const QByteArray& contentType, const QByteArray& start);

/// Null when the text is not a playlist. Addresses are resolved against `base`, and only web ones are kept.
std::optional<Playlist> parse(const QByteArray& text, const QUrl& base);

/// Where a player that joins the stream begins: at the start of a list that has ended, else a few segments before
/// the newest, as live streams are meant to be joined.
qsizetype startIndex(const Playlist& playlist);

} // namespace vzt::media::hls
