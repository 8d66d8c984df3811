/*
 * Gives section tests a screen loaded from the configuration and a router that records pagers
 * instead of making them. SetUp() installs the router, and showSection() or showPage() must then
 * run before itemAt(), list() or scrollTo(), as these read the screen it sets. CountingScreen
 * tells showPage() when the answers have been handled.
 */
#pragma once

#include "content/config/VZTConfig.h"
#include "features/sections/VZTIndexViewController.h"
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"
#include "kit/screens/Router.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt::test {

/// Stands where the article pager would be made, and notes what it was to show.
class PagerLog : public Router {
public:
    // The caller still gets a view controller, a blank one, so it can push or present as usual.
    std::shared_ptr<ui::ViewController> makeArticlePager(const Walkset& walkset) override
    {
        walksets.push_back(walkset);
        return make<ui::ViewController>();
    }

    std::vector<Walkset> walksets;
};

template <class Screen>
class CountingScreen : public Screen {
public:
    using Screen::Screen;

    int answers = 0;

protected:
    void processDataProviderResponse(const VZTDataProviderResponse& response) override
    {
        // The count goes up after the base class is done, so a test that waits for it finds the
        // answer already on the screen.
        Screen::processDataProviderResponse(response);
        ++answers;
    }
};

class SectionFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Router::install(pagers);
    }

    /// Shows a section of the configuration.
    void showSection(const QString& ref)
    {
        const VZTPageList& pages = VZTConfig::current()->sections();
        // A ref that is not configured fails here, before any screen is made.
        const auto page = std::ranges::find(pages, ref, [](const auto& page) { return page->ref(); });
        ASSERT_NE(page, pages.end());
        showPage<VZTIndexViewController>(*page);
    }

    /// Waits for the page's stored and its fresh answer.
    template <class Screen>
    void showPage(const std::shared_ptr<VZTPageItem>& page)
    {
        const auto counting = make<CountingScreen<Screen>>(page);
        screen = counting;
        if (screen->title().isEmpty())
            screen->setTitle(page->title());
        show(screen);
        // Going on after the first answer would let the second change the rows in the middle of a
        // test.
        ASSERT_TRUE(driver.waitUntil([&] { return counting->answers == 2; }));
        driver.settle();
    }

    std::shared_ptr<VZTItemModel> itemAt(int section, int index) const
    {
        // Both numbers count from 0, and at() throws for an index past the section's last item.
        return screen->rendererForSection(section)->items().at(index);
    }

    ui::CollectionView& list() const { return *screen->collectionView(); }

    void scrollTo(ui::IndexPath indexPath)
    {
        // Without animation, so that the rows are in place as soon as the driver has settled.
        list().scrollToItemAtIndexPath(indexPath, ui::ScrollPosition::CenteredVertically, false);
        driver.settle();
    }

    /// Gives pictures the time to arrive first, when screenshots are wanted at all.
    void saveScreenshot(const QString& name)
    {
        if (qEnvironmentVariableIsSet("VZT_SHOTS"))
            driver.sleep(1s);
        window.saveScreenshot(name);
    }

    std::shared_ptr<PagerLog> pagers = std::make_shared<PagerLog>();
    std::shared_ptr<VZTIndexViewController> screen;
};

} // namespace vzt::test
