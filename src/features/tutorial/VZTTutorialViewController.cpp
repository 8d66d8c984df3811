/*
 * Shows the tutorial as full-width pages in a paging scroll view, with a bar of buttons and a page
 * indicator below. The scroll offset is the single source of the current page: buttons and
 * indicator merely scroll, and `scrollViewDidScroll()` then brings the controls up to date,
 * announces the page to readers and closes the tutorial past the last one. The controls have to
 * exist before the pages are loaded, because loading ends by updating them.
 */
#include "features/tutorial/VZTTutorialViewController.h"

#include "content/text/VZTUtil.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/VZTGradientView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {
namespace {

constexpr qreal kBarHeight = 40;
constexpr qreal kButtonMargin = 10;
constexpr QSizeF kIndicatorSize(100, 30);

// The gradient is a function, called when the page is filled, so that the table itself can be a
// compile-time constant.
struct Page {
    const char* imageName;
    QList<QColor> (*gradient)();
};

// The order here is the order on the screen. The number of entries also sets the indicator's dots,
// the page where Next turns into Close, and the offset at which the tutorial closes.
constexpr Page kPages[] = {
    {"topstories_coachmark_screen", VZTGradientView::tutorialGradient},
    {"dailyrewind_coachmark_screen", VZTGradientView::darkTutorialGradient},
    {"alertcenter_coachmark_screen", VZTGradientView::tutorialGradient},
    {"watchread_coachmark_screen", VZTGradientView::tutorialGradient},
};
constexpr int kPageCount = std::size(kPages);

/// Answers the picture, which carries the page's words.
std::shared_ptr<ui::View> fillPage(ui::View& view, const Page& page, int number)
{
    const bool isTall = VZTUtil::isTallScreen();
    // The picture is drawn over a sky and a white ground, which meet near the middle. In a view
    // 500 high the white part is 255.5 high on a tall screen and 240.5 on others, and the sky gets
    // the rest.
    const qreal whiteHeight = view.height() / 2 + (isTall ? 5.5 : -9.5);

    const auto sky = view.add<VZTGradientView>(view.bounds().adjusted(0, 0, 0, -whiteHeight));
    sky->setColors(page.gradient());
    view.add(QRectF(0, sky->maxY(), view.width(), whiteHeight))->setBackgroundColor(Qt::white);

    const auto picture = view.add<ui::ImageView>(view.bounds());
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Tall screens have pictures of their own under a suffixed name. The words below are looked up
    // without the suffix, so both pictures share them.
    picture->setImage(ui::Image::named(page.imageName + QString(isTall ? "-568h" : "")));
    // Readers hear the words drawn on the page, and where it stands among the others.
    const artwork::CoachMarkWords words = artwork::coachMarkWords(page.imageName);
    picture->setAccessibilityLabel(words.title);
    picture->setAccessibilityRole(ui::AccessibilityRole::Heading);
    // `number` counts from 0, so the first of four pages is heard as "Page 1 of 4."
    picture->setAccessibilityHint(QString("%1 Page %2 of %3.").arg(words.text).arg(number + 1).arg(kPageCount));
    return picture;
}

} // namespace

void VZTTutorialViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    const QSizeF size = view()->bounds().size();
    view()->setBackgroundColor(Qt::black);

    // The bar comes first because the shadow is placed against its top edge. The shadow is added
    // after the scroll view so that it lies over the pages.
    m_containerView = view()->add(QRectF(0, size.height() - kBarHeight, size.width(), kBarHeight));
    m_containerView->setBackgroundColor(colors::tutorialBar());
    addScrollView();

    const ui::Image shadow = ui::Image::named("btm_navfade_blue");
    view()
        ->add<ui::ImageView>(QRectF(0, m_containerView->y() - shadow.height(), size.width(), shadow.height()))
        ->setImage(shadow);

    addControls();
    loadTutorial();
}

void VZTTutorialViewController::addScrollView()
{
    m_scrollView = view()->add<ui::ScrollView>(view()->bounds().adjusted(0, statusBarHeight(), 0, -kBarHeight));
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setBackgroundColor(Qt::white);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setDelegate(shared(this));
}

void VZTTutorialViewController::addControls()
{
    m_pageIndicator = m_containerView->add<ui::PageControl>(QRectF({}, kIndicatorSize));
    m_pageIndicator->setCenter(m_containerView->bounds().center());
    m_pageIndicator->setCurrentPageIndicatorTintColor(colors::mainDarkBlue());
    m_pageIndicator->setPageIndicatorTintColor(colors::navLightGrey());
    m_pageIndicator->addAction(ui::ControlEvent::ValueChanged, guarded(this, [this] {
        // Set before the scroll starts. While it holds, scrolling leaves the controls alone, as
        // otherwise the first steps would set the indicator back to the page being left.
        m_userTappedPageControl = true;
        scrollToPageNumber(m_pageIndicator->currentPage(), true);
    }));

    m_previousButton = addButton("Back", false, [this] {
        if (currentPage() > 0)
            scrollToPageNumber(currentPage() - 1, true);
    });
    m_nextButton = addButton("Next", true, [this] { nextButtonTapped(); });
    // `addButton()` puts a button at the left margin, which suits Back and Skip; Next is moved to
    // the right end.
    m_nextButton->setX(m_containerView->width() - kButtonMargin - m_nextButton->width());
    m_skipButton = addButton("Skip", false, [this] { close(); });
}

