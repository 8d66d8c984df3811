/*
 * Wraps one hit, whose kind is named by a text, in a result that owns the matching catalogue item.
 * The constructor picks a factory by that text, and the source of the hit decides the item's load
 * source and, for artists and songs, its default licences. Later calls either go to the wrapped
 * item or depend on `searchType` agreeing with the item's real kind. Dictionaries and archives
 * store the type beside the item, so a result can be rebuilt from either.
 */
#include "radio/catalogue/items/SearchResult.h"

#include "platform/foundation/Numbers.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {
namespace {

using Source = SearchResult::Source;

/// What the service recommends can be played, unless it says otherwise.
Attributes withLicenceDefaults(Attributes dict, Source source)
{
    // Only missing keys are filled in, so a recommendation with "olicensed" of "0" keeps it and
    // gains just "basicRadio".
    for (const char* key : {"olicensed", "basicRadio"}) {
        if (source == Source::Recommendations && !dict.contains(key))
            dict.set(key, "1");
    }
    return dict;
}

std::shared_ptr<RQArtist> artistFrom(const Attributes& dict, Source source)
{
    using enum RQArtist::LoadSource;
    auto artist = RQArtist::artistFromSearchDict(withLicenceDefaults(dict, source));
    // The number of the source is the index, so the entries must stay in the order of `Source`:
    // SEO is 1 and picks the second. A new source needs an entry here and in `albumFrom`.
    artist->loadSource = std::array{Search, SEO, Recommendation}[int(source)];
    return artist;
}

std::shared_ptr<RQAlbum> albumFrom(const Attributes& dict, Source source)
{
    using enum RQAlbum::LoadSource;
    auto album = RQAlbum::albumFromSearchDict(dict);
    album->loadSource = std::array{List, SEO, Recommendation}[int(source)];
    return album;
}

/// The service names a station by its id, and a stored result by its sid.
std::shared_ptr<RQStation> stationFrom(const Attributes& dict)
{
    // The id wins when both keys are present, and the sid is read only without one.
    const auto id = dict.find("id");
    auto station = id ? RQStation::stationFromId(id) : RQStation::stationFromSid(dict.find("sid"));
    if (station)
        readPresent(dict, {{"name", station->stationName}, {"stationName", station->stationName}});
    return station;
}

// Kinds without a search type give nothing. That includes a search result itself, which is how
// decoding keeps results from nesting.
std::optional<SearchResult::Type> searchTypeOf(const RQPlayable& item)
{
    switch (item.kind()) {
    case CatalogueItem::Kind::Artist: return SearchResult::Type::Artist;
    case CatalogueItem::Kind::Album: return SearchResult::Type::Album;
    case CatalogueItem::Kind::Track: return SearchResult::Type::Song;
    case CatalogueItem::Kind::Station: return SearchResult::Type::Station;
    default: return std::nullopt;
    }
}

} // namespace

SearchResult::SearchResult(const OptionalText& type, const Attributes& dict, Source source)
    : searchTypeString(type)
    , score(dict.find("score"))
    , popularity(dict.find("popularity"))
    , pinned(boolValue(dict.value("pinned")))
    , match(boolValue(dict.value("match")))
{
    // Artist is the default of `searchType`, so this branch need not set it. An unknown text
    // leaves that default too, with a null `baseObject`, so `isArtistResult()` alone does not
    // prove that there is an artist.
    if (type == u"artist") {
        baseObject = artistFrom(dict, source);
    } else if (type == u"album") {
        searchType = Type::Album;
        baseObject = albumFrom(dict, source);
    } else if (type == u"song") {
        searchType = Type::Song;
        baseObject = RQTrack::trackFromSearchSongDict(withLicenceDefaults(dict, source));
    } else if (type == u"station") {
        searchType = Type::Station;
        baseObject = stationFrom(dict);
    }
}

std::shared_ptr<SearchResult> SearchResult::resultFromDictionary(const QVariantMap& dictionary)
{
    // The source stays at its default, Search, so no licences are filled in for a stored result.
    const Attributes dict = attributesOf(dictionary);
    return make<SearchResult>(dict.find("searchType"), dict);
}

QVariantMap SearchResult::asSearchDictionary() const
{
    QVariantMap dictionary = dictionaryOf({{"searchType", searchTypeString}, {"score", score}});
    // The casts below are dereferenced without a check, so the item must exist and be of the
    // stated type. Both fields are public and can drift apart, in which case only the type text
    // and the score are returned.
    if (!baseObject || searchTypeOf(*baseObject) != searchType)
        return dictionary;

    switch (searchType) {
    case Type::Artist: dictionary.insert(getArtistObject()->asSearchDictionary()); break;
    case Type::Album: dictionary.insert(getAlbumObject()->asSearchDictionary()); break;
    case Type::Song: dictionary.insert(getSongObject()->asSearchDictionary()); break;
    case Type::Station: dictionary.insert(getStationObject()->asSearchDictionary()); break;
    }
    return dictionary;
}

std::shared_ptr<RQArtist> SearchResult::getArtistObject() const
{
    return std::dynamic_pointer_cast<RQArtist>(baseObject);
}

std::shared_ptr<RQAlbum> SearchResult::getAlbumObject() const
{
    return std::dynamic_pointer_cast<RQAlbum>(baseObject);
}

std::shared_ptr<RQTrack> SearchResult::getSongObject() const
{
    return std::dynamic_pointer_cast<RQTrack>(baseObject);
}

std::shared_ptr<RQStation> SearchResult::getStationObject() const
{
    return std::dynamic_pointer_cast<RQStation>(baseObject);
}

OptionalText SearchResult::identity() const
{
    const auto id = baseObject ? baseObject->identity() : std::nullopt;
    // The type goes in front because different kinds may share an id: 42 becomes "0:42" for an
    // artist and "2:42" for a song.
    return id ? OptionalText(QString::number(int(searchType)) + ':' + *id) : std::nullopt;
}

QString SearchResult::description() const
{
    return describe("SearchResult", this,
        {{"searchTypeString", searchTypeString}, {"score", score}, {"popularity", popularity},
            {"baseObject", baseObject ? OptionalText(baseObject->description()) : std::nullopt}});
}

OptionalText SearchResult::fullImageUrlForSize(int sizeClass) const
{
    return baseObject ? baseObject->fullImageUrlForSize(sizeClass) : std::nullopt;
}

void SearchResult::encodeWithCoder(Coder& coder) const
{
    encodeTexts(coder, {{"searchTypeString", searchTypeString}, {"score", score}, {"popularity", popularity}});
    // The number itself is stored, so renumbering `Type` would change the meaning of existing
    // archives, and of `identity()` as well.
    coder.encode("searchType", int(searchType));
    coder.encode("pinned", pinned);
    coder.encode("match", match);
    coder.encode("baseObject", baseObject);
}

void SearchResult::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder, {{"searchTypeString", searchTypeString}, {"score", score}, {"popularity", popularity}});
    // The number is not checked against the enum. One such as 9 equals no item's type, so
    // `asSearchDictionary` stops at its comparison.
    searchType = Type(coder.value("searchType").toInt());
    pinned = coder.value("pinned").toBool();
    match = coder.value("match").toBool();
    // A damaged archive could otherwise make a result wrap itself.
    if (const auto item = coder.object<RQPlayable>("baseObject"); item && searchTypeOf(*item))
        baseObject = item;
}

} // namespace vzt::radio
