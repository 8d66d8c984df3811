/*
 * Loads two posts through the shared client as a guest, makes a card from each answer and places
 * both cards in a test window. The delegate collects the ids of selected posts, so the taps at the
 * end can be told apart by what they leave there and by what the page presents.
 */
#include "clients/posts/PostView.h"

#include "clients/images/RemoteImageLoader.h"
#include "platform/ui/controllers/ViewController.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

using namespace newsroom::services;

struct Selection : PostViewDelegate {
    void postViewDidSelectPost(PostView&, const Post& post) override { ids << post.id; }
    QStringList ids;
};

TEST(PostView, ShowsALoadedPostTakesTapsAndSaysWhenThereIsNone)
{
    test::TestNewsroom server;
    std::map<QString, std::shared_ptr<PostView>> views;
    // Both logins are asked for before either is waited for, yet the server must see a single
    // guest request.
    for (const QString id : {"42", "gone"}) {
        PostClient::shared().logInGuest([&, id](const std::optional<Error>&) {
            PostClient::shared().loadPost(id, [&, id](const auto& post) { views[id] = make<PostView>(post); });
        });
    }
    ASSERT_TRUE(test::waitUntil([&] { return views.size() == 2; }));
    EXPECT_EQ(server.requests(kGuestPath).size(), 1);
    const auto view = views["42"];
    ASSERT_TRUE(view->post());
    ASSERT_TRUE(test::waitUntil([&] {
        return bool(RemoteImageLoader::shared().imageInMemory(view->post()->avatarUrl, {38, 38}));
    }));

    test::TestWindow window;
    const auto page = make<ui::ViewController>();
    window->setRootViewController(page);
    const auto selection = std::make_shared<Selection>();
    view->setDelegate(selection);
    view->setLinkTextColor(Qt::red);
    view->setShowsActionButtons(true);
    view->setOrigin({15, 40});
    // The second card starts 15 points below the lower edge of the first, so the taps on the
    // loaded post can't land on it.
    views["gone"]->setOrigin({15, view->maxY() + 15});
    for (const auto& [id, card] : views)
        page->view()->addSubview(card);
    window.advance(1s);
    window.saveScreenshot("posts");
    EXPECT_THAT(window.texts(), testing::IsSupersetOf<QString>({kPostAuthor, "This post is unavailable."}));

    window.tap(*view);
    // This tap lands 30 points left of and 18 above the bottom right corner. It must present a
    // controller and not select the post again, which is why the list holds "42" once.
    window.tap(view->frame().bottomRight() - QPointF(30, 18));
    window.advance(1s);
    EXPECT_EQ(selection->ids, QStringList{"42"});
    EXPECT_TRUE(page->presentedViewController());
}

} // namespace
} // namespace vzt