std::shared_ptr<ui::Button> VZTTutorialViewController::addButton(
    const QString& title, bool isProminent, std::function<void()> action)
{
    const ui::Image bright = ui::Image::named("btn_upNextBackground_videoplayer");
    const ui::Image muted = ui::Image::named("btn_Back_coachmarks_os7");

    const auto button = m_containerView->add<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(colors::upNext());
    button->titleLabel()->setFont(fonts::upNext());
    button->setBackgroundImage(isProminent ? bright : muted);
    // Pressing swaps the two backgrounds, so a prominent button looks muted while it is held and
    // the others look bright.
    button->setBackgroundImage(isProminent ? muted : bright, ui::ControlState::Highlighted);
    // The size must be settled before the origin, since centring in the bar needs the height.
    button->sizeToFit();
    button->setOrigin({kButtonMargin, (kBarHeight - button->height()) / 2});
    button->onTap(guarded(this, std::move(action)));
    return button;
}

// Pages lie side by side: with a width of 320 the third starts at 640. `m_pages` keeps their
// pictures in the same order, for `tellTurnedPage()`.
void VZTTutorialViewController::loadTutorial()
{
    const QSizeF size = m_scrollView->size();
    for (int index = 0; index < kPageCount; ++index)
        m_pages.push_back(fillPage(*m_scrollView->add(QRectF({size.width() * index, 0}, size)), kPages[index], index));
    // One width more than there are pages: four pages of 320 make 1600. The empty place at the end
    // lets the reader swipe past the last page, which closes the tutorial.
    m_scrollView->setContentSize({size.width() * (kPageCount + 1), size.height()});
    m_pageIndicator->setNumberOfPages(kPageCount);
    updateControls();
}

// The page nearest to the offset, changing halfway: at width 320, an offset of 479 is page 1 and
// 480 is page 2. A pull beyond the left edge counts as page 0. The answer can reach `kPageCount`
// in the empty place at the end.
int VZTTutorialViewController::currentPage() const
{
    return std::max(int(m_scrollView->contentOffset().x() / m_scrollView->width() + 0.5), 0);
}

void VZTTutorialViewController::scrollToPageNumber(int page, bool animated)
{
    m_scrollView->setContentOffset({page * m_scrollView->width(), 0}, animated);
}

void VZTTutorialViewController::updateControls()
{
    const int page = currentPage();
    // Skip and Back share one place: the one that comes there takes the keys from the one that goes, so that a reader
    // who pressed Back onto the first page is on Skip. Readers hear so as it comes, before the page that came, since a
    // second Return there would no longer go back but close the tutorial.
    const auto keys = ui::keyboard::focusedView();
    m_previousButton->setHidden(page == 0);
    m_skipButton->setHidden(page != 0);
    if (keys && (keys == m_previousButton || keys == m_skipButton) && keys->isHidden())
        ui::keyboard::focus(page == 0 ? m_skipButton : m_previousButton);
    // Must agree with `nextButtonTapped()`, which closes from the last page on.
    m_nextButton->setTitle(page < kPageCount - 1 ? "Next" : "Close");
    m_pageIndicator->setCurrentPage(page);
}

void VZTTutorialViewController::scrollViewDidScroll(ui::ScrollView&)
{
    // Has to return before the rest: `m_pages` has no entry for the empty place, so
    // `tellTurnedPage()` would read past its end. With four pages this happens from 3.5 widths on.
    if (currentPage() >= kPageCount)
        return close();
    if (!m_userTappedPageControl)
        updateControls();
    tellTurnedPage();
}

void VZTTutorialViewController::tellTurnedPage()
{
    // Once the page has come to rest, and once each time it comes.
    constexpr qreal kRestingSlop = 0.5;
    const int page = currentPage();
    const qreal resting = page * m_scrollView->width();
    // At width 320, page 1 counts as resting between offsets 319.5 and 320.5. Further steps within
    // that range are silent because the page has been told already.
    if (page == m_toldPage || std::abs(m_scrollView->contentOffset().x() - resting) > kRestingSlop)
        return;
    m_toldPage = page;
    ui::postAccessibilityNotification(ui::AccessibilityNotification::PageScrolled, m_pages[page]);
}

// The pages cover the whole screen, as the primary navigation does, so the tray waits for them to go before it shows
// or takes a drag.
void VZTTutorialViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    liveTray().hidePersistentVideoWhenShowingPrimaryNav();
}

void VZTTutorialViewController::viewWillDisappear(bool animated)
{
    VZTViewController::viewWillDisappear(animated);
    liveTray().restorePersistentVideoWhenDismissingPrimaryNav();
}

// From here on, scrolling updates the controls again.
void VZTTutorialViewController::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    m_userTappedPageControl = false;
}

// Counts from the nearest page, even in the middle of a scroll: at offset 200 of width 320 that is
// page 1, so Next goes on to page 2.
void VZTTutorialViewController::nextButtonTapped()
{
    if (currentPage() >= kPageCount - 1)
        close();
    else
        scrollToPageNumber(currentPage() + 1, true);
}

void VZTTutorialViewController::close()
{
    // Every step of a swipe past the last page asks again.
    if (!std::exchange(m_isClosing, true))
        dismissViewController(true);
}

} // namespace vzt
