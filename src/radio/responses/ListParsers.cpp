/*
 * Turns XML answers that list items into catalogue objects, in two ways. The streaming parsers
 * register element rules in their constructors, and those rules fill the public results as the
 * base parser walks the document. The recently played and preview clip parsers load the whole tree
 * first and then walk it, so a malformed document is refused before any item is built. The
 * streaming parsers drop earlier results in parserDidStartDocument, after calling the base
 * version.
 */
#include "radio/responses/ListParsers.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {
namespace {

// Reads the bytes a second time with a bare handler, only to learn the error for the log, since
// the tree parse yields just an empty result on failure. A default Error stands in when the second
// pass reports none.
Error faultIn(const QByteArray& malformed)
{
    xml::Reader reader;
    xml::Handler nobody;
    reader.parse(malformed, nobody);
    return reader.error().value_or(Error());
}

// An absent child gives nullopt and a present one gives its text, even if that is empty, so
// callers can tell the two apart.
OptionalText childText(const xml::Element& element, QAnyStringView name)
{
    const xml::Element* child = element.child(name);
    return child ? OptionalText(child->text) : std::nullopt;
}

void takeChildText(const xml::Element& element, QAnyStringView name, OptionalText& field)
{
    // Writes only when the child has text. The field may belong to a shared station or playlist,
    // and a shorter answer must not wipe what an earlier one filled in.
    if (const auto text = childText(element, name); hasText(text))
        field = text;
}

std::shared_ptr<RQPlayable> stationFromXml(const xml::Element& element)
{
    auto station = RQStation::stationFromStationListDict(element.attributes);
    // Null when the attributes yield no station; parseData removes such entries afterwards.
    if (station) {
        takeChildText(element, "description", station->stationDescription);
        takeChildText(element, "stationimage", station->imageUrl);
        station->markAsListed();
    }
    return station;
}

std::shared_ptr<RQPlayable> playlistFromXml(const xml::Element& element)
{
    auto playlist = RQPlaylist::playlistFromPlaylistsDict(element.attributes);
    if (playlist)
        takeChildText(element, "description", playlist->playlistDescription);
    return playlist;
}

RQItemImageURL imageUrlFromXml(const xml::Element& element)
{
    // A cover can be given in two forms, as attributes that form a path and as a URL in the
    // element's text. The text is trimmed because line breaks and indentation around it would
    // otherwise end up in the URL.
    return {artworkPath(element.attributes), Url(element.text.trimmed())};
}

std::shared_ptr<RQPlayable> albumFromXml(const xml::Element& element)
{
    auto album = RQAlbum::albumFromArtistAlbumDict(element.attributes);
    if (const xml::Element* cover = element.child("albumCoverArt"))
        album->albumImageURL = imageUrlFromXml(*cover);
    return album;
}

std::shared_ptr<RQTrack> clipFromXml(const xml::Element& clip)
{
    // Each clip gets a new track of its own, so plain assignment is enough here: a missing child
    // simply leaves its field without a value.
    auto track = make<RQTrack>();
    track->albumName = childText(clip, "albumName");
    track->setArtistName(childText(clip, "artistName"));
    track->copyright = childText(clip, "copyRight");
    track->year = childText(clip, "songReleaseYear");
    track->tid = childText(clip, "trackId");
    track->tlen = childText(clip, "trackLength");
    track->previewUrl = childText(clip, "url");
    return track;
}

} // namespace

ArtistSearchXmlParser::ArtistSearchXmlParser()
{
    // `context` is read for each result, not when the rule is made, so setting it after
    // construction still takes effect. The element's own name is passed along to tell the kinds
    // apart, as one handler serves them all.
    const auto addResult = [this](const Attributes& result) {
        allResults.push_back(make<SearchResult>(currentElement(), result, context));
    };
    at("results/station|artist|album|song").onStart(addResult);
    // Grouped results sit one level deeper. An entry inside results/artists is caught here, while
    // results/artist is caught by the rule above.
    at("results/stations|artists|albums|songs/*").onStart(addResult);
}

void ArtistSearchXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    allResults.clear();
}

bool RecentlyPlayedXmlParser::parseData(const QByteArray& data)
{
    const auto root = xml::Element::parse(data);
    if (!root) {
        RQ_ERROR(RecentlyPlayedXmlParser, "Error while parsing the document: %@", faultIn(data));
        return false;
    }

    // Cleared only once the tree is known to be sound, so a failed parse leaves the previous list
    // in place.
    playables.clear();
    // Names must match in case as well: "Station" and "Playlist" are capitalised but "album" is
    // not. Other elements are skipped.
    for (const xml::Element& element : root->children) {
        if (element.name == u"Station")
            playables.push_back(stationFromXml(element));
        else if (element.name == u"Playlist")
            playables.push_back(playlistFromXml(element));
        else if (element.name == u"album")
            playables.push_back(albumFromXml(element));
    }
    // Entries that gave no item are dropped at the end, which keeps the others in document order.
    // A station, an unusable playlist and an album leave two items.
    std::erase(playables, nullptr);
    return true;
}

