#pragma once

#include "radio/catalogue/core/RQPlayable.h"
#include "radio/catalogue/stations/Ratings.h"

#include <QDateTime>

namespace vzt {
struct Notification;
}

namespace vzt::radio {

class RQStationSlider;
class StationArtist;
class TalkStationDefinition;

/// A radio station, known by its sid, "stations/<account>/<id>". There is one shared object for each sid, which every
/// answer and archive updates in place.
class RQStation : public RQPlayable {
public:
    /// `Stub` is a station made on the device that the service does not know yet.
    enum class LoadSource { Reference = 0, Partial = 1, Full = 2, DevicePreset = 3, Stub = 5 };
    /// What the station is built on. `Core` stations are the service's own, and `Uri` means an album or a playlist.
    enum class Type { Other = 0, Core, Artist, Performance, ArtistMix, Favorites, Uri, OtherStation, Stream };

    explicit RQStation(LoadSource source = LoadSource::Reference);

    // The shared stations

    static const QHash<QString, std::shared_ptr<RQStation>>& allStations();
    /// Made on first mention. Null for a missing sid.
    static std::shared_ptr<RQStation> stationFromSid(const OptionalText& sid);
    static std::shared_ptr<RQStation> stationFromId(const OptionalText& stationId);
    /// Null when there is neither a "sid" nor an "id".
    static std::shared_ptr<RQStation> stationFromStationListDict(const Attributes& dict);
    static std::shared_ptr<RQStation> stationFromStationDefDict(const Attributes& dict);
    /// Replaces the shared station of that sid.
    static void addStationToCache(const std::shared_ptr<RQStation>& station);
    static void wipeStationCache();

    /// These three find only the account's own stations.
    static std::shared_ptr<RQStation> customStationFromTypeStr(const QString& typeStr);
    static std::shared_ptr<RQStation> stationFromArtistId(const QString& artistId);
    static std::shared_ptr<RQStation> stationFromAlbumId(const QString& albumId);
    static std::shared_ptr<RQStation> stationFromPlaylistUri(const QString& uri);
    static ListOf<RQStation> allStationsOfType(Type type);
    /// The artist's station, or else an unshared stub if the artist is licensed for radio.
    static std::shared_ptr<RQStation> singleArtistOrStubStationFromArtist(const RQArtist& artist);

    /// Sets, as saved, every station's slider of that type, if the account may choose the value.
    static void setAllSliders(const QString& sliderType, const QString& value);
    static void setAllHeadlineNews(bool on);
    static void setAllHeadlineSports(bool on);

    // Sids. The parts of a playlist's uri are found the same way.

    /// In the signed-in account.
    static QString sidFromId(const QString& stationId);
    static OptionalText sidFromIdOrSid(const OptionalText& text);
    /// From "sid", or else from "id".
    static OptionalText sidNamedBy(const Attributes& dict);
    static OptionalText accountPartForSid(const OptionalText& sid);
    static OptionalText stationPartForSid(const OptionalText& sid);
    const OptionalText& uri() const { return sid; }
    void setUri(OptionalText uri) { sid = std::move(uri); }
    OptionalText coreStationId() const;
    OptionalText nearestCoreStationId() const;

    // Loading

    /// A full definition counts as partial again after half an hour.
    LoadSource loadSource() const;
    void setLoadSource(LoadSource source);
    /// For a station met in a list: it is partial, unless its full definition is still fresh.
    void markAsListed();
    /// Missing keys change nothing.
    void updateFromCommonDict(const Attributes& dict);
    void updateFromStationListDict(const Attributes& dict);
    void updateFromStationDefDict(const Attributes& dict) { updateFromCommonDict(dict); }
    void updateWithArtworkDict(const Attributes& dict) { imageUrl = artworkPath(dict); }
    /// Sets `typeStr`, `type`, and the id of whatever the text says the station is built on.
    void updateFromTypeStr(const QString& text);

    QVariantMap asDictionary() const;
    QVariantMap asSearchDictionary() const;
    QVariantMap fullDefinitionDictionary() const;

    // What it is and allows

    /// A station built on an artist, song, album or playlist is "<name> Radio".
    OptionalText name() const;
    /// The name of the first of `genreList` that lists the station, in capitals, or "RADIO".
    QString genreString(const ListOf<StationCategory>& genreList) const;
    /// By `sequence`: negative, zero or positive.
    int compare(const RQStation& other) const;
    bool isBasedOnPlayable(const RQPlayable* playable) const;

