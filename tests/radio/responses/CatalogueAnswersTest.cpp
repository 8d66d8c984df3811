/*
 * Runs the catalogue parsers over documents for tracks, stations, songs, albums, artists,
 * playlists and activities. The larger documents are constants shared between the tests of their
 * content and the damage test at the end, which cuts, wraps and strips them. Stations live in a
 * registry keyed by id, so a later document in a test updates the object an earlier one made, and
 * several checks depend on the order in which the documents are read.
 */
#include "radio/base/settings/PrefKeys.h"
#include "radio/base/settings/Prefs.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/responses/ItemParsers.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/TrackParsers.h"
#include "radio/responses/UserContentParsers.h"
#include "tests/radio/responses/Answers.h"

namespace vzt::radio {
namespace {

using testing::ElementsAre;

// The sequence number, skips and sid sit on NextTrack rather than on the tracks, so the parser has
// to carry them down. Image, ImpTracking and Action stand beside a Track and belong to it all the
// same.
const QByteArray kNextTrack = R"(<Response status="ok" code="200"><NextTrack skips="3" seqn="12" sid="s1">
  <Next>
    <Track tid="1" title="A &amp; B" artistid="5" format="MP3_128" container="NONE" audiogain="-4" vzwRbt="2">
      <URL format="AACv1"> http://m/1.aac</URL><URL format="">http://m/1.pls</URL><URL container="MP3">http://m/2.pls</URL>
      <URL>sorry_no_media</URL><URL><![CDATA[http://m/unread]]></URL>
      <AdTargets><target name="a" value="1"/><target name="b" value=""/><target name="a" value="2"/></AdTargets>
      <trackArt host="h" path="/p">
        http://i/1.jpg
      </trackArt>
    </Track>
    <ImpTracking>i1</ImpTracking><ImpTracking/><ImpTracking>i2</ImpTracking><Action>go</Action>
  </Next>
  <OnDeck><Track tid="2"><URL>http://m/2</URL></Track><Image>http://i/2.jpg</Image></OnDeck>
</NextTrack></Response>)";

// Mixes usable entries with ones to be skipped: a station with the sid "odd", a Playlist without
// an id, a station outside any category and a Category inside an unknown element. Station 2 is
// listed in two categories, and only the first gives its name, order and description.
const QByteArray kUserContent = R"(<Response code="200">
  <User><userpolicy><user>ann</user></userpolicy><counts genreStations="12"/></User>
  <Stations>
    <Category name="R&amp;amp;B" sid="rb" id="3">
      <Station sid="stations/7/2" name="Z" myorder="4"><description>Listed</description></Station>
      <StationStub sid="stations/7/1"/><Station sid="odd"/><Station sid="playlists/7/8" songs="2"/>
      <StationStub sid="playlists/7/6"/><Playlist id="playlists/7/9"/><Playlist/><album id="4"/>
    </Category>
    <Category sid="customstations"><Station sid="stations/7/2"/><Station sid="stations/7/3" name="a"/></Category>
    <Station sid="stations/7/99"/>
    <Categories>
      <Category name="A"><Category name="B"/><x><Category name="X"/></x><Category name="C"><Category name="D"/></Category></Category>
      <Category name="E"/>
    </Categories>
  </Stations>
</Response>)";

// The Artist with id 0 stands outside the StationDefinition and must not be counted among the
// added artists. The sliders are out of order, with one unknown type and two without a value.
const QByteArray kFullStation = R"(<Station id="2" sig="s" type=""><Description> Full </Description>
  <StationImage> raw </StationImage><Artist id="0"/>
  <Sliders><Slider type="sports"/><Slider type="Favorites" value="MORE"/><Slider type="x"/><Slider type="age"/></Sliders>
  <StationDefinition><Artists><Artist id="1" core="1"/><Artist id="2"/></Artists><CoreStationMapping id="c"/></StationDefinition>
  <RelatedArtists><Artist id="3"/></RelatedArtists>
  <stationSongs><songs><song trackId="t1"><albumCoverArt path="/c"/><x/></song><song trackId="t2"/></songs></stationSongs>
</Station>)";

const QByteArray kSong = R"(<songAllInfo><song id="s" trackId="t" name="Song"><albumCoverArt path="/c"/></song>
  <lyrics writers="W" type="partial"> la </lyrics>
  <albums><album id="1"><albumCoverArt path="/1"/></album><album id="2"/></albums>
  <stations><station id="2" name="Z"/></stations></songAllInfo>)";

