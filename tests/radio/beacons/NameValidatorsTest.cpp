/*
 * Checks the name validators against the shared category store, which SetUp fills with two custom
 * stations, one of them nameless, and one custom playlist. A refusal returns false and also shows
 * a message through ServiceAlerts. The fixture's presenter collects those messages in order, so
 * the tests compare both verdicts and texts. Store and presenter outlive a single test, so SetUp
 * fills the one and TearDown clears the other.
 */
#include "radio/beacons/validators/RQCustomItemNameValidator.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/StationListing.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/store/categories/RQKCategoryStore.h"

#include <gtest/gtest.h>

namespace vzt::radio {
namespace {

class NameValidators : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so TearDown must replace it before the fixture is
        // destroyed.
        ServiceAlerts::setPresenter([this](const QString&, const QString& message) { alerts.append(message); });
        RQKCategoryStore& store = RQKCategoryStore::sharedStore();
        store.populateStationList(make<StationListing>(), 0);
        store.populateCustomStations({station("Morning Mix"), station("")});
        store.populateCustomPlaylists({playlist("Road Trip")});
    }

    void TearDown() override { ServiceAlerts::setPresenter({}); }

    static std::shared_ptr<RQStation> station(const QString& name)
    {
        auto station = make<RQStation>();
        station->sid = "stations/7/" + name;
        station->stationName = name;
        station->custom = true;
        return station;
    }

    static std::shared_ptr<RQPlaylist> playlist(const QString& name)
    {
        auto playlist = make<RQPlaylist>();
        playlist->uri = "playlists/7/" + name;
        playlist->name = name;
        return playlist;
    }

    QStringList alerts;
};

TEST_F(NameValidators, RefuseAnEmptyNameOrAnotherItemsNameWhateverTheCase)
{
    RQCustomStationNameValidator stations;
    EXPECT_FALSE(stations.validateName(""));
    EXPECT_FALSE(stations.validateName("morning mix"));
    EXPECT_FALSE(stations.validateName("MORNING MIX"));
    // Case is ignored but spaces are not: the leading blank makes this a different name from
    // "Morning Mix".
    EXPECT_TRUE(stations.validateName(" morning mix"));
    // The playlists are the playlist validator's business, unless they are handed over.
    EXPECT_TRUE(stations.validateName("road trip"));
    EXPECT_FALSE(stations.validateName("road trip", {playlist("Road Trip")}));
    // Six calls give four messages, because the two accepted names raise none.
    EXPECT_EQ(alerts,
        QStringList({"Please give your new station a name first",
            "You already have a station with this name.  Please choose a different name.",
            "You already have a station with this name.  Please choose a different name.",
            "You already have a station with this name.  Please choose a different name."}));

    alerts.clear();
    RQCustomPlaylistNameValidator playlists;
    EXPECT_FALSE(playlists.validateName("Road trip"));
    EXPECT_TRUE(playlists.validateName("Morning Mix"));
    EXPECT_FALSE(playlists.validateName(""));
    EXPECT_EQ(alerts,
        QStringList({"You already have a playlist with this name.  Please choose a different name.",
            "Please give your new playlist a name first"}));
}

TEST_F(NameValidators, LetAnItemKeepItsOwnNameAndIgnoreNamelessOnes)
{
    RQCustomStationNameValidator stations;
    stations.originalName = "Morning Mix";
    EXPECT_TRUE(stations.validateName("morning MIX"));
    // Of the three stored or passed names, "Morning Mix" drops out as the item's own and "" as
    // nameless, which leaves the playlist handed over.
    EXPECT_EQ(stations.listToCompareUsingAdditionalComparisons({playlist("Road Trip")}), QStringList({"Road Trip"}));

    RQCustomItemNameValidator any;
    // The base validator does not consult the store, so a stored station's name passes here and a
    // clash needs an item handed over in the call.
    EXPECT_TRUE(any.validateName("Morning Mix"));
    EXPECT_FALSE(any.validateName(""));
    EXPECT_FALSE(any.validateName("x", {station("X")}));
    EXPECT_EQ(alerts, QStringList({"Please name your item first", "An item with that name already exists"}));
}

} // namespace
} // namespace vzt::radio