    bool isDeleted() const { return deleted; }
    bool isForeignStation() const;
    bool isHardcodedLiveStation() const;
    bool isStreamingStation() const { return type == Type::Stream || isHardcodedLiveStation(); }
    bool usesNewsEditor() const { return editor == u"news" || hasText(newsType); }
    bool isCustomTalkStation() const { return usesNewsEditor(); }
    bool isCustomTalkStub() const { return stubStation || (type == Type::Core && usesNewsEditor()); }
    bool isTalkStation() const;
    bool isExplicitStation() const;
    bool isFavorite() const { return favoriteOrder > 0; }
    bool canEditDefinition() const { return type == Type::ArtistMix; }
    bool canFineTune() const { return type != Type::Favorites && canRateItems() && !disableFineTune; }
    bool canEdit() const { return canEditDefinition() || canFineTune(); }
    bool canDelete() const;
    bool canFavorite() const { return !isStreamingStation() && type != Type::Favorites; }
    bool canRateItems() const { return playsMusic() && !isForeignStation(); }
    bool canSeeArtists() const { return playsMusic(); }
    bool canSeeSongs() const { return playsMusic(); }
    bool canShowInCreator() const { return playsMusic(); }
    bool canAlwaysShowOnDeck() const { return !playsMusic(); }
    bool canShowBannerAds() const { return !isTalkStation(); }
    bool canShowInterstitialAds() const { return !isTalkStation(); }
    bool canShowHistory() const { return !isStreamingStation(); }
    bool canAddToRecentlyPlayed() const { return !isStreamingStation(); }
    bool canBeShared() const { return !isStreamingStation(); }
    bool canUseCoreSid() const { return type == Type::Core || type == Type::Stream || isCustomTalkStub(); }
    bool artShouldHaveEmbeddedTitle() const { return canUseCoreSid() || isCustomTalkStation(); }
    int minimumPlayTier() const { return minPlayTier; }

    // Contents

    std::shared_ptr<RQStationSlider> getSliderOfType(const QString& sliderType) const;
    /// The sliders that are more than a switch.
    ListOf<RQStationSlider> getMultiValueSliders() const;
    bool containsArtist(const OptionalText& id) const;
    bool containsTrack(const OptionalText& tid) const;
    int containsNumTracksFromAlbum(const RQAlbum& album) const;
    bool containsItem(const CatalogueItem& item) const;

    // Ratings are absent until they have been fetched. Setting them announces that they are ready, and from then on
    // they follow `kNotifyTrackRatingChanged` ("station", "track") and `kNotifyArtistRatingChanged` ("station",
    // "artist", "rating").

    const std::optional<std::vector<TrackRating>>& trackRatings() const { return m_trackRatings; }
    void setTrackRatings(std::optional<std::vector<TrackRating>> ratings);
    const std::optional<std::vector<ArtistRating>>& artistRatings() const { return m_artistRatings; }
    void setArtistRatings(std::optional<std::vector<ArtistRating>> ratings);
    bool isTrackBanned(const QString& performanceId) const;
    bool isArtistBanned(const QString& id) const;

    Kind kind() const override { return Kind::Station; }
    OptionalText identity() const override { return sid; }
    QString sortName() const override { return orEmpty(stationName); }
    QString description() const override;
    QString watchId() const override { return orEmpty(sid); }
    /// Known only while the full definition is fresh.
    OptionalText linkUrl() const override;
    QString displayName() const override { return orEmpty(name()); }
    QString typeName() const override { return QStringLiteral("Station"); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("RQStation"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;
    std::shared_ptr<Archivable> replacementAfterDecoding() override;

    OptionalText sid, stationName, stationDescription, tagline, imageUrl, stationLink;
    /// The signature of the definition.
    OptionalText sig;
    OptionalText typeStr;
    Type type = Type::Other;
    /// What the station is built on.
    OptionalText artistId, songId, perfId, albumId, playlistUri, coreStationMapping;
    OptionalText basicRadio, olicensed, editor, newsType;
    int sequence = 0;
    int topStation = 0;
    int minPlayTier = 0;
    /// Its place among the favourites, from 1.
    int favoriteOrder = 0;
    bool creatorFirstSong = false;
    bool custom = false;
    bool stubStation = false;
    bool sync = false;
    bool devicePreset = false;
    bool canCache = false;
    bool deleted = false;
    bool disableFineTune = false;
    QDateTime lastPlayedDate;

    ListOf<RQStationSlider> sliders;
    ListOf<RQArtist> relatedArtists;
    ListOf<StationArtist> addedArtists;
    ListOf<RQTrack> tracks;
    std::shared_ptr<TalkStationDefinition> talkStationDefinition;

private:
    bool playsMusic() const { return !isTalkStation() && !isStreamingStation(); }
    bool isSubjectOf(const Notification& notification) const;
    void trackRatingChanged(const Notification& notification);
    void artistRatingChanged(const Notification& notification);

    LoadSource m_loadSource = LoadSource::Reference;
    /// Seconds since 1970.
    double m_fullDefinitionLoadTime = 0;
    std::optional<std::vector<TrackRating>> m_trackRatings;
    std::optional<std::vector<ArtistRating>> m_artistRatings;
    Subscription m_trackRatingChanged, m_artistRatingChanged;
};

} // namespace vzt::radio