// Artist lists stand beside the tracks instead of inside them, and track "a" also has an artist
// nested in it, so the parser must decide which one applies to which track.
const QByteArray kAlbum = R"(<albumAllInfo><album id="4" name="LP" artistId="1" artistName="Band"/>
  <albumReview author="R">Good</albumReview>
  <tracks><artists><artist type="main" id="0"/></artists><track id="a"><artist type="main" id="9"/></track>
    <track id="b"/><artists><artist type="main" id="2"/><artist type="guest" id="3"/></artists></tracks></albumAllInfo>)";

// Holds entries that lack what they need, a station without an id and a portrait with neither a
// host nor a full address, next to complete ones.
const QByteArray kArtist = R"(<artistInfo><songs><song trackId="a"/><song trackId="b" artistName="Guest"/></songs>
  <artist id="1" name="Band"/><genres><genre name="Jazz"/><genre name="Pop"/></genres>
  <relatedArtists><artist id="2"><artistPortrait host="h" path="/2"/></artist></relatedArtists>
  <artistAlbums><albums><album id="4"><albumCoverArt path="/4"/></album></albums></artistAlbums>
  <stations><station><stationImage path="/x"/></station><station id="2" name="New"><stationImage path="/s"/></station></stations>
  <artistImage><artistPortrait path="https://p/1" host="h"/><artistPortrait path="/2"/><artistPortrait host="h" path="/3"/></artistImage>
</artistInfo>)";

// The first day part has a station directly in it, outside any activity.
const QByteArray kActivities = R"(<activityStationTree site="s"><dayOfWeek id="1">
  <dayPart id="a" startTime="600"><station id="9"/></dayPart>
  <dayPart id="b"><activity name="Run" pinned="true"><activityIcon host="h" path="/i"/>
    <station><stationImage path="/x"/></station><station id="2"><stationImage path="/s"/></station>
  </activity></dayPart></dayOfWeek></activityStationTree>)";

// Writes the tree depth first, with brackets only round the children of a category that has some:
// A holding B and C, with D inside C, becomes "A(BC(D))".
QString outline(const CategoryTree& tree)
{
    QString text;
    for (const auto& [attributes, subtree] : tree)
        text += attributes.value("name") + (subtree.empty() ? QString() : '(' + outline(subtree) + ')');
    return text;
}

TEST_F(Answers, NextTrackGivesBothTracksWithEverythingInOrder)
{
    const auto answer = read<NextTrackResponseXmlParser>(kNextTrack);
    const RQTrack& track = *answer->nextTrack;
    EXPECT_TRUE(answer->status == "ok" && !answer->msg && answer->trackSequenceCount == 12);
    // The title is unescaped once by XML, and the skips come from the enclosing NextTrack.
    EXPECT_TRUE(
        track.title() == "A & B" && track.skips == "3" && track.audioGain == -4 && track.ringback && !track.tone);

    QStringList renditions;
    for (const auto& content : track.contentList)
        renditions.append(*content->format + '|' + *content->container + '|' + *content->url);
    // An empty format falls back to the track's MP3_128. The container is the URL's own if given,
    // so the third stays MP3 despite its .pls address; otherwise the .pls ending gives PLS, and
    // the first URL takes NONE from the track. The "sorry_no_media" entry and the CDATA address
    // are left out, and the leading space of the first address is kept.
    EXPECT_THAT(renditions,
        ElementsAre("AACv1|NONE| http://m/1.aac", "MP3_128|PLS|http://m/1.pls", "MP3_128|MP3|http://m/2.pls"));
    // The later "a" replaces the earlier, and "b" is dropped because its value is empty.
    EXPECT_EQ(track.adTargetList->targetDictionary, (QMap<QString, QString>{{"a", "2"}}));
    EXPECT_THAT(track.impTracking, ElementsAre("i1", "i2"));
    EXPECT_TRUE(track.clickAction == "go" && !track.clickTracking);
    // Host and path join to "h/p", while the text of trackArt is trimmed into a full address kept
    // beside it.
    EXPECT_EQ(track.trackImageURL, (RQItemImageURL{"h/p", Url("http://i/1.jpg")}));

    const RQTrack& onDeck = *answer->onDeckTrack;
    // The on-deck track takes its sid from NextTrack. Neither its URL nor the Track names a
    // format, so that stays null.
    EXPECT_TRUE(onDeck.tid == "2" && onDeck.sid == "s1" && !onDeck.contentList.at(0)->format);
    EXPECT_EQ(onDeck.fullImageUrlForSize(0), "http://i/2.jpg");

    // Set only now, because it changes how the same document is read: the track becomes an ad
    // without a tid but keeps its three renditions.
    Prefs::setBoolPref(true, kPrefTritonForce);
    const auto forced = read<NextTrackResponseXmlParser>(kNextTrack)->nextTrack;
    EXPECT_TRUE(forced->isTritonAdType() && !forced->tid && forced->contentList.size() == 3);
}

