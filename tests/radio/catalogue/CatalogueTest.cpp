/*
 * Checks the catalogue's data objects: how tracks, playlists, stations and albums are built from
 * server dictionaries, updated by later answers and notifications, listed in categories, archived,
 * and turned into links and image addresses. Stations and playlists are shared by id, so building
 * one from a dictionary may update an object that a test already holds. The fixture fixes the
 * domain, the account and the clock, because all three end up in the expected texts.
 */
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Display.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/ads/AdUrl.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/social/RQShareTargets.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/catalogue/stations/StationListing.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

using testing::ElementsAre;

class Catalogue : public testing::Test {
protected:
    Catalogue()
    {
        configuration::setValue("radio/domain", "radio.test");
        // The first value is the account id and the second its token. The id turns a bare "1" into
        // stations/7/1, and the token appears as ws in the configuration address.
        CatalogueAccount::setSource({[] { return "7"; }, [] { return "secret"; }});
        // With the clock frozen, the share time, the image month and the age of a definition have
        // exact expected values.
        clock::setFrozen(true);
        clock::setNow(QDateTime({2016, 5, 10}, {12, 0}, Qt::UTC));
    }

    static std::shared_ptr<RQStation> station(const Attributes& dict)
    {
        return RQStation::stationFromStationListDict(dict);
    }

    static QString namesIn(const StationCategory& category)
    {
        // Joins the sort names into one string, so a single comparison checks both content and
        // order.
        QString names;
        for (const auto& item : category.itemList)
            names += item->sortName();
        return names;
    }
};

TEST_F(Catalogue, EachClassHasItsOwnRuleForLaterAnswers)
{
    // Where two keys compete, pid wins over perfId and name over title.
    const auto track = RQTrack::trackFromFullSongDict(
        {{"tid", "1"}, {"pid", "p"}, {"perfId", "q"}, {"name", "Name"}, {"title", "Title"}, {"albumName", "LP"}});
    track->updateFromCommonDict({{"trackId", "2"}, {"copyright", ""}});
    EXPECT_EQ(track->tid, "1");
    EXPECT_EQ(track->songTid, "1");
    EXPECT_EQ(track->pid, "p");
    EXPECT_EQ(track->title(), "Name");
    EXPECT_EQ(track->albumName, "LP");
    EXPECT_EQ(track->copyright, "");
    EXPECT_FALSE(track->advisory);

    const auto playlist
        = RQPlaylist::playlistFromStationsDict({{"sid", "playlists/7/1"}, {"image", "i"}, {"lmtime", "t"}});
    // The result is dropped on purpose: the id matches, so the call updates the playlist made
    // above. This form clears lmtime when the answer lacks it but keeps the image, and it takes
    // tone while passing over vzwRbt, which updateFromPlaylistDict does read.
    RQPlaylist::playlistFromPlaylistsDict({{"id", "playlists/7/1"}, {"songs", "12"}, {"vzwRbt", "1"}, {"tone", "2"}});
    EXPECT_FALSE(playlist->lmtime);
    EXPECT_EQ(playlist->imageUrl, "i");
    EXPECT_TRUE(playlist->tone && !playlist->ringback);
    playlist->removeLastTrack();
    // No tracks are loaded, so there is nothing to remove and the count of 12 from the server
    // stands. Once addTracks has run, even with an empty list, the loaded list decides and the
    // count is 0.
    EXPECT_EQ(playlist->trackCount(), 12);
    playlist->updateFromPlaylistDict({{"playlistid", "playlists/7/1"}, {"vzwRbt", "1"}});
    EXPECT_TRUE(playlist->ringback);
    EXPECT_FALSE(playlist->hasRingback()) << "this is not the carrier that sells them";
    playlist->addTracks({});
    EXPECT_EQ(playlist->trackCount(), 0);
}

