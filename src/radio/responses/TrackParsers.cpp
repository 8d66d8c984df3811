/*
 * Turns the service's track answers into RQTrack objects. The constructors only declare rules for
 * places in the document, and the rules' actions run later, as the elements go by.
 * NextTrackResponseXmlParser passes one of its tracks down to RQNextTrackWrappedXmlParser, which
 * passes it on to RQTrackXmlParser, so all three write to one shared object and nothing is copied
 * back. The actions look up `track` when they run, so parserDidStartDocument must have set it
 * before the first element.
 */
#include "radio/responses/TrackParsers.h"

#include "radio/base/settings/PrefKeys.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"

namespace vzt::radio {

RQItemImageURLParser::RQItemImageURLParser()
{
    at("*")
        .onStart([this](const Attributes& image) { itemImageURL.imageServicesBaseURL = artworkPath(image); })
        .onText([this](const QString& text) { itemImageURL.completeRawURL = Url(text.trimmed()); });
}

void RQItemImageURLParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    itemImageURL = {};
}

// `destination` is called only when the element ends. A caller can therefore build the rule in its
// constructor, while its track may still be null, and the artwork still lands in the track of the
// current document.
void RQItemImageURLParser::readInto(ElementRule& rule, std::function<RQItemImageURL&()> destination)
{
    rule.readWith<RQItemImageURLParser>(
        [destination = std::move(destination)](auto& parser) { destination() = parser.itemImageURL; });
}

RQAdTargetListParser::RQAdTargetListParser()
{
    at("AdTargets").collect(m_targets, [this](auto targets) { adTargetList = RQAdTargetList{targets}; });
    at("AdTargets/target").onStart([this](const Attributes& target) {
        // A target needs both parts. When a name comes twice, the map keeps the later value.
        if (hasText(target.find("name")) && hasText(target.find("value")))
            m_targets.insert(target.value("name"), target.value("value"));
    });
}

void RQAdTargetListParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    adTargetList.reset();
}

// The flag is taken from the member because the parameter has been moved from by then. That works
// only while `track` is declared before m_useExternalTrack, since members are initialised in the
// order of declaration.
TrackFillingParser::TrackFillingParser(std::shared_ptr<RQTrack> externalTrack)
    : track(std::move(externalTrack))
    , m_useExternalTrack(track)
{
}

void TrackFillingParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // A new track for each document leaves the one from an earlier document untouched. A track
    // given from outside is kept with what it already holds.
    if (!m_useExternalTrack)
        track = make<RQTrack>();
}

RQTrackXmlParser::RQTrackXmlParser(std::shared_ptr<RQTrack> externalTrack)
    : TrackFillingParser(std::move(externalTrack))
{
    auto& root = at("Track").onStart([this](const Attributes& attributes) { readTrack(attributes); });
    root["URL"]
        .onStart([this](const Attributes& attributes) { startRendition(attributes); })
        .onText([this](const QString& url) { addRendition(url); });
    root["AdTargets"].readWith<RQAdTargetListParser>(
        [this](auto& parser) { track->adTargetList = parser.adTargetList; });
    RQItemImageURLParser::readInto(
        root["albumCoverArt"], [this]() -> auto& { return track->albumImageURL; });
    RQItemImageURLParser::readInto(
        root["trackArt"], [this]() -> auto& { return track->trackImageURL; });
}

void RQTrackXmlParser::readTrack(const Attributes& attributes)
{
    // The placeholder path below returns before these two are read, so without this its renditions
    // could fall back on the values of an earlier document.
    m_baseFormat = m_baseContainer = std::nullopt;
    readAll(attributes, {{"tid", track->tid}, {"fid", track->fid}, {"pid", track->pid}, {"songid", track->songId}});
    // Of the attributes, only songid survives this branch, since the placeholder replaces tid, fid
    // and pid. The child elements are still read afterwards.
    if (Prefs::getBoolPrefForKey(kPrefTritonForce))
        return becomeAdPlaceholder();

    readAll(attributes,
        {{"type", track->type}, {"tlen", track->tlen}, {"year", track->year}, {"olicensed", track->olicensed},
            {"basicRadio", track->basicRadio}, {"arate", track->arate}, {"trate", track->trate}, {"skip", track->skip},
            {"cantrackrate", track->cantrackrate}, {"canartistrate", track->canartistrate},
            {"copyright", track->copyright}, {"songtype", track->songType}, {"album", track->albumName},
            {"songlink", track->trackLink}, {"upnext", track->upNext}, {"upnext_albumid", track->upNextAlbumId},
            {"format", m_baseFormat}, {"container", m_baseContainer}});
    track->setTitle(attributes.find("title"));
    track->setArtistName(attributes.find("artist"));
    track->setArtistId(attributes.find("artistid"));
    track->setAlbumId(attributes.find("albumid"));
    track->audioGain = integerIn(attributes.find("audiogain"));
    track->ringback = integerIn(attributes.find("vzwRbt")) > 0;
    // Has to follow the reading of "skip" above, which would overwrite it.
    if (Settings::sharedSettings().debugForceAbuse)
        track->skip = "yes";
}

