/*
 * Reads station answers: full descriptions, newly built stations, slider errors, tag clouds,
 * ratings and talk stations. The description parser does the largest share: its root handler picks
 * the station to fill, and the nested rules then write to that target, with sliders, artists and
 * songs gathered in member lists and handed over as whole lists. The builder parser delegates to
 * it when the answer embeds a station. A flag given to these two decides whether they fill a new,
 * separate station or the one looked up by its sid.
 */
#include "radio/responses/StationParsers.h"

#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/responses/TrackParsers.h"

namespace vzt::radio {
namespace {

std::shared_ptr<RQStation> localStation(const QString& sid)
{
    // Bypasses the lookup by sid, so changes to this station do not reach the one that
    // stationFromSid returns.
    auto station = make<RQStation>();
    station->sid = sid;
    return station;
}

std::shared_ptr<RQStation> createdStation(const QString& sid)
{
    auto station = RQStation::stationFromSid(sid);
    // A favourites station that was empty when it was last read has to be read again.
    if (station->type == RQStation::Type::Favorites && station->loadSource() == RQStation::LoadSource::Full
        && station->addedArtists.empty())
        station->setLoadSource(RQStation::LoadSource::Reference);
    return station;
}

// Categories and subcategories share their attributes except for the rank, which is "rank" for the
// former and "srank" for the latter.
TalkStationCategory talkCategory(const Attributes& attributes, const char* rankKey, bool isSubcategory)
{
    return {attributes.find("id"), attributes.find("key"), attributes.find("name"), attributes.find(rankKey),
        isSubcategory};
}

} // namespace

StationDescriptionXmlParser::StationDescriptionXmlParser(bool returnLocalStation)
    : m_returnLocalStation(returnLocalStation)
{
    // The nested rules below are relative to this element and rely on its start handler having set
    // `m_target`.
    auto& root
        = at("Station|StationStub|station").onStart([this](const Attributes& attributes) { readStation(attributes); });
    // The text fills only a missing description, so a value already on the station, or one from an
    // earlier element, wins.
    root["Description|description"].onText([this](const QString& text) {
        if (!m_target->stationDescription)
            m_target->stationDescription = text.trimmed();
    });
    // The spellings differ only in case but not in meaning: these two carry a URL as text, while
    // "stationImage" below describes the artwork in its attributes.
    root["StationImage|stationimage"].onText([this](const QString& text) { m_target->imageUrl = text; });
    root["stationImage"].onStart([this](const Attributes& image) { m_target->updateWithArtworkDict(image); });
    root["StationDefinition/CoreStationMapping"].onStart([this](const Attributes& mapping) {
        readPresent(mapping, {{"id", m_target->coreStationMapping}});
    });
    readSliders(root["Sliders"]);
    readArtists(root);
    readSongs(root["stationSongs/songs"]);
}

void StationDescriptionXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // Left null unless a station element turns up, which is how callers notice a document of
    // another kind.
    station.reset();
}

void StationDescriptionXmlParser::parserDidEndDocument()
{
    RQSimpleSaxParser::parserDidEndDocument();
    // A debugging aid that disguises one chosen station. It runs at the end of the document
    // because the elements read before it would otherwise overwrite the replaced values.
    const Settings& settings = Settings::sharedSettings();
    if (!settings.debugForceModifyStation || !station)
        return;
    if (!station->equalsPlayable(dynamic_cast<RQStation*>(settings.debugForceModifyStationToChange.get())))
        return;

    // Null when the item to copy from is unset or is not a station; the picture is then removed
    // instead of copied.
    const auto* model = dynamic_cast<RQStation*>(settings.debugForceModifyStationToCopy.get());
    station->imageUrl = model ? model->imageUrl : std::nullopt;
    station->stationDescription = "A debug description";
    station->stationName = "A debug name";
}

void StationDescriptionXmlParser::readStation(const Attributes& attributes)
{
    station = m_returnLocalStation ? make<RQStation>() : RQStation::stationFromSid(RQStation::sidNamedBy(attributes));
    // When no station can be found for the attributes, a throwaway one takes its place. The nested
    // rules can then write without null checks, while `station` stays null for the caller.
    m_target = station ? station : make<RQStation>();
    m_target->stubStation = currentElement() == u"StationStub";
    // A list entry has other attributes than a definition and is marked as listed; only the
    // definition branch marks the station as fully loaded.
    if (fromStationList) {
        m_target->updateFromStationListDict(attributes);
        m_target->markAsListed();
    } else {
        m_target->updateFromStationDefDict(attributes);
        m_target->setLoadSource(RQStation::LoadSource::Full);
    }
}