TEST_F(Catalogue, WhatATrackAllowsFollowsFromItsType)
{
    // The last four: rate, show information, share, is an ad.
    const std::tuple<const char*, const char*, bool, bool, bool, bool> cases[] = {
        {"radio", "song", true, true, true, false},
        {"radio", "news", true, false, false, false},
        {"radio", "livestream", false, false, false, false},
        {"outtro", "", false, false, true, false},
        {"adembedded", "", false, false, false, true},
        {"tritonaudio", "", false, false, false, true},
    };
    const auto track = RQTrack::trackFromFullSongDict({{"pid", "1"}, {"artistId", "2"}, {"name", "Song"}});
    // One track goes through the whole table, so the answers must follow the current type and not
    // be remembered from the previous row.
    for (const auto& expected : cases) {
        const auto [type, songType] = std::pair(get<0>(expected), get<1>(expected));
        track->type = type;
        track->songType = songType;
        // The two texts compare as the very same pointers and serve to label a failure; the four
        // flags are what is tested.
        EXPECT_EQ(expected,
            std::tuple(type, songType, track->canRateTrack(), track->canShowArtistInfo(), track->canBeShared(),
                track->isAdType()));
    }
    // The track still has the type of the last row, an ad, which hides its title and replaces the
    // artist's name.
    EXPECT_FALSE(track->title());
    EXPECT_EQ(track->artistName(), "Advertisement");
    EXPECT_TRUE(track->isSkippable());
    // Without a skips value the track could be skipped; a value of "0" forbids it.
    track->skips = "0";
    EXPECT_FALSE(track->isSkippable());
}

TEST_F(Catalogue, ATrackTakesTheAnnouncementsForItsCurrentAlbumAndArtist)
{
    const auto track = RQTrack::trackFromFullSongDict({{"albumId", "5"}, {"albumName", "Own"}, {"artistId", "6"}});
    // The cover is announced by a name that holds the album id, here 5, which the track compares
    // with its own album.
    const auto announceCover = [] {
        Notifications::postNotification(
            kNotifyCacheImageReady, "_1_5_0_", nullptr, {{"_image", QImage(1, 1, QImage::Format_RGB32)}});
    };
    const auto album = RQAlbum::albumFromSearchDict({{"id", "5"}});
    const auto artist = make<RQArtist>();
    artist->artistBio = "Bio";
    announceCover();
    Notifications::postNotification(kNotifyAlbumInfoReady, "5", nullptr, {{"AlbumInfo", QVariant::fromValue(album)}});
    Notifications::postNotification(
        kNotifyArtistInfoReady, "6", nullptr, {{"ArtistInfo", QVariant::fromValue(artist)}});
    // Setting the same album id again must not discard the cover and information already received.
    track->setAlbumId(track->albumId());
    EXPECT_TRUE(!track->albumArt.isNull() && track->artistImage.isNull());
    EXPECT_EQ(track->albumInfo(), album);
    EXPECT_EQ(track->artistInfo, "Bio");

    // An announcement without an album drops the one received, and albumInfo() falls back to the
    // track's own fields, hence the name "Own".
    Notifications::postNotification(kNotifyAlbumInfoReady, "5", nullptr);
    EXPECT_EQ(track->albumInfo()->albumName, "Own");
    // A new album id discards the old cover, and the repeated announcement for album 5 no longer
    // matches.
    track->setAlbumId("9");
    announceCover();
    EXPECT_TRUE(track->albumArt.isNull());
    EXPECT_EQ(track->albumInfo()->albumId, "9");
}

