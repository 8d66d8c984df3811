#pragma once

#include "radio/catalogue/core/RQPlayable.h"

#include <QStringList>

namespace vzt::radio {

/// An artist. Every mention makes a new object, and those with the same id are equal.
class RQArtist : public RQPlayable {
public:
    /// Related artists count as `Search`.
    enum class LoadSource { Reference = 0, SEO = 1, Recommendation = 2, Search = 3, Full = 4 };

    RQArtist() = default;
    RQArtist(OptionalText id, OptionalText name);
    /// Takes over the other's identity, biography, licences and lists.
    explicit RQArtist(const RQArtist* other);

    static std::shared_ptr<RQArtist> artistFromSearchDict(const Attributes& dict);
    static std::shared_ptr<RQArtist> artistFromArtistRelatedArtistDict(const Attributes& dict);
    static std::shared_ptr<RQArtist> artistFromStationRelatedArtistDict(const Attributes& dict);

    /// Missing keys change nothing.
    void updateFromCommonDict(const Attributes& dict);
    void updateFromArtistDict(const Attributes& dict) { updateFromCommonDict(dict); }
    void updateFromSearchDict(const Attributes& dict) { updateFromCommonDict(dict); }
    /// Takes over what the other one knows.
    void updateFromArtist(const RQArtist& other);
    void updateWithArtworkDict(const Attributes& dict) { imageUrl = artworkPath(dict); }

    QVariantMap asSearchDictionary() const;
    bool hasValidId() const { return isValidId(artistId); }
    /// The service writes "0" or "-1" for no artist.
    static bool isValidId(const OptionalText& id);

    Kind kind() const override { return Kind::Artist; }
    OptionalText identity() const override { return artistId; }
    QString description() const override;
    QString watchId() const override;
    OptionalText linkUrl() const override { return linkUrlForPath(artistLink); }
    QString displayName() const override { return orEmpty(artistName); }
    QString typeName() const override { return QStringLiteral("Artist"); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("RQArtist"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    OptionalText artistId, artistName, artistBio, artistLink, popularity, advisory, releaseYear, genre;
    OptionalText olicensed, basicRadio, imageUrl;
    QStringList imageUrls;
    int numTracks = 0;
    /// Each is absent until an answer has listed it.
    std::optional<ListOf<RQTrack>> tracks;
    std::optional<ListOf<RQAlbum>> albums;
    std::optional<ListOf<RQArtist>> relatedArtists;
    std::optional<ListOf<RQStation>> stations;
    LoadSource loadSource = LoadSource::Reference;
};

/// One of the artists that make up a station.
class StationArtist : public RQArtist {
public:
    /// `Removed` is an artist that the listener has taken out, until the station is saved.
    enum class Type { Core = 0, Added = 1, Removed = 2 };

    using RQArtist::RQArtist;
    static std::shared_ptr<StationArtist> artistFromStationArtistDict(const Attributes& dict);
    static std::shared_ptr<StationArtist> artistFromArtist(const RQArtist& artist);

    QString archiveClassName() const override { return QStringLiteral("StationArtist"); }

    Type type = Type::Core;
};

} // namespace vzt::radio
