/*
 * Checks that playlists are fetched, saved, deleted, given a short address and given a picture.
 * The fixture signs in and freezes the clock, since saves are queued and leave the queue by that
 * clock: a test has to advance it to let the next one go. Saving works on an edit session, which
 * the service asks for the playlist and the picture and tells how the save went. Playlists are
 * shared by uri, so a test can look one up again and compare pointers.
 */
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/responses/framework/XmlUtils.h"
#include "tests/support/radio/RadioFixture.h"

#include <QBuffer>
#include <QImage>

namespace vzt::radio {
namespace {

using newsroom::Reply;

class Playlists : public test::RadioFixture {
protected:
    // The frozen time also appears in the requests, as the lmtime of a save and as the last part
    // of a new playlist's uri.
    Playlists()
    {
        signIn();
        clock::setFrozen(true);
        clock::setNow(QDateTime({2014, 1, 2}, {3, 4, 5}, Qt::UTC));
    }

    std::shared_ptr<RQPlaylist> accountsPlaylist() const
    {
        return RQPlaylist::playlistFromUri("playlists/" + account() + "/1");
    }

    // Records what the service does with the session. The save state starts at -1, so the 0
    // expected after a save can only have been set by the service.
    struct Session : PlaylistEditSession {
        std::shared_ptr<RQPlaylist> playlist() const override { return edited; }
        void resolveQueuedActions() override { ++resolved; }
        void setSaveState(int state) override { saveState = state; }
        QString pendingImageUrl() const override { return image; }

        std::shared_ptr<RQPlaylist> edited;
        QString image;
        int resolved = 0;
        int saveState = -1;
    };

    // Without a uri the playlist counts as new and is given one when it is saved.
    static std::shared_ptr<Session> sessionFor(const QString& name, OptionalText uri = {})
    {
        auto session = std::make_shared<Session>();
        session->edited = make<RQPlaylist>();
        session->edited->name = name;
        session->edited->uri = std::move(uri);
        return session;
    }
};

// The second fetch starts while the first is under way and joins it, so there is one request and
// one notification for both. The log under the plain name hears the notification that the wait
// identifies by uri.
TEST_F(Playlists, AFetchFillsTheSharedPlaylistOnce)
{
    const auto playlist = accountsPlaylist();
    const QString identified = kNotifyPlaylistInfoSuccess + QString(':') + *playlist->uri;
    const test::NotificationLog plain(kNotifyPlaylistInfoSuccess);
    const test::NotificationLog bad(kNotifyPlaylistInfoFailure);
    outcomeOf(
        [&] {
            service.fetchPlaylist(playlist);
            service.fetchPlaylist(playlist);
        },
        identified);
    EXPECT_EQ(plain.count(), 1);
    EXPECT_EQ(bad.count(), 0);
    EXPECT_EQ(newsroom.requests().size(), 1);
    EXPECT_EQ(lastTarget(), "/wsv1/" + *playlist->uri);
    EXPECT_EQ(plain.last().userInfo["playlist"].value<std::shared_ptr<RQPlaylist>>(), playlist);
    EXPECT_EQ(playlist->name, newsroom::radio::kPlaylistName);
    ASSERT_EQ(playlist->trackCount(), 4);
    EXPECT_EQ(playlist->trackAtIndex(0)->tid, "5001");
    EXPECT_TRUE(playlist->hasLoadedFullInfo());
}

TEST_F(Playlists, AFailedFetchLeavesNothingInFlight)
{
    const auto playlist = accountsPlaylist();
    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 500}, {.cutAfter = 3}, {.body = "<Response/>"}}) {
        newsroom.setFault("/wsv1/playlists/*", fault);
        const auto outcome = outcomeOf(
            [&] { service.fetchPlaylist(playlist); }, kNotifyPlaylistInfoFailure + QString(':') + *playlist->uri);
        EXPECT_EQ(outcome.userInfo["playlist"].value<std::shared_ptr<RQPlaylist>>(), playlist);
        newsroom.clearFaults();
    }
    // The failures have written nothing into the playlist. The fetch that follows would never be
    // sent if one of them had left the playlist marked as being fetched.
    EXPECT_FALSE(playlist->name);
    outcomeOf([&] { service.fetchPlaylist(playlist); }, kNotifyPlaylistInfoSuccess);

    // A uri stays one path, whatever it holds.
    outcomeOf([&] { service.fetchPlaylist(RQPlaylist::playlistFromUri("playlists/1/2?delete=true")); },
        kNotifyPlaylistInfoFailure);
    // The question mark and the equals sign are encoded, so the uri cannot add a query and turn
    // this fetch into a delete.
    EXPECT_EQ(lastTarget(), "/wsv1/playlists/1/2%3Fdelete%3Dtrue");
    newsroom.clearRequests();
    // A uri that climbs out of its folder is refused before anything is sent, but the caller still
    // hears of the failure.
    outcomeOf([&] { service.fetchPlaylist(RQPlaylist::playlistFromUri("playlists/../stations")); },
        kNotifyPlaylistInfoFailure);
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(Playlists, SavesGoOutOneAtATimeTwoSecondsApart)
{
    newsroom.serve("/wsv1/playlists/*", {"<Response status='ok' code='200'/>"});
    const auto first = sessionFor("R&B \"mix\"");
    first->image = "http://i/a.png";
    first->edited->playlistDescription = "<late>";
    // The four tracks carry different sets of ids. A song element lists just the ids its track
    // has, and the track with none gets no element, so three are sent.
    auto songOnly = make<RQTrack>(), tidOnly = make<RQTrack>(), all = make<RQTrack>(), none = make<RQTrack>();
    songOnly->songId = "s&1";
    tidOnly->tid = "t1";
    all->songId = "s2";
    all->tid = "t2";
    all->pid = "p2";
    first->edited->tracks = ListOf<RQTrack>{songOnly, tidOnly, none, all};
    const auto second = sessionFor("Second", "playlists/" + account() + "/8");

    const test::NotificationLog saved(kNotifySavePlaylistSuccess);
    service.savePlaylist(first);
    service.savePlaylist(second);
    ASSERT_TRUE(saved.waitFor());
    // The new playlist's last part is the time in whole seconds, which the frozen clock lets the
    // test work out for itself.
    const QString uri = "playlists/" + account() + "/" + QString::number(clock::now().toSecsSinceEpoch());
    EXPECT_EQ(first->edited->uri, uri);
    EXPECT_EQ(lastRequest().method + ' ' + lastTarget() + ' ' + lastRequest().body,
        "POST /wsv1/" + uri + " <Playlist playlistid=\"" + uri
            + "\" name=\"R&amp;B &quot;mix&quot;\" image=\"http://i/a.png\" lmtime=\"Thu, 02 Jan 2014 03:04:05 UTC\">"
              "<description>&lt;late&gt;</description><songs><song id=\"s&1\"/><song tid=\"t1\"/>"
              "<song id=\"s2\" tid=\"t2\" pid=\"p2\"/></songs></Playlist>");
    EXPECT_EQ(first->resolved, 1);
    EXPECT_EQ(first->saveState, 0);
    // Saving also enters the playlist under its new uri, so a later lookup finds the edited object
    // and not a second one.
    EXPECT_EQ(RQPlaylist::playlistFromUri(uri), first->edited);

    // Settling gives the second save real time to go out too early. The queue follows the frozen
    // clock, so it is still held until the two seconds are added.
    test::settle();
    EXPECT_EQ(newsroom.requests().size(), 1);
    clock::advance(2s);
    ASSERT_TRUE(saved.waitFor(2));
    EXPECT_EQ(lastTarget(), "/wsv1/" + *second->edited->uri);
}