TEST_F(Catalogue, AStationsTypeTextDecidesItsKindSeedAndName)
{
    using enum RQStation::Type;
    // The third entry is a pointer to the field that should hold the seed, which lets one loop
    // check artist, performance, album and playlist seeds.
    const std::tuple<const char*, RQStation::Type, OptionalText RQStation::*, const char*, const char*> cases[] = {
        {"", Core, &RQStation::artistId, "1", "Foo"},
        {"artist:987", Artist, &RQStation::artistId, "987", "Foo Radio"},
        {"perf:3", Performance, &RQStation::perfId, "3", "Foo Radio"},
        {"uri:albumplaylists/4", Uri, &RQStation::albumId, "4", "Foo Radio"},
        {"uri:playlists/7/5", Uri, &RQStation::playlistUri, "playlists/7/5", "Foo Radio"},
        {"favs:7", Favorites, &RQStation::artistId, "1", "Foo"},
        {"artistMix", ArtistMix, &RQStation::artistId, "1", "Foo"},
        {"foreign", OtherStation, &RQStation::artistId, "1", "Foo"},
        {"stream", Stream, &RQStation::artistId, "1", "Foo"},
        {"Stream", Other, &RQStation::artistId, "1", "Foo"},
    };
    // Raised before use, so the rows get ids from 101 and the artist:987 row becomes station 102,
    // the one expected in the list below.
    int id = 100;
    for (const auto& [text, type, field, seed, name] : cases) {
        // Each row also passes artistId 1. The text artist:987 overrides it with 987 and turns
        // "Foo" into "Foo Radio", while artistMix leaves both alone. Case matters: "stream" is a
        // Stream, but "Stream" falls to Other.
        const auto made = station({{"id", QString::number(++id)}, {"name", "Foo"}, {"type", text}, {"artistId", "1"}});
        EXPECT_EQ(made->type, type) << text;
        EXPECT_EQ((*made).*field, seed) << text;
        EXPECT_EQ(made->name(), name) << text;
    }
    EXPECT_THAT(RQStation::allStationsOfType(Artist), ElementsAre(RQStation::stationFromSid("stations/7/102")));

    const auto artist = make<RQArtist>("55", "New");
    // Without basicRadio the artist gets no station at all, not even a stub.
    EXPECT_FALSE(RQStation::singleArtistOrStubStationFromArtist(*artist));
    artist->basicRadio = "1";
    station({{"sid", "stations/8/1"}, {"type", "artist:55"}});
    const auto stub = RQStation::singleArtistOrStubStationFromArtist(*artist);
    EXPECT_EQ(stub->loadSource(), RQStation::LoadSource::Stub) << "another account's station does not count";
    EXPECT_TRUE(stub->isBasedOnPlayable(artist.get()));
}

TEST_F(Catalogue, AFullDefinitionGoesStaleAfterHalfAnHour)
{
    const auto live = station({{"id", "4498"}, {"finetune", "disabled"}});
    live->setLoadSource(RQStation::LoadSource::Full);
    // The link carries the account and the time of sharing; 1462881600 is noon UTC on 10 May 2016,
    // the frozen time.
    EXPECT_EQ(live->shareUrl(), "http://www.radio.test/station/custom/7/4498?sharedby=7&sharedon=1462881600");
    clock::advance(1800s);
    // At exactly 1800 seconds the definition is still fresh. Listing the station neither lowers a
    // full definition nor renews its age, since one more second makes it stale.
    live->markAsListed();
    EXPECT_FALSE(live->isStreamingStation());
    clock::advance(1s);
    EXPECT_EQ(live->loadSource(), RQStation::LoadSource::Partial);
    EXPECT_FALSE(live->shareUrl());
    // The station's data has not changed, so this answer depends on the load source as well.
    EXPECT_TRUE(live->isStreamingStation());
}

TEST_F(Catalogue, AStationKeepsItsRatingsCurrent)
{
    const auto rated = station({{"id", "1"}});
    test::NotificationLog ready(kNotifyStationTrackRatingsReady);
    const auto rate = [](const std::shared_ptr<RQStation>& on, const char* title, const char* rating) {
        const auto track = RQTrack::trackFromFullSongDict({{"pid", title}, {"name", title}});
        track->trate = rating;
        Notifications::postNotification(kNotifyTrackRatingChanged, nullptr,
            {{"station", QVariant::fromValue(on)}, {"track", QVariant::fromValue(track)}});
    };
    // Ratings that arrive before the list has been fetched are not added to it.
    rate(rated, "before they were fetched", "1");
    // An empty list means fetched with no ratings, which is different from not fetched, and
    // changes are recorded from here on.
    rated->setTrackRatings(std::vector<TrackRating>());
    rate(station({{"id", "2"}}), "elsewhere", "1");
    rate(rated, "b", "-100");
    // A rating of -1 is a dislike and not a ban, unlike -100. Sending it twice still leaves a
    // single entry for the track.
    rate(rated, "a", "-1");
    rate(rated, "a", "-1");
    EXPECT_TRUE(rated->isTrackBanned("b") && !rated->isTrackBanned("a"));
    rate(rated, "b", "0");

    const auto& ratings = *rated->trackRatings();
    ASSERT_EQ(ratings.size(), 2);
    EXPECT_EQ(ratings[0].trackObject()->trate, "-1");
    // Rating b with 0 lifts the ban but keeps the entry, and wasBanned remembers the earlier -100.
    EXPECT_TRUE(ratings[1].wasBanned);
    test::settle();
    EXPECT_EQ(ready.count(), 4);
}

