#pragma once

#include "radio/catalogue/core/RQPlayable.h"

namespace vzt::radio {

/// One hit of a search, a resolved link or a recommendation. As a playable it answers for the item that it wraps.
class SearchResult : public RQPlayable {
public:
    enum class Type { Artist = 0, Album = 1, Song = 2, Station = 3 };
    enum class Source { Search = 0, SEO = 1, Recommendations = 2 };

    SearchResult() = default;
    /// `type` is "artist", "album", "song" or "station". Anything else wraps nothing, as does a station without an id.
    SearchResult(const OptionalText& type, const Attributes& dict, Source source = Source::Search);
    /// The reverse of `asSearchDictionary`.
    static std::shared_ptr<SearchResult> resultFromDictionary(const QVariantMap& dictionary);
    QVariantMap asSearchDictionary() const;

    bool isArtistResult() const { return searchType == Type::Artist; }
    bool isAlbumResult() const { return searchType == Type::Album; }
    bool isSongResult() const { return searchType == Type::Song; }
    bool isStationResult() const { return searchType == Type::Station; }
    std::shared_ptr<RQArtist> getArtistObject() const;
    std::shared_ptr<RQAlbum> getAlbumObject() const;
    std::shared_ptr<RQTrack> getSongObject() const;
    std::shared_ptr<RQStation> getStationObject() const;

    Kind kind() const override { return Kind::SearchResult; }
    OptionalText identity() const override;
    QString description() const override;
    QString watchId() const override { return baseObject ? baseObject->watchId() : QString(); }
    OptionalText linkUrl() const override { return baseObject ? baseObject->linkUrl() : std::nullopt; }
    QString displayName() const override { return baseObject ? baseObject->displayName() : QString(); }
    QString typeName() const override { return baseObject ? baseObject->typeName() : QString(); }
    bool hasTone() const override { return baseObject && baseObject->hasTone(); }
    bool hasRingback() const override { return baseObject && baseObject->hasRingback(); }
    OptionalText fullImageUrlForSize(int sizeClass) const override;

    QString archiveClassName() const override { return QStringLiteral("SearchResult"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    Type searchType = Type::Artist;
    OptionalText searchTypeString, score, popularity;
    bool pinned = false;
    /// It matches the query exactly.
    bool match = false;
    std::shared_ptr<RQPlayable> baseObject;
};

} // namespace vzt::radio