TEST_F(Playlists, AFailedSaveStillLetsTheNextOneGo)
{
    const test::NotificationLog saved(kNotifySavePlaylistSuccess), failed(kNotifySavePlaylistFailure);
    // A playlist without a name fails at once and sends nothing, as the empty request list shows.
    service.savePlaylist(sessionFor(""));
    service.savePlaylist(sessionFor("Refused"));
    service.savePlaylist(sessionFor("Cut"));
    service.savePlaylist(sessionFor("Kept"));
    ASSERT_TRUE(failed.waitFor());
    EXPECT_TRUE(newsroom.requests().isEmpty());

    const newsroom::Fault faults[] = {{.status = 500}, {.cutAfter = 3}};
    // The nameless save already counts as one failure, so the two faults wait for a total of 2 and
    // then 3. The fault is set before the clock moves, because moving it is what releases the next
    // save.
    for (int attempt = 0; const auto& fault : faults) {
        newsroom.setFault("/wsv1/playlists/*", fault);
        clock::advance(2s);
        ASSERT_TRUE(failed.waitFor(++attempt + 1));
        newsroom.clearFaults();
    }
    newsroom.serve("/wsv1/playlists/*", {"<Response status='ok'/>"});
    clock::advance(2s);
    ASSERT_TRUE(saved.waitFor());
    EXPECT_EQ(failed.count(), 3);
}