TEST_F(Catalogue, SlidersOfferWhatTheTierAllows)
{
    int tier = 4;
    // The source reads the variable by reference, so assigning tier further down changes the level
    // without setting the source again.
    Settings::sharedSettings().setAccountLevelSource([&] { return tier; });
    const auto discovery = RQStationSlider::sliderFromDict({{"type", "Artist Discovery"}, {"value", "?"}});
    const auto news = RQStationSlider::sliderFromDict({{"type", "news"}, {"value", "OFF"}});
    station({{"id", "1"}})->sliders = {discovery, news};
    // The value "?" is not among the valid ones, so the slider shows the first one this tier
    // allows.
    EXPECT_EQ(discovery->currentDisplayValue(), "Some");
    EXPECT_THAT(*discovery->validValues(), ElementsAre("some", "more", "maximum"));
    EXPECT_TRUE(news->displayDescription().endsWith("hour. (subscription required)"));
    // The news slider requires a higher tier, so the call leaves it off at 4 and turns it on at 5.
    RQStation::setAllHeadlineNews(true);
    EXPECT_EQ(news->currentValue(), "off");

    tier = 5;
    RQStation::setAllHeadlineNews(true);
    // A value set this way counts as the slider's settled state, not as an edit waiting to be
    // saved.
    EXPECT_TRUE(news->currentValue() == "on" && !news->isDirty());
    // An index beyond the list reads as "minimum" instead of failing, and the slider counts as
    // changed.
    discovery->currentValueIndex = 9;
    EXPECT_EQ(discovery->currentValue(), "minimum");
    EXPECT_TRUE(discovery->isDirty());
}

TEST_F(Catalogue, ACategoryHoldsEachItemOnceInItsOwnOrder)
{
    const auto b = station({{"id", "1"}, {"name", "b"}});
    const auto c = RQPlaylist::playlistFromPlaylistsDict({{"id", "playlists/7/1"}, {"name", "c"}});
    // Each call builds another album object with the same id, so duplicates have to be recognised
    // by identity and not by pointer.
    const auto album = [] { return RQAlbum::albumFromSearchDict({{"id", "1"}, {"name", "A"}}); };

    StationListing listing;
    const auto kept = listing.favorites();
    // The null entry is skipped, and the second album takes the first one's place in the list but
    // at the end, which gives bcA.
    kept->addItems({album(), b, nullptr, c, album()});
    EXPECT_EQ(namesIn(*kept), "bcA");
    // With false the album goes to the front, and its earlier entry is removed.
    kept->addItem(album(), false);
    EXPECT_EQ(namesIn(*kept), "Abc");
    kept->removeItem(kept->itemList.front().get());
    EXPECT_EQ(namesIn(*kept), "bc");

    const auto sorted = listing.customStations();
    sorted->addItems({c, b});
    // This category sorts by name, but sorting is held back during editing. The album therefore
    // stays behind b and c until doneEditing() puts it first.
    sorted->startEditing();
    sorted->addItem(album());
    EXPECT_EQ(namesIn(*sorted), "bcA");
    sorted->doneEditing();
    EXPECT_EQ(namesIn(*sorted), "Abc");

    listing.addCategory(make<StationCategory>("Old", "news"));
    listing.addCategory(make<StationCategory>("News", "news"));
    EXPECT_EQ(listing.genreList.size(), 2);
    // The genre text is found by searching the categories that hold the station, so b has to be
    // added first.
    listing.newsStations()->addItem(b);
    EXPECT_EQ(b->genreString(listing.genreList), "NEWS STATIONS");
}