void StationDescriptionXmlParser::readSliders(ElementRule& list)
{
    list.collect(m_sliders, [this](auto sliders) {
        // The sort is stable, so sliders that compare equal keep their document order. If B and C
        // rank equal and A ranks first, the order B, A, C becomes A, B, C.
        std::ranges::stable_sort(sliders, [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
        m_target->sliders = sliders;
    });
    list["Slider"].onStart([this](const Attributes& attributes) {
        // Attributes that make no slider are skipped, which also keeps nulls away from the
        // comparison above.
        if (auto slider = RQStationSlider::sliderFromDict(attributes))
            m_sliders.push_back(std::move(slider));
    });
}

void StationDescriptionXmlParser::readArtists(ElementRule& root)
{
    // Both groups use "Artist" elements, so the path alone tells them apart: added artists lie
    // inside StationDefinition, related ones directly under the station. Each has its own list and
    // its own way to build an entry.
    auto& added = root["StationDefinition/Artists"];
    added.collect(m_addedArtists, [this](auto artists) { m_target->addedArtists = artists; });
    added["Artist"].onStart([this](const Attributes& artist) {
        m_addedArtists.push_back(StationArtist::artistFromStationArtistDict(artist));
        m_addedArtists.back()->loadSource = RQArtist::LoadSource::Search;
    });

    auto& related = root["RelatedArtists"];
    related.collect(m_relatedArtists, [this](auto artists) { m_target->relatedArtists = artists; });
    related["Artist"].onStart([this](const Attributes& artist) {
        m_relatedArtists.push_back(RQArtist::artistFromStationRelatedArtistDict(artist));
        m_relatedArtists.back()->loadSource = RQArtist::LoadSource::Search;
    });
}

void StationDescriptionXmlParser::readSongs(ElementRule& list)
{
    list.collect(m_tracks, [this](auto tracks) { m_target->tracks = tracks; });
    list["song"].onStart(
        [this](const Attributes& song) { m_tracks.push_back(RQTrack::trackFromStationSongDict(song)); });
    // The target is looked up afresh for every cover, since the track does not exist yet when the
    // rule is made. The song's start handler has pushed its track by the time the cover inside it
    // is read, so back() is the right one.
    RQItemImageURLParser::readInto(
        list["song/albumCoverArt"], [this]() -> auto& { return m_tracks.back()->albumImageURL; });
}

StationBuilderXmlParser::StationBuilderXmlParser(bool returnLocalStation)
{
    // The flag is captured by value, because the handler runs long after the constructor's
    // parameter is gone.
    at("response/sid").onText([this, returnLocalStation](const QString& sid) {
        station = returnLocalStation ? localStation(sid) : createdStation(sid);
    });
    // The answer may carry a whole station instead of a bare sid. A description parser made for
    // that element reads it, and its station becomes the result here. The flag is passed on, so
    // both forms agree on whether the station is separate.
    at("response/Station")
        .readWith<StationDescriptionXmlParser>(
            [=](const Attributes&) { return std::make_shared<StationDescriptionXmlParser>(returnLocalStation); },
            [this](auto& parser) { station = parser.station; });
}

StationSlidersResponseXmlParser::StationSlidersResponseXmlParser()
{
    // The attributes come first and the message follows as text, so the error is held in a member
    // and appended once its text is read.
    at("Response/StationEditError")
        .onStart([this](const Attributes& error) { m_currentError = StationEditError::errorFromDict(error); })
        .onText([this](const QString& text) {
            m_currentError.text = text.trimmed();
            errors.push_back(m_currentError);
        });
}

StationTagCloudXmlParser::StationTagCloudXmlParser()
{
    at("Response/Station/Artist").onStart([this](const Attributes& entry) {
        // Builds a new artist for each entry, directly from its id and name; popularity stays text
        // while the track count becomes a number.
        const auto& artist = artistArray.emplace_back(make<RQArtist>(entry.find("id"), entry.find("name")));
        artist->popularity = entry.find("pop");
        artist->numTracks = integerIn(entry.find("ntrack"));
    });
}

void StationTagCloudXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    artistArray.clear();
}

StationRatingsXmlParser::StationRatingsXmlParser()
{
    // Track and artist ratings may be mixed in the document; each kind goes to its own list in
    // document order.
    anywhere("TrackRating").onStart([this](const Attributes& attributes) {
        // The reference is used only within this handler, since adding the next entry may move the
        // earlier ones.
        TrackRating& entry = trackRatings.emplace_back();
        readAll(attributes,
            {{"pid", entry.pid}, {"tid", entry.tid}, {"sid", entry.sid}, {"title", entry.title},
                {"licensed", entry.licensed}, {"olicensed", entry.olicensed}, {"lmtime", entry.lmtime},
                {"songid", entry.songId}, {"artistid", entry.artistId}, {"artist", entry.artistName},
                {"albumid", entry.albumId}, {"album", entry.albumName}});
        // Read apart from the others because it is stored as a number, not as text.
        entry.rating = integerIn(attributes.find("rating"));
    });
    anywhere("ArtistRating").onStart([this](const Attributes& attributes) {
        ArtistRating& entry = artistRatings.emplace_back();
        readAll(attributes,
            {{"artistid", entry.artistId}, {"artist", entry.artistName}, {"sid", entry.sid}, {"lmtime", entry.lmtime}});
        entry.rating = integerIn(attributes.find("rating"));
    });
}

void StationRatingsXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    trackRatings.clear();
    artistRatings.clear();
}

TalkStationDefinitionXmlParser::TalkStationDefinitionXmlParser()
{
    auto& station = at("Response/CustomNewsStation").onStart([this](const Attributes& attributes) {
        // A new definition for each station element, made before any category inside it needs
        // somewhere to go.
        talkStationDefinition = make<TalkStationDefinition>();
        talkStationDefinition->type = attributes.find("type");
    });
    station["Category"]
        .onStart([this](const Attributes& category) {
            talkStationDefinition->rootCategory.addSubcategory(talkCategory(category, "rank", false));
        })
        .onEnd([this] { currentCategory().refreshOrderFromRanking(); });
    // Runs between the start and end handlers of the enclosing category. That category is
    // therefore already added, and its ordering by rank waits until all its subcategories are in.
    station["Category/SubCat"].onStart([this](const Attributes& category) {
        currentCategory().addSubcategory(talkCategory(category, "srank", true));
    });
}

} // namespace vzt::radio
