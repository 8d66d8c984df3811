/*
 * Checks how changes to a station reach the service: sliders, names, artists, ratings, creation
 * and deletion. The fixture signs in and freezes the clock, which makes the ctime in rating
 * requests exact and lets a test decide when a delayed call may go. Saves take their input from a
 * Session, whose station and ratings the service changes as answers arrive. The tests therefore
 * look at the XML sent and also at what is left in those objects, since refused changes must
 * remain to be saved again.
 */
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/catalogue/stations/StationEditError.h"
#include "radio/service/ServiceStores.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

class StationEdits : public test::RadioFixture {
protected:
    StationEdits()
    {
        signIn();
        clock::setFrozen(true);
        clock::setNow(QDateTime::fromSecsSinceEpoch(1400000000));
        // The account is part of the sid, so this line has to follow signIn. Requests use the sid
        // whole or cut down to the account and 77, depending on the call.
        station = RQStation::stationFromSid("stations/" + account() + "/77");
    }

    // Plays the part of the editing screen. The ratings are handed out by reference, so the
    // service can empty the session's own list once they are sent.
    struct Session : StationEditSession {
        std::shared_ptr<RQStation> station() const override { return edited; }
        ListOf<RQArtist> coreArtists() const override { return seeds; }
        QString pendingImageUrl() const override { return image; }
        std::vector<TrackRating>& trackRatings() override { return ratings; }

        std::shared_ptr<RQStation> edited;
        ListOf<RQArtist> seeds;
        QString image;
        std::vector<TrackRating> ratings;
    };

    // The saved value sets the starting index and the chosen one moves the current index away from
    // it, which makes the slider dirty. The chosen text must be among the slider's values, as
    // indexOf gives -1 otherwise.
    static std::shared_ptr<RQStationSlider> slider(const char* type, const char* saved, const char* chosen)
    {
        auto made = RQStationSlider::sliderFromDict({{"type", type}, {"value", saved}});
        made->currentValueIndex = int(made->values().indexOf(chosen));
        return made;
    }

    static std::shared_ptr<StationArtist> artist(const char* id, const char* name, StationArtist::Type type)
    {
        auto made = make<StationArtist>();
        made->artistId = id;
        made->artistName = name;
        made->type = type;
        return made;
    }

    static TrackRating rating(const char* pid, int value)
    {
        TrackRating made;
        made.pid = pid;
        made.rating = value;
        return made;
    }

    std::shared_ptr<RQStation> station;
};

TEST_F(StationEdits, SlidersSettleByWhatTheServiceRefused)
{
    const auto unchanged = slider("favorites", "auto", "auto");
    const auto popularity = slider("popularity", "auto", "hits");
    const auto age = slider("age", "auto", "older");
    // Favorites has the same saved and chosen value, so it must be missing from the request below.
    station->sliders = {unchanged, popularity, age};
    const QString path = "/wsv1/edit/*";
    // The answer as a whole is a failure, but its errors decide slider by slider: level Error
    // refuses popularity, while Informational lets age stand.
    newsroom.serve(path,
        {"<Response status='fail'><StationEditError level='Error' node='popularity'>No</StationEditError>"
         "<StationEditError level='Informational' node='age'>Fine</StationEditError></Response>"});
    const auto refused = outcomeOf([&] { service.saveSliders(station); }, kNotifySaveStationSlidersFailure);
    EXPECT_EQ(lastRequest().method + ' ' + lastTarget() + ' ' + lastRequest().body,
        "POST /wsv1/edit/" + *station->sid
            + " <Station><Sliders><Slider type=\"popularity\" value=\"hits\" /><Slider type=\"age\" value=\"older\" />"
              "</Sliders></Station>");
    // Both entries are passed on, the informational one too.
    EXPECT_EQ(refused.userInfo["errors"].value<std::vector<StationEditError>>().size(), 2u);
    // The refused slider goes back from hits to its saved auto, while the accepted one makes older
    // its saved value. Neither is dirty afterwards.
    EXPECT_EQ(popularity->currentValue(), "auto");
    EXPECT_EQ(age->currentValue(), "older");
    EXPECT_FALSE(popularity->isDirty() || age->isDirty());

    newsroom.clearRequests();
    // With no dirty slider left, the save succeeds without asking the service.
    EXPECT_EQ(outcomeOf([&] { service.saveSliders(station); }, kNotifySaveStationSlidersSuccess).userInfo.keys(),
        QStringList{"station"});
    EXPECT_TRUE(newsroom.requests().isEmpty());

    // A refusal without errors, and a failure of the transport, refuse every slider; an unreadable answer settles none.
    const std::pair<newsroom::Fault, bool> faults[]
        = {{{.body = "<Response status='fail'/>"}, false}, {{.cutAfter = 3}, false}, {{.body = "<Response"}, true}};
    for (const auto& [fault, staysDirty] : faults) {
        // The choice is made again in each round because a refusal puts the slider back to auto.
        popularity->currentValueIndex = int(popularity->values().indexOf("fringe"));
        newsroom.setFault(path, fault);
        outcomeOf([&] { service.saveSliders(station); }, kNotifySaveStationSlidersFailure);
        EXPECT_EQ(popularity->isDirty(), staysDirty);
        EXPECT_EQ(popularity->currentValue(), staysDirty ? "fringe" : "auto");
        newsroom.clearFaults();
    }
    // The unreadable answer left popularity on fringe. It is put back by hand so that age is the
    // one changed slider in the last save.
    popularity->currentValueIndex = popularity->savedValueIndex;
    newsroom.serve(path, {"<Response status='ok'/>"});
    age->currentValueIndex = 0;
    outcomeOf([&] { service.saveSliders(station); }, kNotifySaveStationSlidersSuccess);
    EXPECT_EQ(age->currentValue(), "classic");
    EXPECT_FALSE(age->isDirty());
}

