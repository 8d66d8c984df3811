/*
 * Checks what people share, from the text made for each activity to the share sheet itself. The
 * agent turns a story, alert, page or link into providers, and each of these gives a different
 * item depending on the activity that asks; received() flattens the answers into one line. Other
 * tests press the sheet's buttons through a driver and look at the clipboard, the opened addresses
 * or the mail composer. The fixture's configuration supplies the templates and points story
 * fetches at a test server.
 */
#include "content/config/VZTConfig.h"
#include "content/model/VZTVideo.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTAlertCenterItem.h"
#include "services/sharing/KPSKShare.h"
#include "services/sharing/ShareActivities.h"
#include "services/sharing/VZTSocialAgent.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"
#include "tools/newsroom/news/News.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vzt {
namespace {

namespace news = newsroom::news;
using Agent = VZTSocialAgent;

/// What an activity receives, between bars.
QString received(const sys::ActivityItems& providers, const QString& activityType)
{
    // An empty text still adds a piece, which shows as a bar with nothing before it. A provider
    // with nothing for the activity adds no piece at all.
    QStringList pieces;
    for (const sys::ActivityItem& provider : providers) {
        const auto item
            = dynamic_cast<sys::ActivityItemProvider&>(*std::get<std::shared_ptr<Object>>(provider)).item(activityType);
        if (const auto* text = std::get_if<QString>(&item)) {
            pieces.append(*text);
        } else if (const auto* url = std::get_if<Url>(&item)) {
            pieces.append(url->toString());
        } else if (const auto* object = std::get_if<std::shared_ptr<Object>>(&item)) {
            const auto& share = dynamic_cast<KPSKShare&>(**object);
            pieces.append(share.subjectLine + ": " + share.text);
        }
    }
    return pieces.join('|');
}

struct Sharing : testing::Test {
    Sharing()
    {
        const auto config = make<VZTConfig>();
        config->setItemFullText(server.address() + news::kItemPath + "?id=");
        config->setShareEmailSubject("Try it");
        config->setShareEmailBody("<b>App</b>");
        config->setShareArticleEmailBody("<a href='{{link}}'>{{headline}}</a>");
        config->setShareSocialPrefix("Alert:");
        config->setShareAlertEmailSubject("News");
        config->setShareAlertEmailBody("<p>{{alerttext}}</p>");
        config->setShareLiveVideoSocialPrefix("Live: {{headline}}");
        VZTConfig::setCurrent(config);

        // The title holds characters that HTML has to escape and a placeholder of the templates,
        // so the cases below show whether an inserted value is itself expanded.
        story->setTitle("Fish & <chips> {{link}}");
        story->setLink("http://n.test/feed");
        story->setSocialLink("http://n.test/?a&b");
        window->setRootViewController(screen);
        agent->setViewController(screen, [this] { return overlay; });
    }

    QString sentAsMessage()
    {
        EXPECT_EQ(driver.run("tap Message\n gone Cancel"), drive::kDone);
        EXPECT_TRUE(driver.waitUntil([&] { return sys::openedUrls().size() > opened; }));
        // The list of opened addresses keeps growing. The counter marks how many have been looked
        // at, so each call waits for one more and takes exactly that.
        return sys::openedUrls().value(opened++).queryValue("text").value_or("");
    }

    test::TestNewsroom server;
    test::TestWindow window;
    drive::Driver driver;
    qsizetype opened = 0;
    std::shared_ptr<ui::ViewController> screen = make<ui::ViewController>();
    // Built from the screen's view, so it has to stay declared after the screen.
    std::shared_ptr<ui::ProgressOverlay> overlay = screen->view()->add<ui::ProgressOverlay>();
    std::shared_ptr<Agent> agent = make<Agent>();
    std::shared_ptr<VZTItemModel> story = make<VZTItemModel>();
};

TEST_F(Sharing, EachActivityGetsItsOwnText)
{
    const QString mail = KPSKMailActivityType, message = sys::kActivityTypeMessage;
    const QString copy = sys::kActivityTypeCopyToPasteboard, post = sys::kActivityTypePostToTwitter;
    const QString home = "http://127.0.0.1/", eighty(80, 'x');
    // Providers are made once and asked by several activities, so an answer must not depend on who
    // asked before.
    const auto item = Agent::activityItemsWithItemModel(story);
    const auto alert = Agent::activityItemsWithMessage("1 < 2");
    const auto page = Agent::activityItemsWithBrowserUrl("http://p.test/", eighty + "y");
    const auto titled = [](const QString& title) {
        return Agent::activityItemsWithTitleAndLinkDictionary({{kVZTSocialAgentShareTitleKey, title}});
    };

    const std::tuple<sys::ActivityItems, QString, QString> cases[] = {
        {item, post, story->title() + " - @VZT News|http://n.test/?a&b"},
        {item, mail,
            story->title() + ": <a href='http://n.test/?a&amp;b'>Fish &amp; &lt;chips&gt; {{link}}</a>|"
                + story->title() + " - VZT News|http://n.test/?a&b"},
        {Agent::activityItemsWithLiveVideoItemModel(story), message,
            "Live: " + story->title() + " - VZT News|http://n.test/?a&b"},
        {Agent::activityItemsWithItemModel(nullptr), message, home},
        {alert, copy, "Alert: 1 < 2"},
        {alert, mail, "News: <p>1 &lt; 2</p>|Alert: 1 < 2|" + home},
        {page, sys::kActivityTypePostToFacebook, "|http://p.test/"},
        {page, mail, "http://p.test/|" + eighty + "...: <a href='http://p.test/'>" + eighty + "y</a>|http://p.test/"},
        {titled(eighty), message, eighty + "... - VZT News|" + home},
        {titled(eighty.mid(1)), message, eighty.mid(1) + " - VZT News|" + home},
        {Agent::activityItemsForAppShare(), mail, "Try it: <b>App</b>"},
        {Agent::activityItemsForAppShare(), message, ""},
    };
    for (const auto& [items, activityType, expected] : cases)
        EXPECT_EQ(received(items, activityType), expected);
}

TEST_F(Sharing, TheSheetCopiesSendsMailsAndOpens)
{
    story->setTitle("Ferry returns");
    agent->shareStory(story);
    // Waiting for Cancel to go makes sure the sheet has closed before the next one is opened.
    ASSERT_EQ(driver.run("tap Copy\n gone Cancel"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return QGuiApplication::clipboard()->text() == story->socialLink(); }));

