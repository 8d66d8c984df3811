/*
 * Builds the welcome page once, when its view loads: a star image above a numbered explanation,
 * both inside a scroll view. The layout runs from top to bottom, each frame starting from the one
 * before, and the content height comes last because it depends on the measured text.
 */
#include "features/inbox/VZTAlertCenterWelcomeMessageViewController.h"

#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {
namespace {

constexpr qreal kMargin = 20;
constexpr qreal kSpacing = 34;
constexpr qreal kRoomBelow = 64;

ui::AttributedString explanation()
{
    const QString text
        = "1. When you see a story that interests you, tap the star to save it.\n\n"
          "(Look for the star at the top of stories, or tap the icon to the left of headlines on the homepage.)\n\n"
          "2. We'll keep you informed as the story develops with real-time alerts and fresh stories.\n\n"
          "3. It's easy to unfollow a story if you lose interest. Just swipe the headline to the left in the Inbox and "
          "tap \"Stop Alerts.\"\n\n"
          "4. Don't worry about missing out on major news \u2013 we'll still send you breaking news bulletins. If you "
          "want more alerts on that story after the initial bulletin, swipe the headline to the left in the Inbox and "
          "tap the star to begin following it.";

    // The whole text gets the plain style first, then each number and its dot are made bold on top
    // of it.
    ui::AttributedString styled(text, {.font = fonts::headline(), .color = colors::headline()});
    for (const char* number : {"1.", "2.", "3.", "4."})
        styled.addAttributes({.font = fonts::boldHeadline()}, {int(text.indexOf(number)), 2});
    return styled;
}

} // namespace

void VZTAlertCenterWelcomeMessageViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    const auto titleView = VZTNavbarTitleView::navbarTitleView("Inbox");
    titleView->enableCenteredTitleLayout();
    navigationItem()->setTitleView(titleView);

    const auto page = view()->add<ui::ScrollView>(view()->bounds());
    page->setAutoresizingMask(ui::FlexibleSize);
    page->setScrollsToTop(false);
    page->setBackgroundColor(Qt::white);
    page->setContentInset({navigationBarHeight(), 0, 0, 0});

    const auto star = page->add<ui::ImageView>();
    star->setImage(ui::Image::named("lg_fav_selected"));
    star->sizeToFit();
    // Centres the star, which needs its size from sizeToFit first: on a page 320 wide, a star 60
    // wide starts at 130.
    star->setOrigin({(page->width() - star->width()) / 2, kSpacing});

    const qreal width = page->width() - 2 * kMargin;
    const auto text = page->add<ui::TextView>();
    text->setAttributedText(explanation());
    // The width is fixed, 280 on a page 320 wide, and the text view is asked how tall it gets at
    // that width. The text must be set before it is measured.
    text->setFrame({kMargin, star->maxY() + kSpacing, width, text->sizeThatFits({width, 0}).height()});
    page->setContentSize({page->width(), text->maxY() + kRoomBelow});
    // Starts the page at minus its top inset, so that the star is not hidden behind the navigation
    // bar.
    page->setContentOffset({0, -page->contentInset().top});
}

} // namespace vzt