TEST_F(Catalogue, AnArchivedCategoryYieldsTheSharedObjectsInANewProcess)
{
    const QString path = test::home() + "/listing";
    // The first process writes the archive and starts the program again; the second takes the path
    // below. Reading in a new process ensures that the objects come from the archive and not from
    // memory.
    if (!test::isRelaunched()) {
        const auto track = RQTrack::trackFromAlbumTrackDict({{"id", "t"}, {"name", "Song"}, {"albumId", "5"}});
        track->trackLyricsInfo = make<RQTrackLyricsInfo>();
        // An empty credit and missing lyrics are different states, and both have to survive the
        // archive.
        track->trackLyricsInfo->lyricsCredit = "";
        const auto category = make<StationCategory>("Mine", "favorites");
        // Five items go in and four are expected back: the playlist made without an id is not
        // kept.
        category->addItems({station({{"id", "1"}, {"name", "Jazz"}}),
            RQPlaylist::playlistFromPlaylistsDict({{"id", "playlists/7/2"}, {"songs", "3"}}), make<RQPlaylist>(), track,
            make<SearchResult>("station", Attributes{{"id", "1"}, {"pinned", "true"}})});
        ASSERT_TRUE(archive::writeFile(path, archived(category)));
        EXPECT_TRUE(test::relaunch());
        return;
    }

    // Created before the archive is read, so that reading has to find this object, add the
    // archived name to it and leave its sig alone.
    const auto known = station({{"id", "1"}, {"sig", "s"}});
    const auto category = unarchived<StationCategory>(archive::readFile(path, catalogueArchiveClasses()));
    ASSERT_TRUE(category && category->isFavoriteStationsCategory());
    ASSERT_EQ(category->itemCount(), 4);
    EXPECT_EQ(category->itemList[0], known);
    EXPECT_TRUE(known->stationName == "Jazz" && known->sig == "s" && known->type == RQStation::Type::Core);
    EXPECT_EQ(category->itemList[1], RQPlaylist::playlistFromId("2"));
    EXPECT_EQ(RQPlaylist::playlistFromId("2")->trackCount(), 3);

    const auto* track = category->itemList[2]->as<RQTrack>();
    EXPECT_TRUE(track->songTid == "t" && track->title() == "Song" && track->albumId() == "5");
    EXPECT_EQ(track->trackLyricsInfo->lyricsCredit, "");
    EXPECT_FALSE(track->trackLyricsInfo->lyrics);
    const auto* result = category->itemList[3]->as<SearchResult>();
    // The result is linked to the shared station too, not to a copy of it.
    EXPECT_TRUE(result->pinned && result->isStationResult() && result->baseObject == known);
}

TEST_F(Catalogue, SearchResultsSurviveTheirDictionaryForm)
{
    ListOf<SearchResult> results;
    for (const char* type : {"artist", "album", "station"}) {
        // All three results have id 1 and differ in type, so they count as different items and the
        // list ends with three entries.
        const auto result = make<SearchResult>(type, Attributes{{"id", "1"}, {"name", "N"}});
        EXPECT_TRUE(SearchResult::resultFromDictionary(result->asSearchDictionary())->isEqual(result.get())) << type;
        replaceOrAddObject(results, result);
    }
    EXPECT_EQ(results.size(), 3);
    // A search result does not count as the same playable even when compared with itself.
    EXPECT_FALSE(results[0]->equalsPlayable(results[0].get()));

    // A result from recommendations gives its artist basicRadio "1" although the dictionary lacks
    // it, while olicensed keeps the value supplied.
    const SearchResult recommended("artist", {{"olicensed", "0"}}, SearchResult::Source::Recommendations);
    EXPECT_TRUE(recommended.getArtistObject()->olicensed == "0" && recommended.getArtistObject()->basicRadio == "1");
}

TEST_F(Catalogue, LinksNameItems)
{
    // An id without an account is completed with account 7, so prog:2755 becomes stations/7/2755.
    // A sid takes precedence over aid, and one that cannot be understood ends the search instead
    // of falling back to aid. A bare query without a scheme names nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"drovell://sid=prog:2755", "stations/7/2755"},
        {"http://radio.test/?x=1&sid=stations/8/9&aid=3", "stations/8/9"},
        {"http://radio.test/?aid=3", "artist:3"},
        {"drovell://play?alid=4", "albumplaylists/4"},
        {"drovell://plid=playlists/7/5", "playlists/7/5"},
        {"drovell://sid=other&aid=3", "none"},
        {"?aid=3", "none"},
    };
    for (const auto& [url, watchId] : cases) {
        const auto item = itemFromDrovellUrl(url);
        EXPECT_EQ(item ? item->watchId() : "none", watchId) << url;
    }
    const auto song = itemFromDrovellUrl("drovell://perf=6");
    EXPECT_TRUE(song->as<RQTrack>()->pid == "6" && RightsManagement::canPlayStation(song.get()));

    EXPECT_EQ(RQShareTarget_ServerSocialNetwork("Twitter", "T", false).configurationUrl(),
        "https://store.radio.test/acctmgmt/mobile/MobileSocialNetworking.do?skin=mobile&site=drovell&ws=secret");
    // The base ends before the first part that contains an equals sign. That part is split at its
    // first one, so x has the value a=b. The empty part is dropped, bare becomes a key with an
    // empty value, and the keys are written back with bare ahead of x.
    const auto adUrl = AdUrl::adUrlFromUrlString("/ad/flag/x=a=b//bare");
    EXPECT_EQ(adUrl.baseUrl, "/ad/flag");
    EXPECT_EQ(adUrl.urlString(), "/ad/flag/bare=/x=a=b");
}

