#pragma once

#include "radio/catalogue/core/RQPlayable.h"
#include "radio/catalogue/images/RQItemImageURL.h"

#include <QImage>
#include <QMap>
#include <QStringList>

namespace vzt {
struct Notification;
}

namespace vzt::radio {

/// One audio rendition of a track.
class RQTrackContent : public Object {
public:
    QString description() const;

    OptionalText url;
    /// Such as "MP3_128" or "AACv1".
    OptionalText format;
    /// "PLS" when `url` leads to a playlist file, whose entries then go into `contentList`.
    OptionalText container;
    ListOf<RQTrackContent> contentList;
};

class RQTrackLyricsInfo : public Object, public Archivable {
public:
    bool isPartialLyrics() const { return lyricsType == u"partial"; }

    QString archiveClassName() const override { return QStringLiteral("RQTrackLyricsInfo"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    OptionalText lyrics, lyricsWriters, lyricsPublisher, lyricsType, lyricsCredit;
    /// The account's effective tier when the lyrics were read.
    int lyricsRequesterTier = 0;
};

/// The targeting names and values of an audio ad.
struct RQAdTargetList {
    QMap<QString, QString> targetDictionary;
};

/// A song, news item, live stream, DJ element or ad. It picks up its album's and its artist's details and pictures
/// whenever the caches announce them.
class RQTrack : public RQPlayable {
public:
    /// Each answer of the service has its own keys for a song's identifiers.
    static std::shared_ptr<RQTrack> trackFromSearchSongDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromArtistSongDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromStationSongDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromAlbumTrackDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromPlaylistSongDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromFavoriteSongDict(const Attributes& dict);
    static std::shared_ptr<RQTrack> trackFromFullSongDict(const Attributes& dict);

    void updateWithFullSongDict(const Attributes& dict);
    /// Missing keys change nothing, and track and song ids that are already known stay.
    void updateFromCommonDict(const Attributes& dict);
    QVariantMap asSearchDictionary() const;

    /// An ad from the audio-ad server has no title, and "Advertisement" for an artist.
    OptionalText title() const;
    void setTitle(OptionalText title) { m_title = std::move(title); }
    OptionalText artistName() const;
    void setArtistName(OptionalText name) { m_artistName = std::move(name); }

    /// Replacing an id drops what was known of the old artist or album.
    const OptionalText& artistId() const { return m_artistId; }
    void setArtistId(OptionalText id);
    const OptionalText& albumId() const { return m_albumId; }
    void setAlbumId(OptionalText id);

    std::shared_ptr<RQArtist> artistObject() const;
    /// The announced album, or else one made of the track's own fields. Null without an album id.
    std::shared_ptr<RQAlbum> albumInfo();
    void setAlbumInfo(std::shared_ptr<RQAlbum> album) { m_albumInfo = std::move(album); }

    bool isEmbeddedAdType() const;
    bool isAdType() const;
    bool isTritonAdType() const;
    bool isDJType() const;
    bool isNewsType() const;
    bool isStreamingType() const;

    bool isFavorite() const { return integerIn(trate) > 0; }
    bool isBanned() const { return integerIn(trate) < 0; }
    bool isArtistFavorite() const { return integerIn(arate) > 0; }
    bool isArtistBanned() const { return integerIn(arate) < 0; }

    bool isSkippable() const;
    bool canRateTrack() const;
    bool canRateArtist() const;
    bool canShowInfo() const;
    bool canShowArtistInfo() const;
    bool canShowRecents() const { return canShowInfo(); }
    bool canPurchase() const { return canShowInfo(); }
    bool canBeShared() const;

    Kind kind() const override { return Kind::Track; }
    OptionalText identity() const override { return tid; }
    QString description() const override;
    QString watchId() const override;
    OptionalText linkUrl() const override { return linkUrlForPath(trackLink); }
    QString displayName() const override { return orEmpty(title()); }
    QString typeName() const override { return QStringLiteral("Track"); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("RQTrack"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    /// The ids of this track, the song's track, the performance, the song, the audio file and the serving station.
    OptionalText tid, songTid, pid, songId, fid, sid;
    /// "radio", "ad", "intro" and so on, and beneath that "news" or "livestream".
    OptionalText type, songType;
    /// The length in seconds.
    OptionalText tlen;
    int audioGain = 0;
    OptionalText albumName, trackNumber, discNumber, year, copyright, popularity, advisory, trackLink, previewUrl;
    /// The licences for on-demand and for radio play ("1" or "0"), and the token for the former.
    OptionalText olicensed, basicRadio, odToken;
    /// The listener's ratings of artist and track: positive for a favourite, negative for a ban.
    OptionalText arate, trate, cantrackrate, canartistrate;
    /// Whether this track may be skipped ("yes" or "no"), and how many skips are left.
    OptionalText skip, skips;
    OptionalText upNext, upNextAlbumId;
    ListOf<RQTrackContent> contentList;

    QStringList impTracking;
    OptionalText clickTracking, clickAction;
    std::optional<RQAdTargetList> adTargetList;

    RQItemImageURL trackImageURL, albumImageURL;
    QImage albumArt, artistImage, upNextAlbumArt;
    /// The artist's biography.
    OptionalText artistInfo;
    std::shared_ptr<RQTrackLyricsInfo> trackLyricsInfo;
    ListOf<RQAlbum> albums;
    ListOf<SearchResult> stations;

private:
    using Receiver = void (RQTrack::*)(const Notification&);

    Subscription listen(const QString& name, const QString& identifier, Receiver receiver);
    void newAlbumArt(const Notification& notification);
    void newAlbumInfo(const Notification& notification);
    void newArtistImage(const Notification& notification);
    void newArtistInfo(const Notification& notification);
    bool isRateableType() const;

    OptionalText m_title, m_artistName, m_artistId, m_albumId;
    std::shared_ptr<RQAlbum> m_albumInfo;
    Subscription m_albumArtReady, m_albumInfoReady, m_artistImageReady, m_artistInfoReady;
};

/// Whether one of `tracks` has this track id.
bool containsTrackId(const ListOf<RQTrack>& tracks, const OptionalText& tid);

} // namespace vzt::radio