TEST_F(Answers, OnDemandMediaAndPings)
{
    // A track that is only on deck leaves the current track null, and the code is found even on a
    // Response nested inside the Track.
    const auto media = read<OnDemandMediaXmlParser>(
        "<Response><GetMedia><OnDeck><Track tid='2'><Response code='9'/></Track></OnDeck></GetMedia></Response>");
    EXPECT_TRUE(!media->track && media->onDeckTrack->tid == "2" && media->code == "9");

    // The description is trimmed. The artist has an id but no name, so only the name is null.
    const auto ping
        = read<PingSessionXmlParser>("<Response><nowplaying><station name='S'><description> D\n</description>"
                                     "</station><artist id='1'/><track name='T'/></nowplaying></Response>");
    EXPECT_TRUE(ping->stationName == "S" && ping->stationDescription == "D" && ping->trackName == "T");
    EXPECT_TRUE(ping->artistId == "1" && !ping->artistName);
}

TEST_F(Answers, UserContentKeepsItsOrder)
{
    const auto content = read<UserContentXmlParser>(kUserContent);
    EXPECT_TRUE(content->genreStationCount == 12 && content->userpolicyParser->user == "ann");
    // X is absent because its parent is not a Category, and the order of the rest is that of the
    // document.
    EXPECT_EQ(outline(*content->stationsParser->categoryTree), "A(BC(D))E");

    StationListing& listing = *content->stationsParser->stationListing;
    ASSERT_TRUE(listing.loaded && listing.categories.size() == 2);
    // The name is escaped twice: the XML reader turns it into "R&amp;B" and the parser unescapes
    // that once more.
    EXPECT_EQ(listing.categories[0]->name, "R&B");
    // Stations, playlists and an album share one list in document order. The entry with sid "odd"
    // and the Playlist without an id are gone.
    EXPECT_EQ(idsOf(listing.categories[0]->itemList),
        "stations/7/2 stations/7/1 playlists/7/8 playlists/7/6 playlists/7/9 4");
    // This category is sorted: the document lists 2 before 3, but "a" comes ahead of "Z".
    // Comparing plain character codes would put "Z" first.
    EXPECT_EQ(idsOf(listing.customStations()->itemList), "stations/7/3 stations/7/2");
    EXPECT_TRUE(RQStation::stationFromId("1")->stubStation);
    // Stations 1, 2 and 3 exist. Neither the loose station 99 nor "odd" was registered.
    EXPECT_EQ(RQStation::allStations().size(), 3);
}