TEST_F(Catalogue, ImageAddresses)
{
    display::setScale(2.6);
    const QString host = "http://" + Settings::sharedSettings().getImagesDomain();
    const QString layout = Settings::sharedSettings().useV6() ? "/ios/2" : "/ios/1";
    const auto artist = make<RQArtist>("3", "A");
    const auto withBase = make<RQArtist>();
    withBase->imageUrl = "/isv1/x";
    const auto track = RQTrack::trackFromFullSongDict({{"albumId", "4"}});
    EXPECT_FALSE(track->fullImageUrlForSize(6));
    // Any base set here makes the full address available; the text itself does not appear in the
    // result, which uses the configured host.
    track->trackImageURL.imageServicesBaseURL = "elsewhere";

    // The part v201605 is the frozen month, May 2016. An item with its own imageUrl gets no such
    // token, and its leading slash is kept, hence the double one. A plain station is addressed by
    // its id alone, an artistMix station by account and id.
    const std::tuple<std::shared_ptr<RQPlayable>, int, const char*, const char*> cases[] = {
        {withBase, 1, "//isv1/x", "/fill/5,0/88.jpg"},
        {artist, 10, "/isv1/artistThumbnail/v201605/3", "/fill/5,0/44.jpg"},
        {artist, 5, "/isv1/artist/v201605/3", "/fit/5,0/x450.jpg"},
        {track, 6, "/isv1/album/v201605/4", "/fill/5,0/500.jpg"},
        {station({{"id", "1"}, {"type", ""}}), 2, "/isv1/station/v201605/1", "/fit/5,0/200x100.png"},
        {station({{"id", "2"}, {"type", "artistMix"}}), 7, "/isv1/station/v201605/7/2", "/fit/5,0/640x.jpg"},
        {RQPlaylist::playlistFromId("5"), 99, "/isv1/playlist/v201605/7/5", "/fill/5,0/250.jpg"},
    };
    for (const auto& [item, size, path, tail] : cases)
        EXPECT_EQ(item->fullImageUrlForSize(size), host + path + layout + tail);

    clock::setNow(QDateTime({2014, 12, 30}, {12, 0}, Qt::UTC));
    // The year is that of the calendar week: 30 December 2014 lies in the first week of 2015, so
    // 2015 is joined with month 12.
    EXPECT_EQ(RQItemImageUrlConstructor::currentCacheBustToken(), "201512");
}

TEST(TalkStationCategory, SelectsAndReordersSubcategories)
{
    TalkStationCategory top{.rank = "3"};
    for (const char* name : {"a", "b", "c"})
        top.addSubcategory({.name = name, .rank = "1", .isSubcategory = true});
    top.setSelected(true);
    top.subcategories[0].setSelected(true);
    // Deselecting b sets its rank to 0, while a and c keep 1.
    top.subcategories[1].setSelected(false);
    // Index 3 is one past the last entry and moves a to the end, giving b, c, a. The move from 3
    // has no entry to take and changes nothing.
    top.moveSubcategoryFromIndex(0, 3);
    top.moveSubcategoryFromIndex(3, 0);
    // Rank 0 goes behind rank 1 and equal ranks keep their order, so b, c, a becomes c, a, b.
    top.refreshOrderFromRanking();

    QString order;
    for (const auto& entry : top.subcategories)
        order += *entry.name + *entry.rank;
    EXPECT_EQ(order, "c1a1b0");
    // Selecting a category that already has a rank leaves that rank alone.
    EXPECT_EQ(top.rank, "3");
}

} // namespace
} // namespace vzt::radio
