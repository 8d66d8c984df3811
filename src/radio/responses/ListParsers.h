#pragma once

#include "radio/catalogue/items/DevicePresets.h"
#include "radio/catalogue/items/RQActivities.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/responses/framework/RQSimpleSaxParser.h"

/// The answers that list items.
namespace vzt::radio {

/// The results of a search or a resolved link, in document order.
class ArtistSearchXmlParser : public RQSimpleSaxParser {
public:
    ArtistSearchXmlParser();
    void parserDidStartDocument() override;

    /// Set before parsing.
    SearchResult::Source context = SearchResult::Source::Search;
    ListOf<SearchResult> allResults;
};

/// Stations, playlists and albums, most recent first.
class RecentlyPlayedXmlParser {
public:
    /// A malformed document changes nothing, not even the shared stations and playlists.
    bool parseData(const QByteArray& data);

    ListOf<RQPlayable> playables;
};

/// Touches no shared item, so it may run on a worker.
class FavoriteSongsXmlParser : public RQSimpleSaxParser {
public:
    FavoriteSongsXmlParser();
    void parserDidStartDocument() override;

    ListOf<RQTrack> addArray, removeArray;
};

class PreviewClipXMLParser {
public:
    void parsePreviewXmlData(const QByteArray& data);

    /// Empty for a malformed document.
    ListOf<RQTrack> trackArray;
};

/// What the service believes this device keeps.
class CachedItemsListXmlParser : public RQSimpleSaxParser {
public:
    CachedItemsListXmlParser();
    void parserDidStartDocument() override;

    ListOf<DevicePresetStation> stationList;
    ListOf<DevicePresetPlaylist> playlistList;
    OptionalText acct, lmtime, deviceId;
};

class RQActivitiesXmlParser : public RQSimpleSaxParser {
public:
    RQActivitiesXmlParser();
    void parserDidStartDocument() override;

    std::shared_ptr<RQActivities> activities;

private:
    void readActivities(ElementRule& rule);
    RQActivitiesDayOfWeek& currentDay() { return activities->daysOfWeek.back(); }
    RQActivitiesDayPart& currentPart() { return currentDay().dayParts.back(); }
    RQActivity& currentActivity() { return currentPart().activities.back(); }
};

} // namespace vzt::radio