/// For trying out the audio-ad server without waiting for the service to schedule an ad.
void RQTrackXmlParser::becomeAdPlaceholder()
{
    track->type = "tritonaudio";
    track->setAlbumId(std::nullopt);
    track->setArtistId(std::nullopt);
    track->setTitle(std::nullopt);
    track->tid = track->tlen = std::nullopt;
    track->fid = track->pid = "1";
    track->skip = "no";
    track->upNext = "test";
    track->upNextAlbumId = "1551213";
}

void RQTrackXmlParser::startRendition(const Attributes& attributes)
{
    const auto format = attributes.find("format");
    const auto container = attributes.find("container");
    // Each "URL" element gets its own object, because those already in contentList are shared and
    // must not change. With format="aac" on the track, a "URL" without a format becomes "aac" too.
    m_currentTrackContent = make<RQTrackContent>();
    m_currentTrackContent->format = hasText(format) ? format : m_baseFormat;
    m_currentTrackContent->container = hasText(container) ? container : m_baseContainer;
}

void RQTrackXmlParser::addRendition(const QString& url)
{
    if (url.isEmpty() || url == u"sorry_no_media")
        return;
    m_currentTrackContent->url = url;
    // A container of "NONE" with a URL ending in "live.pls?id=3" becomes "PLS", as the test looks
    // anywhere in the URL.
    if (m_currentTrackContent->container == u"NONE" && url.contains(u".pls"))
        m_currentTrackContent->container = "PLS";
    track->contentList.push_back(m_currentTrackContent);
}

RQNextTrackWrappedXmlParser::RQNextTrackWrappedXmlParser(std::shared_ptr<RQTrack> externalTrack)
    : TrackFillingParser(std::move(externalTrack))
{
    auto& root = at("Next|OnDeck");
    // The inner parser gets the track itself, so there is nothing to do when it ends. The choice
    // is made at the element's start, when `track` is sure to exist.
    root["Track"].readWith<RQTrackXmlParser>(
        [this](const Attributes&) { return std::make_shared<RQTrackXmlParser>(track); }, nullptr);

    const auto onUrl = [&root](const char* name, std::function<void(const QString&)> action) {
        // An empty element leaves the earlier value alone.
        root[name].onText([action](const QString& url) {
            if (!url.isEmpty())
                action(url);
        });
    };
    onUrl("ImpTracking", [this](const QString& url) { track->impTracking.append(url); });
    onUrl("ClickTracking", [this](const QString& url) { track->clickTracking = url; });
    onUrl("Action", [this](const QString& url) { track->clickAction = url; });
    // Replaces the whole value, so a base URL that "trackArt" gave before is dropped. Whichever of
    // the two elements ends later wins.
    onUrl("Image", [this](const QString& url) { track->trackImageURL = {.completeRawURL = Url(url)}; });
}

NextTrackResponseXmlParser::NextTrackResponseXmlParser()
{
    auto& root = at("Response/NextTrack").onStart([this](const Attributes& session) {
        // Both tracks carry the session's values. The parsers that fill them from "Next" and
        // "OnDeck" write neither field.
        nextTrack->skips = onDeckTrack->skips = session.find("skips");
        nextTrack->sid = onDeckTrack->sid = session.find("sid");
        trackSequenceCount = unsigned(integerIn(session.find("seqn")));
        if (Settings::sharedSettings().debugForceAbuse)
            nextTrack->skips = "7";
    });
    root["Next|OnDeck"].readWith<RQNextTrackWrappedXmlParser>(
        [this](const Attributes&) {
            return std::make_shared<RQNextTrackWrappedXmlParser>(currentElement() == u"Next" ? nextTrack : onDeckTrack);
        },
        nullptr);
}

void NextTrackResponseXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    nextTrack = make<RQTrack>();
    onDeckTrack = make<RQTrack>();
    trackSequenceCount = 0;
}

OnDemandMediaXmlParser::OnDemandMediaXmlParser()
{
    auto& media = at("Response/GetMedia");
    media["Track"].readWith<RQTrackXmlParser>([this](auto& parser) { track = parser.track; });
    media["OnDeck/Track"].readWith<RQTrackXmlParser>([this](auto& parser) { onDeckTrack = parser.track; });
}

void OnDemandMediaXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    track = onDeckTrack = nullptr;
}

PingSessionXmlParser::PingSessionXmlParser()
{
    auto& playing = at("Response/nowplaying");
    playing["station"].onStart([this](const Attributes& station) { readPresent(station, {{"name", stationName}}); });
    playing["station/description"].onText([this](const QString& text) { stationDescription = text.trimmed(); });

    // The actions outlive this lambda, but `id` and `name` refer to members of the parser, which
    // cannot be copied.
    const auto readItem = [&playing](const char* element, OptionalText& id, OptionalText& name) {
        playing[element].onStart([&id, &name](const Attributes& item) {
            readPresent(item, {{"id", id}, {"name", name}});
        });
    };
    readItem("artist", artistId, artistName);
    readItem("album", albumId, albumName);
    readItem("track", trackId, trackName);
}

} // namespace vzt::radio
