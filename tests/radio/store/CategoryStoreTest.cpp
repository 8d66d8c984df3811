/*
 * Follows what the service or the user puts into the category store, play history, recent searches
 * and presets, through sorting and limits to what is left after a restart. Some tests run in
 * stages: the first run fills the stores and calls relaunch(), and the relaunched run enters the
 * same body with isRelaunched() true. station() gives the same object for the same name, which
 * lets one be filled in over several lines and compared by pointer.
 */
#include "platform/foundation/Files.h"
#include "radio/base/settings/Prefs.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/service/ServiceStores.h"
#include "radio/store/StorePlayback.h"
#include "radio/store/entities/RQKHistory.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"
#include "radio/store/presets/PresetManagerV6.h"
#include "radio/store/recents/RQKRecentsManager.h"
#include "radio/store/recents/RecentSearches.h"
#include "tests/radio/store/StoreFixture.h"

namespace vzt::radio {
namespace {

// Stands in for the player and records what the stores ask of it. playsAutomatically starts out
// true, so finding it false proves that a store turned it off.
struct Playback : StorePlayback {
    std::shared_ptr<RQTrack> currentTrack() override { return track; }
    std::shared_ptr<RQPlayable> getCurrentPlayable() override { return playable; }
    bool hasCurrentTrackPattern() override { return bool(playable); }
    void setShouldPlayAutomatically(bool should) override { playsAutomatically = should; }
    void playObject(const std::shared_ptr<RQPlayable>& item) override { playable = item; }

    std::shared_ptr<RQTrack> track;
    std::shared_ptr<RQPlayable> playable;
    bool playsAutomatically = true;
};

class CategoryStoreTest : public StoreFixture {
protected:
    CategoryStoreTest()
    {
        user.setAccountID("1");
        StorePlayback::install(playback);
    }

    static std::shared_ptr<StationListing> listingOf(const std::vector<Attributes>& entries)
    {
        const auto listing = make<StationListing>();
        for (const Attributes& entry : entries)
            listing->addCategory(make<StationCategory>(entry));
        return listing;
    }

    static std::shared_ptr<SearchResult> search(int id)
    {
        return make<SearchResult>("artist", Attributes{{"id", QString::number(id)}, {"name", "Artist"}});
    }