TEST_F(StationEdits, AStationIsSavedWithItsArtistsAndThenItsRatings)
{
    // The name, the description, an artist and the image address contain &, <, > or a quote, so
    // the request shows the escaping in attributes and in element text.
    station->stationName = "Al & co";
    station->stationDescription = "<b>";
    const auto removed = artist("3", "Gone", StationArtist::Type::Removed);
    station->addedArtists
        = {artist("1", "One", StationArtist::Type::Core), artist("2", "T\"wo", StationArtist::Type::Added), removed};
    const auto session = std::make_shared<Session>();
    session->edited = station;
    session->image = "http://i/a&b.png";
    session->ratings = {rating("p1", 1), rating("p2", -1)};

    newsroom.serve("/wsv1/edit/*", {"<Response status='ok'/>"});
    outcomeOf([&] { service.saveStation(session); }, kNotifySaveStationSuccess);
    const auto requests = newsroom.requests();
    // One save makes two requests, and their order counts: the edit goes first and the ratings
    // follow.
    ASSERT_EQ(requests.size(), 2);
    // The artist's type picks the attribute: Core gives core="1", Added gives core="0" and Removed
    // gives remove="1".
    EXPECT_EQ(requests[0].target + ' ' + requests[0].body,
        "/wsv1/edit/" + *station->sid
            + " <Station><Rename name=\"Al &amp; co\"/><Description>&lt;b&gt;</Description><Artists>"
              "<Artist id=\"1\" name=\"One\" core=\"1\"/><Artist id=\"2\" name=\"T&quot;wo\" core=\"0\"/>"
              "<Artist id=\"3\" name=\"Gone\" remove=\"1\"/></Artists><StationImage>http://i/a&amp;b.png</StationImage>"
              "</Station>");
    const QString who = account();
    // The path holds the whole sid after the account, while the sid attribute drops the leading
    // "stations/" and keeps the account and 77.
    EXPECT_EQ(requests[1].method + ' ' + requests[1].target + ' ' + requests[1].body,
        "POST /wsv1/ratings/" + who + '/' + *station->sid + " <Request acct=\"" + who
            + "\"><TrackRating pid=\"p1\" "
              "rating=\"1\" sid=\""
            + who + "/77\" ctime=\"1400000000\" /><TrackRating pid=\"p2\" rating=\"-1\" sid=\"" + who
            + "/77\" ctime=\"1400000000\" /></Request>");
    // What has been sent is forgotten: the ratings are emptied and the removed artist leaves the
    // list, so three artists become two.
    EXPECT_TRUE(session->ratings.empty());
    EXPECT_EQ(station->addedArtists.size(), 2u);

    // What was refused stays to be saved again.
    const auto kept = station->addedArtists.front();
    session->ratings = {rating("p3", 1)};
    // The first two faults stop the save at the edit, the last two at the ratings that follow it.
    const std::pair<QString, newsroom::Fault> faults[] = {{"/wsv1/edit/*", {.status = 500}},
        {"/wsv1/edit/*", {.cutAfter = 3}}, {"/wsv1/ratings/*", {.status = 403}}, {"/wsv1/ratings/*", {.cutAfter = 3}}};
    for (const auto& [path, fault] : faults) {
        // The list is filled again each time, because a round whose edit goes through drops the
        // removed artist.
        station->addedArtists = {kept, removed};
        newsroom.setFault(path, fault);
        outcomeOf([&] { service.saveStation(session); }, kNotifySaveStationFailure);
        EXPECT_EQ(session->ratings.size(), 1u);
        // After a failed edit both artists are still there. After failed ratings the edit has
        // already been accepted, so one is left. The unsent rating remains in either case.
        EXPECT_EQ(station->addedArtists.size(), path.contains("edit") ? 2u : 1u);
        newsroom.clearFaults();
    }
}

