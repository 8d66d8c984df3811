/*
 * Checks which of a story's authors are offered and how the page opens: nothing for none, the page
 * at once for one, and a sheet of names for several. Each case presents a new presenter over the
 * same screen, then reads the result through the driver. Requests logged by the newsroom show
 * which address was really asked for.
 */
#include "content/model/VZTAuthor.h"
#include "features/browser/VZTTwitterAuthorPresenter.h"
#include "kit/screens/VZTViewController.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

std::shared_ptr<VZTAuthor> author(const QString& name, const QString& network, const QString& handle)
{
    auto account = make<VZTAuthorSocialAccount>();
    account->setAccountType(network);
    account->setUserName(handle);
    auto author = make<VZTAuthor>();
    author->setName(name);
    author->setSocialAccount(account);
    return author;
}

class AuthorPages : public test::ScreenFixture {
protected:
    std::shared_ptr<VZTTwitterAuthorPresenter> present(std::vector<std::shared_ptr<VZTAuthor>> authors)
    {
        // The caller gets the presenter back so that it can keep it alive while the sheet or page
        // is in use.
        auto presenter = make<VZTTwitterAuthorPresenter>(std::move(authors));
        presenter->setViewController(screen);
        presenter->present();
        return presenter;
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        screen = show(make<VZTViewController>());
    }

    std::shared_ptr<VZTViewController> screen;
};

TEST_F(AuthorPages, TheOnlyAuthorsPageOpensAtOnceAndSeveralAreChosenAmong)
{
    // Neither an author of another network nor one without a name is offered.
    const auto nobody = present({author("Pia Lindenmoor", "facebook", "pia"), author({}, "twitter", "tomasquill")});
    EXPECT_TRUE(nobody->authors().empty());
    // Waits a full second before taking the sheet as absent, since one that came up late would be
    // missed by a single look.
    EXPECT_FALSE(driver.wait("Select an Author", 1s));
    EXPECT_FALSE(driver.sees("Close"));

    // The page's address drops the at sign and the blanks around the handle.
    const auto one
        = present({author("Pia Lindenmoor", "facebook", "pia"), author("Ilse Varrow", "twitter", " @ilsevarrow")});
    ASSERT_EQ(driver.run("wait 'Covers the council and the harbour.' 40"), drive::kDone);
    EXPECT_FALSE(driver.sees("Select an Author"));
    const auto asked = newsroom.requests("/ilsevarrow");
    // A blank or at sign left in the handle would give another path and no match here. The count
    // is also asserted because first() needs a list that is not empty.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().header("Host"), configuration::value("embeds/postsHost"));
    window.saveScreenshot("author-page");
    // The first page has to be gone before the next case, or its text would still be found there.
    ASSERT_EQ(driver.run("tap Close\ngone Close"), drive::kDone);

    const auto several
        = present({author("Ilse Varrow", "twitter", "ilsevarrow"), author("Tomas Quillane", "twitter", "tomasquill")});
    ASSERT_EQ(driver.run("wait 'Select an Author'\nwait 'Ilse Varrow'\nwait Cancel\ntap 'Tomas Quillane'\n"
                         "wait 'Writes about business and work.' 40"),
        drive::kDone);
    // Ilse's text being absent shows that the tapped name decided which page opened, not the order
    // of the list.
    EXPECT_FALSE(driver.sees("Covers the council"));
}

} // namespace
} // namespace vzt