    std::shared_ptr<Playback> playback = std::make_shared<Playback>();
    RQKRecentsManager& history = RQKRecentsManager::defaultManager();
};

TEST_F(CategoryStoreTest, TheListingFileKeepsTwentyRecentsAndTheTopOfTheMap)
{
    Prefs::setBoolPref(false, kPrefUseV6);
    if (isRelaunched()) {
        // The saved file gives back the map's categories without their contents; recents stay null
        // until a listing is populated, even an empty one.
        EXPECT_FALSE(categories().loadedFromServer() || categories().recentlyPlayed());
        EXPECT_EQ(names(categories().categoryMap()), "Talk");
        EXPECT_EQ(categories().categoryMap()->itemList[0]->as<StationCategory>()->itemCount(), 0);
        categories().populateStationList(listingOf({}), 0);
        EXPECT_EQ(categories().recentlyPlayed()->itemCount(), 20);
        EXPECT_TRUE(names(categories().recentlyPlayed()).startsWith("s5,s20,s19"));
        return;
    }
    // An unreadable file counts as no listing. It has to be written before this test first uses
    // the store.
    files::write(RQStorage::getStationListingFilename(), "damaged");
    EXPECT_FALSE(categories().listing());
    categories().populateStationList(
        listingOf({{{"name", "Recents"}, {"sid", "recentplays"}}, {{"name", "Jazz"}, {"id", "4"}}}), 3);
    // Id 4 is Jazz in the listing and id 5 matches nothing there, so Talk resolves to the genre
    // list.
    categories().populateCategoryMap({{{{"name", "Talk"}, {"sid", "talk"}}, {{{{"id", "4"}}}, {{{"id", "5"}}}}}});
    EXPECT_EQ(
        categories().getCategoriesForSuperCategory(*categories().categoryMap()->itemList[0]->as<StationCategory>()),
        categories().genreList());
    // s0 to s20 are 21 items, so s0 falls out at the limit of 20; adding s5 again moves it to the
    // front instead of listing it twice.
    for (int index = 0; index <= 20; ++index)
        categories().addRecentlyPlayedItem(station("s" + QString::number(index)));
    categories().addRecentlyPlayedItem(station("s5"));
    EXPECT_TRUE(relaunch());
}

TEST_F(CategoryStoreTest, GenresAndBookmarksAreSortedIntoTheirCategories)
{
    categories().populateStationList(
        listingOf(
            {{{"name", "Rock"}, {"id", "2"}}, {{"name", "Blues"}, {"id", "3"}}, {{"name", "Sports"}, {"sid", "zolt"}},
                {{"name", "Top"}, {"sid", "topstations"}}, {{"name", "World"}, {"id", "1007"}}}),
        5);
    // The top stations lead, Sports and World follow as special, and the remaining genres are
    // sorted by name, whatever their order in the listing.
    EXPECT_EQ(names(categories().genreStuff()), "Top,Sports,World,Blues,Rock");
    EXPECT_EQ(names(categories().genresWithoutSpecialNews()), "Top,Blues,Rock");
    EXPECT_EQ(names(categories().genresWithOnlySpecialNews()), "Sports,World");

    station("artist")->updateFromTypeStr("artist:9");
    station("album")->type = station("list")->type = RQStation::Type::Uri;
    // An album id is enough to file the station under albums, although it has a playlist's address
    // too.
    station("album")->albumId = "8";
    station("album")->playlistUri = station("list")->playlistUri = "playlists/1/3";
    categories().populateBookmarks({station("plain"), station("artist"), station("album"), station("list")});
    categories().addCustomStation(station("own"));
    EXPECT_EQ(names(categories().myDrovellStations()), "own,plain");
    EXPECT_EQ(names(categories().bookmarkedArtists()), "artist");
    EXPECT_EQ(names(categories().bookmarkedAlbums()), "album");
    EXPECT_EQ(categories().myDrovellPlaylists()->itemList.at(0)->identity(), "playlists/1/3");
    categories().removeCustomStation(station("own"));
    EXPECT_EQ(names(categories().myDrovellStations()), "plain");

    categories().clear();
    EXPECT_FALSE(categories().loadedFromServer());
    EXPECT_EQ(categories().myDrovellStations()->itemCount() + categories().myDrovellPlaylists()->itemCount(), 0);
}

TEST_F(CategoryStoreTest, DevicePresetsBecomeDownloadsAndAreComparedLiterally)
{
    if (!isRelaunched()) {
        files::write(RQStorage::getDevicePresetsFilename(), "damaged");
        EXPECT_EQ(names(categories().cachedContent()), "");
        // The result is sorted by name, and a station without one shows as unknown. other/1, whose
        // address begins with neither playlists nor albumplaylists, is left out.
        serviceStores().replaceDevicePresets(
            {make<DevicePresetStation>("stations/1/a", "Named"), make<DevicePresetStation>("stations/1/b")},
            {make<DevicePresetPlaylist>("playlists/1/2", "List"),
                make<DevicePresetPlaylist>("albumplaylists/7", "Album"),
                make<DevicePresetPlaylist>("other/1", "Other")});
        clock::advance(100ms);
        // There is no return here: the checks below run in the relaunched process and again in
        // this one.
        EXPECT_TRUE(relaunch());
    }
    EXPECT_EQ(names(categories().cachedContent()), "Album,List,Named,unknown");
    EXPECT_EQ(categories().cachedAlbums()->itemList.at(0)->identity(), "7");

    DevicePresetList& presets = *DevicePresetsModel::sharedPresets().presets;
    // As a pattern, .* would remove both stations and the lone bracket below would be malformed;
    // taken literally they match nothing.
    presets.removePresetStationForSid(".*");
    EXPECT_FALSE(presets.presetStationForSid("stations/1/["));
    // Ids match regardless of case, so this replaces stations/1/a: the size stays 2 and the new
    // entry goes to the back.
    presets.setPresetStation("Again", "STATIONS/1/A");
    ASSERT_EQ(presets.stationList().size(), 2u);
    EXPECT_EQ(presets.presetStationForSid("stations/1/a"), presets.stationList().back());
}

TEST_F(CategoryStoreTest, HistoryOutlastsARestartAndGivesTwentyFiveRows)
{
    if (!isRelaunched()) {
        playback->playable = station("jazz");
        playback->track = make<RQTrack>();
        playback->track->type = "radio";
        for (int index = 0; index < 30; ++index) {
            // Thirty plays of 28 tracks: indexes 28 and 29 repeat 0 and 1, so the newest play is
            // track 1.
            playback->track->tid = QString::number(index % 28);
            history.recordCurrentTrack();
            clock::advance(1s);
        }
        // A news item is not recorded, or the count below would be 31.
        playback->track->songType = "news";
        history.recordCurrentTrack();
        EXPECT_TRUE(relaunch());
    }
    const auto jazz = RQStation::stationFromId("jazz");
    EXPECT_EQ(history.numberOfRecentTracksForPlayable(*jazz), 30);
    EXPECT_EQ(stored<RQKTrack>().size(), 28u);
    // The default order is oldest first and stops after 25 rows, at track 24; with false the
    // newest comes first.
    EXPECT_EQ(history.recentTracksForPlayable(*jazz).value().back()->tid, "24");
    EXPECT_EQ(history.recentTracksForPlayable(*jazz, false).value().front()->tid, "1");
    EXPECT_FALSE(history.recentTracksForPlayable(*station("never")));
    EXPECT_EQ(history.getAllRecentPlayableContexts(), ListOf<RQPlayable>{jazz});
    EXPECT_EQ(jazz->stationName, "jazz");
}

TEST_F(CategoryStoreTest, TheServicesRecentsSeedAnEmptyHistoryAndLoadTheLatestWithoutPlaying)
{
    clock::setFrozen(true);
    categories().populateRecents({station("new"), station("old")});
    EXPECT_EQ(playback->playable, station("new"));
    EXPECT_FALSE(playback->playsAutomatically);

    // The history is no longer empty, so these recents neither enter it nor change what is loaded.
    categories().populateRecents({station("later")});
    EXPECT_EQ(playback->playable, station("new"));
    const auto byTime = history.getAllRecentPlayableContextsWithDate();
    ASSERT_EQ(byTime.size(), 2);
    // The recents are handed over without times and are dated back, the first by 8,639,900
    // seconds, just under 100 days. The frozen clock makes the key exact.
    EXPECT_EQ(byTime[QString::number(clock::now().toSecsSinceEpoch() - 8'639'900) + ".000000"], station("new"));
}

TEST_F(CategoryStoreTest, SearchesAndSlotsAreKeptUntilAnAccountReset)
{
    RecentSearches& searches = RecentSearches::sharedSearches();
    PresetManagerV6& presets = PresetManagerV6::sharedManager();
    if (isRelaunched()) {
        const bool wasReset = test::relaunchStage() == "reset";
        searches.restoreRecentSearches();
        ASSERT_EQ(searches.recentSearches().size(), wasReset ? 0u : 12u);
        EXPECT_TRUE(wasReset || searches.recentSearches()[0]->isEqual(search(3).get()));
        EXPECT_EQ(presets.presetAlreadyExists(*station("slot")), !wasReset);
        EXPECT_EQ(DevicePresetsModel::sharedPresets().presets->stationList().empty(), wasReset);
        return;
    }
    // Adding 13 pushes out 1 at the limit of 12; the repeated 3 then moves to the front without
    // adding an entry.
    for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3})
        searches.addRecentSearch(search(id));
    presets.setPreset(station("slot"), 5);
    presets.setPreset(station("gone"), 1);
    presets.removePreset(*station("gone"));
    // Damaged bytes leave slot 0 empty. With 1 vacated again and 5 filled, five slots are null.
    Prefs::setPref(QByteArray("damaged"), "presetV6:0");
    EXPECT_EQ(std::ranges::count(presets.presets(), nullptr), 5);
    serviceStores().replaceDevicePresets({make<DevicePresetStation>("stations/1/a")}, {});
    EXPECT_TRUE(relaunch());

    // This has to follow the first relaunch, which checks that the same data was kept.
    searches.clearRecentSearches();
    presets.clearAllPresets();
    RQStorage::sharedStorage().deleteFilesForAccountReset();
    EXPECT_TRUE(relaunch("reset"));
}

} // namespace
} // namespace vzt::radio