// Reads station 2 from five kinds of document in turn. They have to return the same object, so
// that a list on screen and a detail page share its state.
TEST_F(Answers, AStationIsOneObjectWhereverItIsMet)
{
    const auto content = read<UserContentXmlParser>(kUserContent);
    const auto station = RQStation::stationFromId("2");
    EXPECT_EQ(content->stationsParser->stationListing->categories[0]->itemList[0], station);
    EXPECT_EQ(station->loadSource(), RQStation::LoadSource::Partial);

    EXPECT_EQ(read<StationDescriptionXmlParser>(kFullStation)->station, station);
    const auto search = read<ArtistSearchXmlParser>(
        "<results><artist id='1'/><stations><station id='2'><artist id='0'/></station><odd/></stations></results>");
    ASSERT_EQ(search->allResults.size(), 3);
    EXPECT_EQ(search->allResults[1]->baseObject, station);
    EXPECT_EQ(read<StationBuilderXmlParser>("<response><sid>stations/7/2</sid></response>")->station, station);
    // With the extra argument the builder returns a separate object, even though the document
    // describes the same station.
    EXPECT_NE(read<StationBuilderXmlParser>("<response>" + kFullStation + "</response>", true)->station, station);
    // The description parser wants Station as the root; wrapped in a Response, the document parses
    // but gives no station.
    EXPECT_FALSE(read<StationDescriptionXmlParser>("<Response>" + kFullStation + "</Response>")->station);
    // Reading the listing again after the full description shows what a poorer source may change.
    read<UserContentXmlParser>(kUserContent);

    // The listing does not lower Full back to Partial, yet its values still apply: the description
    // goes from "Full" to "Listed". Fields the listing lacks, such as the core mapping and the
    // image, survive.
    EXPECT_EQ(station->loadSource(), RQStation::LoadSource::Full);
    EXPECT_TRUE(station->stationName == "Z" && station->favoriteOrder == 4 && station->coreStationMapping == "c");
    EXPECT_TRUE(station->stationDescription == "Listed" && station->imageUrl == " raw ");
    QStringList sliders;
    for (const auto& slider : station->sliders)
        sliders.append(slider->type() + '=' + slider->currentValue());
    // Sliders come out in a fixed order, whatever the document's, with type and value in lower
    // case. The unknown "x" is dropped, and those without a value get a default: auto for age, on
    // for sports.
    EXPECT_THAT(sliders, ElementsAre("favorites=more", "age=auto", "sports=on"));
    EXPECT_EQ(idsOf(station->addedArtists) + '|' + idsOf(station->relatedArtists) + '|' + idsOf(station->tracks),
        "1 2|3|t1 t2");
    // Artist 2 has no core attribute and is still an added artist.
    EXPECT_EQ(station->addedArtists[1]->type, StationArtist::Type::Added);
    EXPECT_TRUE(!station->tracks[0]->albumImageURL.isEmpty() && station->tracks[1]->albumImageURL.isEmpty());
}

// The first document fully describes a favourites station that has no content. A builder answer
// naming it then puts it back to Reference; an ordinary station, such as station 2 in the test
// above, stays Full.
TEST_F(Answers, AnEmptyFavouritesStationIsFetchedAgainAfterItIsRebuilt)
{
    read<StationDescriptionXmlParser>("<Station id='5' type='favs:7'/>");
    EXPECT_EQ(read<StationBuilderXmlParser>("<response><sid>stations/7/5</sid></response>")->station->loadSource(),
        RQStation::LoadSource::Reference);
}

TEST_F(Answers, SongsAlbumsAndArtists)
{
    const auto song = read<RQTrackInfoXmlParser>(kSong)->track;
    // The song's id and trackId are separate values, and songId takes the former. The art has no
    // host, so its bare path is kept as the base address.
    EXPECT_TRUE(song->songId == "s" && song->albumImageURL.imageServicesBaseURL == "/c");
    // Lyrics keep their surrounding spaces, unlike descriptions.
    EXPECT_TRUE(song->trackLyricsInfo->lyrics == " la " && song->trackLyricsInfo->isPartialLyrics());
    ASSERT_EQ(idsOf(song->albums), "1 2");
    EXPECT_TRUE(song->albums[0]->loadSource == RQAlbum::LoadSource::List && !song->albums[0]->albumImageURL.isEmpty());
    EXPECT_EQ(song->stations.at(0)->watchId(), "stations/7/2");

    const auto album = read<AlbumInfoXmlParser>(kAlbum)->album;
    EXPECT_TRUE(album->loadSource == RQAlbum::LoadSource::Full && album->review == "Good");
    ASSERT_EQ(idsOf(album->tracks), "a b");
    // Track "a" ends up with the album's artist 1, neither the 9 nested in it nor the 0 in the
    // list before it. Track "b" takes the main artist 2 from the list that follows it.
    EXPECT_TRUE(album->tracks[0]->artistId() == "1" && album->tracks[1]->artistId() == "2");
    EXPECT_EQ(album->tracks[1]->albumName, "LP");

    const auto artist = read<ArtistInfoXmlParser>(kArtist)->artist;
    EXPECT_TRUE(artist->genre == "Jazz" && artist->relatedArtists->at(0)->imageUrl == "h/2");
    // A track without an artist name gets that of the artist being described; one that has its own
    // keeps it.
    EXPECT_TRUE(artist->tracks->at(0)->artistName() == "Band" && artist->tracks->at(1)->artistName() == "Guest");
    EXPECT_EQ(artist->albums->at(0)->albumImageURL.imageServicesBaseURL, "/4");
    ASSERT_EQ(artist->stations->size(), 1);
    // Station 2 was already named "Z" by the song document above, and "New" does not replace that,
    // while the image it did not have yet is filled in. This check relies on the song being read
    // first.
    EXPECT_TRUE(artist->stations->at(0)->name() == "Z" && artist->stations->at(0)->imageUrl == "/s");
    // A path that is already a full address is used without the host, a path without a host is
    // dropped, and the rest are joined, as in "h/3".
    EXPECT_THAT(artist->imageUrls, ElementsAre("https://p/1", "h/3"));

    // The artist nested inside must not take over the name that the songs inherit.
    const auto songs = read<ArtistSongsXmlParser>("<a><artist name='A'><artist name='B'/><song id='f'/></artist></a>");
    EXPECT_TRUE(songs->tracks.at(0)->fid == "f" && songs->tracks[0]->artistName() == "A");
}

