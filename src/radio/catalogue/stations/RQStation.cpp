/*
 * Holds what is known of a station and merges further attributes into the same object as they
 * arrive. Ownership, the core station id and the checks for special stations are all derived from
 * the sid, which has the form "stations/account/station". A load source records how complete the
 * data is, and it ages: an old full definition is reported as partial, which affects links and the
 * live station check. Archives keep three texts, from which a new station is built after decoding.
 */
#include "radio/catalogue/stations/RQStation.h"

#include "platform/foundation/Clock.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/base/text/Strings.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/catalogue/stations/StationCategory.h"

namespace vzt::radio {
namespace {

constexpr Seconds kFullDefinitionLifetime = 30min;

OptionalText sidComponent(const OptionalText& sid, int index)
{
    // Two separators mean at least three parts. For "stations/7/36", index 1 gives "7" and index 2
    // gives "36", while "stations/7" gives nothing.
    constexpr int kSeparators = 2;
    return sid && sid->count('/') >= kSeparators ? OptionalText(sid->section('/', index, index)) : std::nullopt;
}

bool isOneOf(const OptionalText& sid, std::initializer_list<QStringView> stationParts)
{
    // The account part is ignored, so "stations/7/36" and "stations/9/36" both match "36". A
    // malformed sid matches nothing.
    const auto part = RQStation::stationPartForSid(sid);
    return part && std::ranges::count(stationParts, QStringView(*part));
}

OptionalText textAfter(const QString& text, QStringView prefix)
{
    // A bare prefix still counts as a match: "artist:" gives an empty text, not a null one.
    return text.startsWith(prefix) ? OptionalText(text.mid(prefix.size())) : std::nullopt;
}

void readInteger(const Attributes& dict, QAnyStringView key, int& field)
{
    if (const auto value = dict.find(key))
        field = integerIn(value);
}

bool isSeed(const OptionalText& itemId, const OptionalText& seedId)
{
    // Two missing ids compare equal, so without the test for text a station with no seed would
    // seem to be based on an item with no id.
    return hasText(itemId) && itemId == seedId;
}

} // namespace

RQStation::RQStation(LoadSource source)
{
    setLoadSource(source);
}

QString RQStation::sidFromId(const QString& stationId)
{
    // The account is read at the time of the call. For account 7, station "36" becomes
    // "stations/7/36".
    return stringWithFormat("stations/%@/%@", {CatalogueAccount::accountID(), stationId});
}

OptionalText RQStation::sidFromIdOrSid(const OptionalText& text)
{
    // A slash marks a text that is already a sid. Null and empty texts come back as they are, so
    // no sid is made without a station part.
    return hasText(text) && !text->contains('/') ? sidFromId(*text) : text;
}

OptionalText RQStation::accountPartForSid(const OptionalText& sid)
{
    return sidComponent(sid, 1);
}

OptionalText RQStation::stationPartForSid(const OptionalText& sid)
{
    return sidComponent(sid, 2);
}

OptionalText RQStation::coreStationId() const
{
    return canUseCoreSid() ? stationPartForSid(sid) : std::nullopt;
}

OptionalText RQStation::nearestCoreStationId() const
{
    return hasText(coreStationMapping) ? coreStationMapping : coreStationId();
}

RQStation::LoadSource RQStation::loadSource() const
{
    // The age is judged on each call and the stored source stays Full. A definition loaded at
    // second 1000 is full up to second 2800 and partial after that, so callers should use this
    // method and not `m_loadSource`.
    const bool isStale = m_loadSource == LoadSource::Full
        && Seconds(clock::secondsSince1970() - m_fullDefinitionLoadTime) > kFullDefinitionLifetime;
    return isStale ? LoadSource::Partial : m_loadSource;
}

void RQStation::setLoadSource(LoadSource source)
{
    m_loadSource = source;
    // Setting Full again restarts the lifetime, even if the source was Full already.
    if (source == LoadSource::Full)
        m_fullDefinitionLoadTime = clock::secondsSince1970();
}

void RQStation::markAsListed()
{
    // A fresh full definition is not downgraded by a mere listing, but one past its lifetime is
    // stored as Partial from here on.
    if (loadSource() != LoadSource::Full)
        setLoadSource(LoadSource::Partial);
}

void RQStation::updateFromCommonDict(const Attributes& dict)
{
    if (auto named = sidNamedBy(dict))
        sid = std::move(named);
    readPresent(dict,
        {{"name", stationName}, {"stationlink", stationLink}, {"sig", sig}, {"editor", editor}, {"artistId", artistId},
            {"albumId", albumId}, {"playlistUri", playlistUri}, {"basicRadio", basicRadio}, {"olicensed", olicensed}});
    // This follows the plain keys because the type text may carry an id too: with "artist:12" the
    // artist id becomes "12", whatever "artistId" said.
    if (const auto text = dict.find("type"))
        updateFromTypeStr(*text);
    readInteger(dict, "minplaytier", minPlayTier);
    readInteger(dict, "sequence", sequence);
    readInteger(dict, "topstation", topStation);
    if (const auto text = dict.find("cancache"))
        canCache = text != u"false";
    if (const auto text = dict.find("finetune"))
        disableFineTune = text == u"disabled";
    if (const auto text = dict.find("custom"))
        custom = text == u"true";
    if (const auto text = dict.find("sync"))
        sync = text == u"true";
    readFlag(dict, "vzwRbt", ringback);
    readFlag(dict, "vzwRbt", tone);
}

void RQStation::updateFromStationListDict(const Attributes& dict)
{
    updateFromCommonDict(dict);
    readInteger(dict, "myorder", favoriteOrder);
}

OptionalText RQStation::sidNamedBy(const Attributes& dict)
{
    const auto named = dict.find("sid");
    // An explicit sid wins. A plain id is completed with the current account.
    return named ? named : sidFromIdOrSid(dict.find("id"));
}

void RQStation::updateFromTypeStr(const QString& text)
{
    // The raw text is kept because `name()`, the dictionaries and the archive use it.
    typeStr = text;
    if (text.isEmpty()) {
        type = Type::Core;
    } else if (text == u"artistMix") {
        type = Type::ArtistMix;
    } else if (const auto artist = textAfter(text, u"artist:")) {
        type = Type::Artist;
        artistId = artist;
    } else if (const auto performance = textAfter(text, u"perf:")) {
        type = Type::Performance;
        perfId = performance;
    } else if (const auto seed = textAfter(text, u"uri:")) {
        type = Type::Uri;
        // Other seeds still make the type Uri but set no id. Ids left by an earlier type text are
        // not cleared.
        if (seed->startsWith(u"albumplaylists/"))
            albumId = RQAlbum::albumPartForUri(*seed);
        else if (seed->startsWith(u"playlists/"))
            playlistUri = seed;
    } else if (text.startsWith(u"stations/") || text == u"foreign") {
        type = Type::OtherStation;
    } else if (text.startsWith(u"favs:")) {
        type = Type::Favorites;
    } else {
        type = text == u"stream" ? Type::Stream : Type::Other;
    }
}

QVariantMap RQStation::asDictionary() const
{
    return dictionaryUpToFirstGap({{"sid", sid}, {"name", stationName}, {"type", typeStr}});
}

QVariantMap RQStation::asSearchDictionary() const
{
    return dictionaryOf({{"name", stationName}, {"sid", sid}});
}

QVariantMap RQStation::fullDefinitionDictionary() const
{
    return dictionaryUpToFirstGap({{"name", stationName}, {"stationDescription", stationDescription},
        {"imagePath", imageUrl}, {"link", stationLink}, {"sid", sid}, {"sig", sig}});
}

OptionalText RQStation::name() const
{
    // A colon marks a station grown from a seed, whose name is that of the seed: "Blue" with type
    // "artist:12" is shown as "Blue Radio". Favourites have a colon as well but keep their own
    // name.
    if (!typeStr || !typeStr->contains(':') || typeStr->startsWith(u"favs:"))
        return stationName;
    return stringByReplacingPlaceholder("$$NAME$$ Radio", "$$NAME$$", orEmpty(stationName));
}

QString RQStation::genreString(const ListOf<StationCategory>& genreList) const
{
    // The first category that includes the station decides, so the order of the list matters.
    const auto genre = std::ranges::find_if(genreList, [this](const auto& entry) { return entry->includesItem(this); });
    return genre == genreList.end() ? "RADIO" : orEmpty((*genre)->name).toUpper();
}

int RQStation::compare(const RQStation& other) const
{
    // Gives -1, 0 or 1: sequences 3 and 7 give 0 - 1 = -1. Unlike a subtraction, this cannot
    // overflow.
    return (sequence > other.sequence) - (sequence < other.sequence);
}

bool RQStation::isBasedOnPlayable(const RQPlayable* playable) const
{
    if (!playable)
        return false;
    // Tracks are matched by song or performance, not by `tid`, which is their `identity()`, so
    // they must be handled before the switch.
    if (const auto* track = playable->as<RQTrack>())
        return isSeed(track->songId, songId) || isSeed(track->pid, perfId);

    switch (playable->kind()) {
    case Kind::Artist: return isSeed(playable->identity(), artistId);
    case Kind::Album: return isSeed(playable->identity(), albumId);
    case Kind::Playlist: return isSeed(playable->identity(), playlistUri);
    default: return false;
    }
}

bool RQStation::isForeignStation() const
{
    // The answer depends on who is signed in: "stations/7/36" is foreign to account 9 but not to
    // account 7.
    return !sameText(accountPartForSid(sid), CatalogueAccount::accountID());
}

bool RQStation::isHardcodedLiveStation() const
{
    // Lists do not say which stations are streams, so until the definition arrives the known ones are recognised.
    return loadSource() != LoadSource::Full && !canCache && disableFineTune
        && isOneOf(sid, {u"4498", u"4499", u"4500", u"4502", u"4504", u"5376"});
}

bool RQStation::isTalkStation() const
{
    return isCustomTalkStation() || isOneOf(sid, {u"3016", u"1974", u"4636", u"4638"});
}

bool RQStation::isExplicitStation() const
{
    return isOneOf(sid, {u"36", u"2794"});
}

bool RQStation::canDelete() const
{
    // This comes first so that no setting or type can make another account's station deletable. An
    // own artist mix always qualifies, and other types need the setting and must not be Core.
    if (isForeignStation())
        return false;
    return type == Type::ArtistMix || (Settings::sharedSettings().showTalkDelete && type != Type::Core);
}

std::shared_ptr<RQStationSlider> RQStation::getSliderOfType(const QString& sliderType) const
{
    const auto found = std::ranges::find(sliders, sliderType, &RQStationSlider::type);
    return found == sliders.end() ? nullptr : *found;
}

ListOf<RQStationSlider> RQStation::getMultiValueSliders() const
{
    // Works on a copy of the list, so `sliders` keeps its entries. A slider with two values is
    // left out, one with three stays.
    auto found = sliders;
    std::erase_if(found, [](const auto& slider) { return slider->values().size() <= 2; });
    return found;
}

bool RQStation::containsArtist(const OptionalText& id) const
{
    return std::ranges::any_of(addedArtists, [&](const auto& artist) { return sameText(artist->artistId, id); });
}

bool RQStation::containsTrack(const OptionalText& tid) const
{
    return containsTrackId(tracks, tid);
}

int RQStation::containsNumTracksFromAlbum(const RQAlbum& album) const
{
    return album.numTracksAmong(tracks);
}

bool RQStation::containsItem(const CatalogueItem& item) const
{
    // An album counts only as a whole: nine of its ten tracks are not enough.
    if (const auto* album = item.as<RQAlbum>())
        return containsNumTracksFromAlbum(*album) == std::ssize(album->tracks);
    if (item.kind() == Kind::Artist)
        return containsArtist(item.identity());
    return item.kind() == Kind::Track && containsTrack(item.identity());
}

QString RQStation::description() const
{
    return describe("RQStation", this, {{"sid", sid}, {"name", name()}});
}

OptionalText RQStation::linkUrl() const
{
    // A link therefore disappears once the full definition has passed its lifetime, until it is
    // loaded again.
    if (loadSource() != LoadSource::Full)
        return std::nullopt;
    return hasText(stationLink) ? linkUrlForPath(stationLink) : customLinkUrl("station", sid);
}

OptionalText RQStation::fullImageUrlForSize(int sizeClass) const
{
    return RQItemImageUrlConstructor::constructImageUrlFromBaseOrItem(imageUrl, *this, sizeClass);
}

void RQStation::encodeWithCoder(Coder& coder) const
{
    // The sid is stored under "uri", and decoding must use the same key.
    encodeTexts(coder, {{"uri", sid}, {"name", stationName}, {"typeStr", typeStr}});
}

void RQStation::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder, {{"uri", sid}, {"name", stationName}});
    // A missing type text becomes empty, which `updateFromTypeStr` takes for a core station.
    typeStr = orEmpty(coder.string("typeStr"));
}

std::shared_ptr<Archivable> RQStation::replacementAfterDecoding()
{
    // Decoding sets only texts and leaves `type` and the seed ids alone, so a station is built
    // from those texts to take this one's place.
    return stationFromStationDefDict(attributesOf(asDictionary()));
}

} // namespace vzt::radio