    agent->shareStory(story);
    EXPECT_EQ(sentAsMessage(), "Ferry returns - VZT News " + story->socialLink());

    agent->shareBrowserURL(Url("http://p.test/"), "Tides");
    // The sheet has to be up before the next check, since "Copy" would also be absent if nothing
    // were shown yet.
    driver.settle();
    window.saveScreenshot("share-sheet");
    EXPECT_FALSE(driver.sees("Copy"));
    ASSERT_EQ(driver.run("tap 'Open in Safari'\n gone Cancel"), drive::kDone);
    // The message sent above has opened an address as well, so the last one counts.
    EXPECT_TRUE(driver.waitUntil([] { return sys::openedUrls().last() == Url("http://p.test/"); }));

    agent->shareStory(story);
    ASSERT_EQ(driver.run("tap Mail\n wait Subject\n wait 'Ferry returns'\n tap Cancel\n gone Subject"), drive::kDone);
}

TEST_F(Sharing, APushIsFetchedByItsLinkAndNeverByItsGuid)
{
    const auto share = [&](const QString& link) {
        const auto push = make<VZTItemModel>();
        push->setIsRichMessage(true);
        // Guid and link name different stories, so the headline that gets shared tells which of
        // the two was used.
        push->setGuid(news::kPlainStory.id);
        push->setTitle("Just in");
        push->setLink(link);
        agent->shareAlertCenterItem(make<VZTAlertCenterItem>(push));
    };
    share("vztnewsiphone://link/story," + QString::number(news::kLeadStory.id));
    // The overlay covers the time of the fetch, so it is checked before anything waits for the
    // answer.
    EXPECT_TRUE(overlay->isShown());
    EXPECT_TRUE(sentAsMessage().startsWith(news::kLeadStory.headline));
    EXPECT_FALSE(overlay->isShown());

    // With no link, or one to a story that the newsroom does not have, the push's own title is
    // shared behind the alert prefix.
    for (const char* link : {"", "vztnewsiphone://link/story,404"}) {
        share(link);
        EXPECT_TRUE(sentAsMessage().startsWith("Alert: Just in")) << link;
    }
}

TEST_F(Sharing, FollowingAVideoTogglesItsStar)
{
    const auto video = make<VZTVideo>();
    video->setUrl("http://n.test/a.mp4");
    // The same call stars the video the first time and removes the star the second.
    for (const bool followed : {true, false}) {
        agent->followVideo(video);
        EXPECT_EQ(agent->videoIsFollowed(video), followed);
    }
}

TEST(MailActivity, ComposesTheLastShareWithItsAddressesAndPictures)
{
    const auto share = make<KPSKShare>();
    share->text = "See";
    share->recipient = "desk@n.test";
    share->addURL(Url("http://a.test"));
    share->addURL(Url("http://b.test"));
    share->addImage(ui::Image::filled(Qt::red));
    const auto activity = make<KPSKMailActivity>();
    // Of several shares the last one is used, and items of other kinds are passed over. The empty
    // share in front would otherwise leave the mail without a body.
    activity->prepareWithActivityItems({make<KPSKShare>(), share, QString("other")});

    const auto& mail = dynamic_cast<sys::MailComposeViewController&>(*activity->activityViewController()).message();
    // The text and each address get a line of their own, in the order they were added.
    EXPECT_EQ(mail.body, "See\nhttp://a.test\nhttp://b.test");
    EXPECT_EQ(mail.recipients.join(','), "desk@n.test");
    // The picture is attached as a JPEG, whose data starts with these two bytes.
    EXPECT_TRUE(mail.attachments.at(0).data.startsWith("\xff\xd8"));
}

} // namespace
} // namespace vzt