FavoriteSongsXmlParser::FavoriteSongsXmlParser()
{
    // The returned handler keeps a reference to a member list, not to a local, so it stays valid
    // after the constructor for as long as this parser stays in place.
    const auto appendTo = [](ListOf<RQTrack>& tracks) {
        return [&tracks](const Attributes& song) { tracks.push_back(RQTrack::trackFromFavoriteSongDict(song)); };
    };
    at("Favorites/add/song").onStart(appendTo(addArray));
    at("Favorites/remove/song").onStart(appendTo(removeArray));
}

void FavoriteSongsXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    addArray.clear();
    removeArray.clear();
}

void PreviewClipXMLParser::parsePreviewXmlData(const QByteArray& data)
{
    // Cleared before parsing, unlike the recently played list, so a failure leaves no old clips
    // behind.
    trackArray.clear();
    const auto root = xml::Element::parse(data);
    if (!root) {
        RQ_ERROR(PreviewClipXMLParser, "Error while parsing the document: %@", faultIn(data));
        return;
    }
    // A root without children is a valid, empty answer, and front() below needs at least one
    // child.
    if (root->children.empty())
        return;
    // Clips are the children of the root's first child. Anything under a second child is not read.
    for (const xml::Element& clip : root->children.front().children)
        trackArray.push_back(clipFromXml(clip));
}

CachedItemsListXmlParser::CachedItemsListXmlParser()
{
    auto& root = at("CachedItems").onStart([this](const Attributes& list) {
        readAll(list, {{"acct", acct}, {"lmtime", lmtime}, {"deviceid", deviceId}});
    });
    root["Stations/Preset"].onStart([this](const Attributes& item) {
        stationList.push_back(make<DevicePresetStation>(item.find("sid"), item.find("name"), item.find("lmtime")));
    });
    root["Playlists/playlist"].onStart([this](const Attributes& item) {
        playlistList.push_back(make<DevicePresetPlaylist>(item.find("id"), item.find("name"), item.find("lmtime")));
    });
}

void CachedItemsListXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    stationList.clear();
    playlistList.clear();
}

RQActivitiesXmlParser::RQActivitiesXmlParser()
{
    auto& tree = at("activityStationTree").onStart([this](const Attributes& root) {
        readAll(root, {{"site", activities->site}, {"territory", activities->territory}});
    });
    tree["dayOfWeek"].onStart([this](const Attributes& day) {
        activities->daysOfWeek.push_back({day.find("name"), day.find("id")});
    });
    tree["dayOfWeek/dayPart"].onStart([this](const Attributes& part) {
        currentDay().dayParts.push_back(
            {part.find("name"), part.find("id"), {}, part.find("startTime"), part.find("endTime")});
    });
    readActivities(tree["dayOfWeek/dayPart/activity"]);
}

void RQActivitiesXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // A new object instead of a cleared one, so whoever still holds the previous result keeps it
    // unchanged.
    activities = make<RQActivities>();
}

void RQActivitiesXmlParser::readActivities(ElementRule& rule)
{
    // The current day, part and activity are the last ones pushed. This works because a parent's
    // start handler runs before its children's: an activity inside the second dayPart finds that
    // part at the back of the list.
    rule.onStart([this](const Attributes& activity) {
        currentPart().activities.push_back({.name = activity.find("name"),
            .activityId = activity.find("id"),
            .pinned = boolValue(activity.value("pinned"))});
    });
    rule["activityIcon"].onStart([this](const Attributes& icon) { currentActivity().iconUrl = artworkPath(icon); });
    rule["activityImage"].onStart([this](const Attributes& image) { currentActivity().imageUrl = artworkPath(image); });
    rule["station"].onStart([this](const Attributes& station) {
        currentActivity().playables.push_back(make<SearchResult>(currentElement(), station));
    });
    rule["station/stationImage"].onStart([this](const Attributes& image) {
        // The enclosing station's handler has just pushed its result, so back() is that result.
        // Results that hold no station object ignore the image.
        if (const auto station = currentActivity().playables.back()->getStationObject())
            station->updateWithArtworkDict(image);
    });
}

} // namespace vzt::radio
