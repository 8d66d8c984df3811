/*
 * Fills artists from catalogue answers, merges what one object knows into another, and writes them
 * to archives and back. The factories for plain artists all end in updateFromCommonDict on a fresh
 * object, so a key added there reaches search results and related artists alike. A station's
 * artists are read through a shorter table of their own, which takes no link and no flags.
 */
#include "radio/catalogue/items/RQArtist.h"

#include "radio/catalogue/images/RQItemImageUrlConstructor.h"

namespace vzt::radio {

RQArtist::RQArtist(OptionalText id, OptionalText name)
    : artistId(std::move(id))
    , artistName(std::move(name))
{
}

// The pointer is dereferenced at once, so it must not be null. Taking a pointer also keeps this
// from being the copy constructor.
RQArtist::RQArtist(const RQArtist* other)
{
    updateFromArtist(*other);
    // updateFromArtist has just copied the link, so clearing it has to come second.
    artistLink.reset();
}

std::shared_ptr<RQArtist> RQArtist::artistFromSearchDict(const Attributes& dict)
{
    auto artist = make<RQArtist>();
    artist->updateFromCommonDict(dict);
    return artist;
}

std::shared_ptr<RQArtist> RQArtist::artistFromArtistRelatedArtistDict(const Attributes& dict)
{
    return artistFromSearchDict(dict);
}

std::shared_ptr<RQArtist> RQArtist::artistFromStationRelatedArtistDict(const Attributes& dict)
{
    return artistFromSearchDict(dict);
}

void RQArtist::updateFromCommonDict(const Attributes& dict)
{
    readPresent(dict,
        {{"id", artistId}, {"name", artistName}, {"link", artistLink}, {"popularity", popularity},
            {"advisory", advisory}, {"olicensed", olicensed}, {"basicRadio", basicRadio},
            {"releaseYear", releaseYear}});
    readFlag(dict, "vzwRbt", ringback);
    readFlag(dict, "tone", tone);
}

void RQArtist::updateFromArtist(const RQArtist& other)
{
    // The flags, pictures, genre, release year and load source are not listed here and stay as
    // they were.
    takeKnown(*this, other, &RQArtist::artistId, &RQArtist::artistName, &RQArtist::artistBio, &RQArtist::popularity,
        &RQArtist::advisory, &RQArtist::olicensed, &RQArtist::basicRadio, &RQArtist::artistLink, &RQArtist::tracks,
        &RQArtist::albums, &RQArtist::relatedArtists, &RQArtist::stations);
}

QVariantMap RQArtist::asSearchDictionary() const
{
    return dictionaryOf({{"name", artistName}, {"id", artistId}, {"advisory", advisory}, {"olicensed", olicensed},
        {"basicRadio", basicRadio}});
}

bool RQArtist::isValidId(const OptionalText& id)
{
    return hasText(id) && id != u"0" && id != u"-1";
}

QString RQArtist::description() const
{
    return describe(archiveClassName(), this, {{"artistId", artistId}, {"artistName", artistName}});
}

QString RQArtist::watchId() const
{
    return artistId ? "artist:" + *artistId : QString();
}

OptionalText RQArtist::fullImageUrlForSize(int sizeClass) const
{
    return RQItemImageUrlConstructor::constructImageUrlFromBaseOrItem(imageUrl, *this, sizeClass);
}

void RQArtist::encodeWithCoder(Coder& coder) const
{
    // The keys must match those in decodeWithCoder. Link, popularity and the lists are not
    // archived.
    encodeTexts(coder,
        {{"artistId", artistId}, {"artistName", artistName}, {"artistBio", artistBio}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
}

void RQArtist::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder,
        {{"artistId", artistId}, {"artistName", artistName}, {"artistBio", artistBio}, {"olicensed", olicensed},
            {"basicRadio", basicRadio}});
}

std::shared_ptr<StationArtist> StationArtist::artistFromStationArtistDict(const Attributes& dict)
{
    auto artist = make<StationArtist>(dict.find("id"), dict.find("name"));
    readAll(dict,
        {{"popularity", artist->popularity}, {"advisory", artist->advisory}, {"olicensed", artist->olicensed},
            {"basicRadio", artist->basicRadio}});
    // Only the exact text "1" means Core; "0" or a missing key gives Added.
    artist->type = dict.find("core") == u"1" ? Type::Core : Type::Added;
    return artist;
}

std::shared_ptr<StationArtist> StationArtist::artistFromArtist(const RQArtist& artist)
{
    // The type keeps its default, Core, until the caller sets another.
    return make<StationArtist>(&artist);
}

} // namespace vzt::radio