TEST_F(Answers, PlaylistsAndOtherLists)
{
    const auto playlist = read<PlaylistXmlParser>("<Playlist playlistid='playlists/7/1'><description>D</description>"
                                                  "<songs><song tid='a'/><song tid='b'/></songs></Playlist>")
                              ->playlist;
    // Names playlist 7/1 again, this time with an empty description, which must not wipe the "D"
    // or the loaded state of the playlist read above.
    const auto recents
        = read<RecentlyPlayedXmlParser>("<any><Station id='1'><stationimage>i</stationimage></Station><Foo/><Station/>"
                                        "<Playlist id='playlists/7/1'><description/></Playlist><album id='4'/></any>");
    // Reads a truncated document into the same parser. The next two checks show that it neither
    // changed the items already read nor registered station 2.
    EXPECT_FALSE(recents->parseData("<any><Station id='2'/>"));
    EXPECT_EQ(idsOf(recents->playables), "stations/7/1 playlists/7/1 4");
    EXPECT_EQ(RQStation::allStations().size(), 1);
    EXPECT_TRUE(playlist->hasLoadedFullInfo() && playlist->playlistDescription == "D");
    EXPECT_EQ(idsOf(*playlist->tracks), "a b");

    // A song counts only inside add or remove, so song 0 is ignored.
    const auto favourites = read<FavoriteSongsXmlParser>(
        "<Favorites><song tid='0'/><add><song tid='1'/></add><remove><song tid='2'/></remove></Favorites>");
    EXPECT_EQ(idsOf(favourites->addArray) + '|' + idsOf(favourites->removeArray), "1|2");

    PreviewClipXMLParser clips;
    clips.parsePreviewXmlData("<r><list><clip><trackId>1</trackId><url>u</url></clip></list></r>");
    EXPECT_TRUE(clips.trackArray.at(0)->previewUrl == "u" && !clips.trackArray[0]->year);

    // The Preset under Playlists is passed over, whereas under Stations a Preset is the entry
    // itself.
    const auto cached
        = read<CachedItemsListXmlParser>("<CachedItems acct='7'><Playlists><Preset/><playlist id='p'/>"
                                         "</Playlists><Stations><Preset sid='s'/></Stations></CachedItems>");
    EXPECT_TRUE(cached->acct == "7" && cached->stationList.at(0)->sid == "s" && cached->playlistList.at(0)->uri == "p");

    const auto tree = read<RQActivitiesXmlParser>(kActivities)->activities;
    const auto& parts = tree->daysOfWeek.at(0).dayParts;
    // A station directly in a day part does not create an activity.
    EXPECT_TRUE(parts.at(0).startTime == "600" && parts[0].activities.empty());
    const RQActivity& run = parts.at(1).activities.at(0);
    EXPECT_TRUE(run.pinned && run.fullIconUrlForSize(1) == "h/i" && !run.fullImageUrlForSize(1));
    // Station 2 is at index 1, so the station without an id ahead of it keeps its place here,
    // unlike in the recently played list.
    EXPECT_EQ(run.playables.at(1)->getStationObject()->imageUrl, "/s");
}

