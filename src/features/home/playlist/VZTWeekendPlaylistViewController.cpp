/*
 * Plays the first video of each item in a channel, on a page that a swipe to the right closes. The
 * video helper is made when the view loads, gets its playlist each time the view is about to
 * appear, starts once it has appeared and closes when it has gone.
 */
#include "features/home/playlist/VZTWeekendPlaylistViewController.h"

#include "content/model/VZTChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/widgets/LiveTray.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

using Screen = VZTWeekendPlaylistViewController;

// A drag of exactly 10 does not count; it has to be longer.
constexpr qreal kShortestSwipe = 10;

} // namespace

// A null playlist is replaced by an empty channel, so the other methods can use m_playlistChannel
// without a check.
Screen::VZTWeekendPlaylistViewController(std::shared_ptr<VZTChannel> playlist, QString sectionTitle, QString sectionId)
    : m_playlistChannel(playlist ? std::move(playlist) : make<VZTChannel>())
    , m_sectionTitle(std::move(sectionTitle))
    , m_sectionId(std::move(sectionId))
{
}

Screen::~VZTWeekendPlaylistViewController()
{
    // The helper exists only once viewDidLoad has run, so a screen that was never shown has none.
    if (m_videoHelper)
        m_videoHelper->cleanUpForDealloc();
}

void Screen::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    setExtendedLayoutIncludesOpaqueBars(true);
    view()->setBackgroundColor(Qt::white);

    const auto titleView = VZTNavbarTitleView::navbarTitleView(m_sectionTitle);
    doesProhibitShowingAlertCenter() ? titleView->enableDetailsPageLayoutTEST() : titleView->enableDetailsPageLayout();
    navigationItem()->setTitleView(titleView);

    // The helper gets a weak reference to the screen, which owns it, so the two do not keep each
    // other alive.
    m_videoHelper = make<VZTVideoInItemPageHelper>(m_sectionId, weak(this), true);
    view()->addGesture<ui::PanGestureRecognizer>(
        guarded(this, [this](ui::PanGestureRecognizer& recognizer) { pan(recognizer); }));
}

void Screen::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    VZTNavigationController::setPrimaryNavButtonHidden(*this, true);
    navigationItem()->setRightBarButtonItem(VZTNavigationBar::inboxBarButton());

    VZTVideoList videos;
    for (const auto& item : m_playlistChannel->items()) {
        // Items without videos are skipped, which also guards front().
        if (!item->videos().empty())
            videos.push_back(item->videos().front());
    }
    m_videoHelper->setupCurrentPlayerWithVideos(videos);
}

void Screen::viewDidAppear(bool animated)
{
    VZTViewController::viewDidAppear(animated);
    // Playback starts by itself only with the live tray closed and autoplay switched on.
    if (!liveTray().isTrayOpen() && VZTAppSettings::isAutoplayEnabled())
        m_videoHelper->startPlayingVideo();
    if (const auto navigation = navigationController(); navigation && navigation->isNavigationBarHidden()) {
        setNavBarHidden(true);
        showNavBar();
    }
}

void Screen::viewDidDisappear(bool animated)
{
    VZTViewController::viewDidDisappear(animated);
    m_videoHelper->closeVideo();
}

void Screen::navigationBarDidChangeHeight(VZTNavigationBar&)
{
    // The bar may change height before the view has loaded, when there is no helper yet.
    if (m_videoHelper)
        m_videoHelper->updatePlayerForNavBarHeightChange();
}

// Gives the first item, or null for an empty playlist, which defaultAnnotationTitle turns into an
// empty title.
std::shared_ptr<VZTItemModel> Screen::fallbackItemModelForPopulatingAnnotationView()
{
    return m_playlistChannel->items().empty() ? nullptr : m_playlistChannel->items().front();
}

QString Screen::defaultAnnotationTitle()
{
    const auto item = fallbackItemModelForPopulatingAnnotationView();
    return item ? item->title() : QString();
}

void Screen::pan(ui::PanGestureRecognizer& recognizer)
{
    const QPointF way = recognizer.translationInView(view().get());
    // The drag must be more than twice as wide as it is high. A move of 30 across and 10 down
    // passes, but 30 across and 20 down does not.
    const bool isFirmlyToTheRight = way.x() > kShortestSwipe && way.x() > 2 * std::abs(way.y());
    // The flag is set only by a firm swipe, because the exchange is not reached otherwise. One
    // drag is reported many times, and the flag lets just the first firm report pop the screen.
    if (!isFirmlyToTheRight || std::exchange(m_hasPoppedContent, true))
        return;
    recognizer.setEnabled(false);
    if (const auto navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace vzt