TEST_F(Playlists, ADeleteIsSentAndForgotten)
{
    const auto playlist = accountsPlaylist();
    service.deletePlaylist(playlist);
    // The playlist is marked at once, without waiting for an answer; the request is looked for
    // only afterwards.
    EXPECT_TRUE(playlist->isDeleted());
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/playlists/*"));
    EXPECT_EQ(lastTarget(), "/wsv1/" + *playlist->uri + "?delete=true");
}

TEST_F(Playlists, AnAliasIsAskedForOnlyWithALink)
{
    const auto playlist = accountsPlaylist();
    // Success and failure end in the same notification, told apart only by whether userInfo holds
    // a url. The name ends in the watch id, so a listener hears just its own item.
    const QString outcome = kNotifyUrlAliasForStation + QString(':') + playlist->watchId();
    newsroom.serve("/wsv1/geturlalias/*", {"<Response status='ok'><url status='ok'>http://s/x</url></Response>"});
    const auto found = outcomeOf([&] { service.getUrlAliasForObject(playlist); }, outcome);
    EXPECT_EQ(found.userInfo["url"], "http://s/x");
    EXPECT_EQ(found.userInfo["object"].value<std::shared_ptr<RQPlayable>>(), playlist);
    EXPECT_EQ(lastTarget(), "/wsv1/geturlalias/" + account());
    EXPECT_EQ(lastRequest().body,
        "<urlaliasrequest><url id=\"1\" site=\"drovell\">"
            + XmlUtils::CanonicalizeString(*playlist->shareUrl()).toUtf8() + "</url></urlaliasrequest>");

    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 500}, {.cutAfter = 3}}) {
        newsroom.setFault("/wsv1/geturlalias/*", fault);
        EXPECT_FALSE(outcomeOf([&] { service.getUrlAliasForObject(playlist); }, outcome).userInfo.contains("url"));
        newsroom.clearFaults();
    }

    // A track with no link to shorten is answered without asking the newsroom, so the requests
    // made so far have to be cleared first.
    newsroom.clearRequests();
    const auto unlinked = make<RQTrack>();
    unlinked->tid = "1";
    const auto alone = outcomeOf([&] { service.getUrlAliasForObject(unlinked); },
        kNotifyUrlAliasForStation + QString(':') + unlinked->watchId());
    EXPECT_EQ(alone.userInfo.keys(), QStringList{"object"});
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(Playlists, APictureIsUploadedSmallAndThenConfirmed)
{
    const auto playlist = accountsPlaylist();
    newsroom.serve("/wsv1/upload/stationimage/*", {"<Response status='ok' code='200' msg='http://i/p.png'/>"});
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const auto outcome = outcomeOf([&] { service.uploadImage(picture, playlist); }, kNotifyUploadImageSuccess);
    EXPECT_EQ(outcome.userInfo["playlist"].value<std::shared_ptr<RQPlaylist>>(), playlist);
    EXPECT_EQ(outcome.userInfo["url"], "http://i/p.png");

    // The upload takes two steps to the same address: the POST brings the picture and the GET with
    // final=true confirms it. The token goes into the query, encoded.
    const auto requests = newsroom.requests();
    ASSERT_EQ(requests.size(), 2);
    const QString upload
        = "/wsv1/upload/stationimage/" + *playlist->uri + "?ws=" + DrovellMiscUtil::urlEncode(*user.userToken());
    EXPECT_EQ(requests[0].method + ' ' + requests[0].target, "POST " + upload);
    EXPECT_EQ(requests[1].method + ' ' + requests[1].target, "GET " + upload + "&final=true");
    EXPECT_EQ(requests[0].header("Content-Type"), "multipart/mixed; boundary=AaB03x");
    const QByteArray head = "\r\n--AaB03x\r\nContent-Disposition: form-data; name=\"customimage\"; "
                            "filename=\"entity.png\"\r\nContent-Type: image/jpeg\r\n\r\n";
    const QByteArray& body = requests[0].body;
    ASSERT_TRUE(body.startsWith(head) && body.endsWith("\r\n--AaB03x--"));
    // The picture lies between the part's header and the closing boundary, whose 12 bytes are the
    // line break, 6 letters and digits and 4 hyphens. It went in as 400 by 300 and comes out at
    // half that size with its proportions kept.
    EXPECT_EQ(QImage::fromData(body.mid(head.size(), body.size() - head.size() - 12), "PNG").size(), QSize(200, 150));

    // An album is not something a picture can be uploaded for, even if the answer is good. A
    // playlist's upload fails if the status does, and also if the status is ok but no msg brings
    // the picture's address.
    const std::pair<std::shared_ptr<CatalogueItem>, QByteArray> refusals[] = {
        {make<RQAlbum>(), "<Response status='ok' code='200' msg='m'/>"},
        {playlist, "<Response status='fail'/>"},
        {playlist, "<Response status='ok' code='200'/>"},
    };
    for (const auto& [entity, answer] : refusals) {
        newsroom.serve("/wsv1/upload/stationimage/*", {answer});
        outcomeOf([&] { service.uploadImage(picture, entity); }, kNotifyUploadImageFailure);
    }
    newsroom.setFault("/wsv1/upload/*", {.cutAfter = 3});
    outcomeOf([&] { service.uploadImage(picture, playlist); }, kNotifyUploadImageFailure);
}

} // namespace
} // namespace vzt::radio
