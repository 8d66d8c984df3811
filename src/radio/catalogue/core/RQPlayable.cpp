/*
 * Turns items into links and links back into items, and settles which items offer tones or can
 * seed a station. An incoming link is split into fields, and the first key that is known picks the
 * class that makes the item. An outgoing link starts from the subclass's linkUrl, to which
 * shareUrl adds the account and the time.
 */
#include "radio/catalogue/core/RQPlayable.h"

#include "platform/foundation/Clock.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/base/text/Strings.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {
namespace {

std::shared_ptr<RQPlayable> stationFromLinkId(const QString& id)
{
    constexpr QLatin1String kProgrammed("prog:");
    // A sid that begins with "stations/" is passed on whole, while "prog:12" is cut to "12" and
    // treated as a station id. Other forms give null.
    if (id.startsWith(u"stations/"))
        return RQStation::stationFromSid(id);
    return id.startsWith(kProgrammed) ? RQStation::stationFromId(id.mid(kProgrammed.size())) : nullptr;
}

/// Nothing when `key` names no item, which differs from naming one badly.
std::optional<std::shared_ptr<RQPlayable>> itemFromLinkField(const QString& key, const QString& id)
{
    // A known key always yields a filled optional, even if the item in it is null. That ends the
    // search in itemFromDrovellUrl, while nullopt lets it try the next field.
    if (key == u"sid")
        return stationFromLinkId(id);
    if (key == u"aid")
        return make<RQArtist>(id, std::nullopt);
    if (key == u"alid")
        return RQAlbum::albumFromSearchDict({{"id", id}});
    if (key == u"plid")
        return RQPlaylist::playlistFromUri(id);
    // The two keys differ only in the entry that the id fills. Basic radio is passed as "1", above
    // the 0 that canPlayStation tests against.
    if (key == u"perf" || key == u"songid")
        return RQTrack::trackFromFullSongDict({{key == u"perf" ? "pid" : "songId", id}, {"basicRadio", "1"}});
    return std::nullopt;
}

} // namespace

OptionalText RQPlayable::shareUrl() const
{
    const auto link = linkUrl();
    if (!hasText(link))
        return std::nullopt;
    // With nobody signed in, "sharedby" is still added, with an empty value.
    const QString url = stringByAppendingUrlParam(*link, "sharedby", orEmpty(CatalogueAccount::accountID()));
    return stringByAppendingUrlParam(url, "sharedon", qint64(clock::secondsSince1970()));
}

bool RQPlayable::hasTone() const
{
    return tone && isVerizon();
}

bool RQPlayable::hasRingback() const
{
    return ringback && isVerizon();
}

bool RQPlayable::equalsPlayable(const RQPlayable* other) const
{
    // Stricter than isEqual: an item without an identity does not even match itself here.
    return kind() != Kind::SearchResult && identity() && isEqual(other);
}

OptionalText RQPlayable::linkUrlForPath(const OptionalText& path)
{
    if (!hasText(path))
        return std::nullopt;
    return stringWithFormat("http://%@/%@", {Settings::sharedSettings().getShareDomain(), path});
}

QString RQPlayable::customLinkUrl(const char* section, const OptionalText& uri)
{
    // The path holds at least "/custom/", so linkUrlForPath has a value to dereference.
    return *linkUrlForPath(stringWithFormat(
        "%@/custom/%@/%@", {section, RQStation::accountPartForSid(uri), RQStation::stationPartForSid(uri)}));
}

bool RightsManagement::canPlayStation(const RQPlayable* item)
{
    // A missing basicRadio counts as 0 and refuses. Whatever matches none of the three casts, a
    // null item included, is allowed.
    if (const auto* track = dynamic_cast<const RQTrack*>(item))
        return integerIn(track->basicRadio) > 0;
    if (const auto* artist = dynamic_cast<const RQArtist*>(item))
        return integerIn(artist->basicRadio) > 0;
    if (const auto* album = dynamic_cast<const RQAlbum*>(item))
        return integerIn(album->basicRadio) > 0;
    return true;
}

std::shared_ptr<RQPlayable> itemFromDrovellUrl(const QString& url)
{
    if (!url.contains(u"://"))
        return nullptr;

    const QString query = url.section(url.contains('?') ? "?" : "://", 1);
    for (const QString& field : query.split('&')) {
        if (!field.contains('='))
            continue;
        // The value is everything after the first equals sign: "plid=a=b" gives "a=b".
        if (const auto item = itemFromLinkField(field.section('=', 0, 0), field.section('=', 1)))
            return *item;
    }
    return nullptr;
}

} // namespace vzt::radio
