#pragma once

#include "radio/catalogue/core/RQPlayable.h"
#include "radio/catalogue/images/RQItemImageURL.h"

namespace vzt::radio {

/// An album. Every mention of it makes a new object, and those with the same id are equal.
class RQAlbum : public RQPlayable {
public:
    enum class LoadSource { Reference = 0, List = 1, SEO = 2, Recommendation = 3, Full = 4, DevicePreset = 5 };

    static std::shared_ptr<RQAlbum> albumFromSearchDict(const Attributes& dict);
    static std::shared_ptr<RQAlbum> albumFromArtistAlbumDict(const Attributes& dict);
    /// The service plays an album as the playlist "albumplaylists/<id>".
    static QString uriFromId(const QString& albumId);
    static OptionalText albumPartForUri(const QString& uri);

    /// Missing keys change nothing.
    void updateWithCommonDict(const Attributes& dict);
    void updateWithAlbumDict(const Attributes& dict) { updateWithCommonDict(dict); }
    void updateWithAlbum(const RQAlbum& other);
    /// Tracks that name no artist or no album get this one's.
    void updateInfoWithAlbumInfo();

    QString uri() const { return albumId ? uriFromId(*albumId) : QString(); }
    QVariantMap asSearchDictionary() const;
    std::shared_ptr<RQArtist> artistObject() const;
    int numTracksAmong(const ListOf<RQTrack>& others) const;

    Kind kind() const override { return Kind::Album; }
    OptionalText identity() const override { return albumId; }
    QString sortName() const override { return displayName(); }
    QString description() const override;
    QString watchId() const override { return uri(); }
    OptionalText linkUrl() const override { return linkUrlForPath(albumLink); }
    QString displayName() const override { return orEmpty(albumName); }
    QString typeName() const override { return QStringLiteral("Album"); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("RQAlbum"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    OptionalText albumId, albumName, albumType, recordingType, albumLink, artistId, artistName;
    OptionalText releaseYear, releaseMonth, releaseDay, popularity, copyright, advisory, trackCount, streamCount;
    OptionalText olicensed, basicRadio, review, reviewAuthor;
    ListOf<RQTrack> tracks;
    RQItemImageURL albumImageURL;
    LoadSource loadSource = LoadSource::Reference;
};

} // namespace vzt::radio