TEST_F(Answers, StationEditsRatingsAndTalkDefinitions)
{
    const auto edit = read<StationSlidersResponseXmlParser>(
        "<Response><StationEditError level='Error' "
        "nag='upgradeForDJsOff'> No </StationEditError><StationEditError level='error'/></Response>");
    // The upgrade wish comes from the nag attribute, and the text is trimmed.
    EXPECT_TRUE(edit->errors.at(0).wantsPlusUpgrade() && edit->errors[0].text == "No");
    // Levels compare case, so "error" in lower case is not recognised and becomes Other.
    EXPECT_EQ(edit->errors.at(1).level, StationEditError::Level::Other);

    // Only artists inside the Station count, so the one with id 0 is skipped.
    const auto cloud = read<StationTagCloudXmlParser>(
        "<Response><Artist id='0'/><Station><Artist id='1' ntrack='5'/></Station></Response>");
    EXPECT_EQ(cloud->artistArray.at(0)->numTracks, 5);

    // Ratings are found at different depths, and a rating that is not a number still leaves its
    // entry in the list.
    const auto ratings = read<StationRatingsXmlParser>(
        "<a><b><TrackRating songid='1' rating='-100'/></b><ArtistRating artist='A' rating='x'/></a>");
    EXPECT_TRUE(ratings->trackRatings.at(0).rating == -100 && ratings->trackRatings[0].songId == "1");
    EXPECT_EQ(ratings->artistRatings.at(0).artistName, "A");

    const auto talk = read<TalkStationDefinitionXmlParser>(
        "<Response><CustomNewsStation type='t'><Category rank='2'><SubCat id='a' srank='0'/><SubCat id='b' srank='1'/>"
        "</Category><Category rank='1'/></CustomNewsStation></Response>");
    const auto& first = talk->talkStationDefinition->rootCategory.subcategories.at(0);
    // "b" with srank 1 comes first, although "a" with srank 0 is listed before it.
    EXPECT_TRUE(first.subcategories.at(0).categoryId == "b" && first.subcategories[0].isSelected());
}

// Damages a document in three ways: cut at every length, wrapped in a foreign root, and stripped
// of its attributes. A cut must make the parse fail, while the other two are well-formed XML and
// must succeed. A fresh parser is used each time so that no state carries over.
template <class Parser>
void expectToSurviveDamageTo(const QByteArray& document)
{
    SCOPED_TRACE(document.left(20).toStdString());
    // Starts with the empty document and stops one byte short of the whole. The document must
    // therefore end with its closing tag: with trailing white space, the last cuts would still be
    // complete and would parse.
    for (qsizetype length = 0; length < document.size(); ++length)
        EXPECT_FALSE(Parser().parseData(document.left(length)));
    EXPECT_TRUE(Parser().parseData("<wrong>" + document + "</wrong>"));

    // The pattern matches double-quoted attributes after a space, so documents passed in should
    // not use single quotes.
    QString withoutAttributes = QString(document).remove(QRegularExpression(R"( \w+="[^"]*")"));
    EXPECT_TRUE(Parser().parseString(withoutAttributes));
}

TEST_F(Answers, DamagedDocumentsFailOrComeOutEmpty)
{
    expectToSurviveDamageTo<NextTrackResponseXmlParser>(kNextTrack);
    expectToSurviveDamageTo<UserContentXmlParser>(kUserContent);
    expectToSurviveDamageTo<StationDescriptionXmlParser>(kFullStation);
    expectToSurviveDamageTo<RQTrackInfoXmlParser>(kSong);
    expectToSurviveDamageTo<AlbumInfoXmlParser>(kAlbum);
    expectToSurviveDamageTo<ArtistInfoXmlParser>(kArtist);
    expectToSurviveDamageTo<RQActivitiesXmlParser>(kActivities);
    expectToSurviveDamageTo<PlaylistXmlParser>(
        R"(<Playlist playlistid="p"><description/><songs><song/></songs></Playlist>)");

    // One depth lies within the reader's limit and the other far beyond it. The deep tree must be
    // refused cleanly, since unbounded recursion over 100'000 levels could exhaust the stack.
    for (const int depth : {200, 100'000}) {
        const QByteArray tree = QByteArray("<Category>").repeated(depth) + QByteArray("</Category>").repeated(depth);
        StationListXmlParser parser;
        const bool isReadable = depth < xml::Reader::kMaximumDepth;
        EXPECT_EQ(parser.parseData("<Stations><Categories>" + tree + "</Categories></Stations>"), isReadable);
        // A listing counts as loaded only if the whole document could be read.
        EXPECT_EQ(parser.stationListing->loaded, isReadable);
    }
}

} // namespace
} // namespace vzt::radio