TEST_F(StationEdits, NewStationsAreCreatedOneAtATime)
{
    // Catches the stations that the service hands to the store after creating them.
    struct Stores : ServiceStores {
        void addCustomStation(const std::shared_ptr<RQStation>& station) override { added.push_back(station); }
        ListOf<RQStation> added;
    };
    const auto stores = std::make_shared<Stores>();
    ServiceStores::install(stores);
    const auto sessionSeededBy = [](const char* artistId) {
        auto session = std::make_shared<Session>();
        // The station has no sid yet, which is why saving it has to go through the station builder
        // first.
        session->edited = make<RQStation>();
        session->edited->stationName = "New";
        session->seeds = {make<RQArtist>(QString(artistId), QString("A"))};
        return session;
    };
    const auto first = sessionSeededBy(newsroom::radio::kArtistId), second = sessionSeededBy("9");
    newsroom.serve("/wsv1/edit/*", {"<Response status='ok'/>"});

    // Both logs must exist before the saves start, because these are called directly and not
    // through outcomeOf.
    const test::NotificationLog saved(kNotifySaveStationSuccess), failed(kNotifySaveStationFailure);
    service.saveStation(first);
    service.saveStation(second);
    ASSERT_TRUE(saved.waitFor());
    // The core artist serves as the seed, and forcecreate is added, which the plain
    // station-building calls do not send.
    EXPECT_EQ(lastTarget("/wsv1/stationbuilder"), "/wsv1/stationbuilder?artistid=310&forcecreate=true");
    const auto created = first->edited;
    ASSERT_TRUE(hasText(created->sid));
    // Once it has its sid, the station the session was holding is the one found by lookup; no
    // second object stands for it.
    EXPECT_EQ(RQStation::stationFromSid(created->sid), created);
    EXPECT_EQ(created->typeStr, "artistMix");
    EXPECT_EQ(stores->added, ListOf<RQStation>{created});
    EXPECT_EQ(lastTarget(), "/wsv1/edit/" + *created->sid);

    test::settle();
    // The second save has been asked for but is still held back: the frozen clock has not moved,
    // so settling brings no further builder request.
    EXPECT_EQ(newsroom.requests("/wsv1/stationbuilder").size(), 1);
    // Moving the clock on by two seconds lets the waiting creation go.
    clock::advance(2s);
    // The newsroom builds nothing on an unknown artist.
    ASSERT_TRUE(failed.waitFor());
    EXPECT_EQ(lastTarget("/wsv1/stationbuilder"), "/wsv1/stationbuilder?artistid=9&forcecreate=true");
    // A failed creation leaves the station without a sid, as it was before the save.
    EXPECT_FALSE(second->edited->sid);
    // The store was installed for this test, so it is taken out again before others run.
    ServiceStores::install(nullptr);
}

TEST_F(StationEdits, RatingsAndDeletionsAreSentAndForgotten)
{
    newsroom.serve("/wsv1/ratings/*", {"<Response status='ok'/>"});
    service.rateTrack("p9", "77", -1);
    service.rateArtist("a9", "77", 1);
    // No notification is awaited for these two calls, so the test waits for the requests
    // themselves.
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/ratings/*", 2));
    const QString who = account();
    QStringList sent;
    for (const auto& request : newsroom.requests("/wsv1/ratings/*"))
        sent << request.target + ' ' + request.body;
    // The two requests may arrive in either order. Sorting puts ArtistRating before TrackRating,
    // as the text before them is the same.
    sent.sort();
    // The calls were given just 77; the account is put in front of it in the path and in the sid
    // attribute.
    EXPECT_EQ(sent,
        QStringList({"/wsv1/ratings/" + who + "/77 <Request acct=\"" + who
                + "\"><ArtistRating artistid=\"a9\" rating=\"1\" sid=\"" + who
                + "/77\" ctime=\"1400000000\" /></Request>",
            "/wsv1/ratings/" + who + "/77 <Request acct=\"" + who + "\"><TrackRating pid=\"p9\" rating=\"-1\" sid=\""
                + who + "/77\" ctime=\"1400000000\" /></Request>"}));

    service.deleteStation(station);
    // The station is marked as deleted as soon as the call returns, before the request is waited
    // for.
    EXPECT_TRUE(station->isDeleted());
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/stations/*"));
    // The sid already begins with "stations/", so it follows /wsv1/ directly.
    EXPECT_EQ(lastTarget("/wsv1/stations/*"), "/wsv1/" + *station->sid + "?delete=true");
}

} // namespace
} // namespace vzt::radio
