/*
 * Decides from the runtime type of the item and its kind which screen opens it, and drops the
 * request quietly when nothing fits. A slideshow item takes two passes: the first asks the data
 * provider for its gallery, and the answer puts the gallery's channel in place of the item,
 * restores the flags and runs `present` again. Screen and stack are held weakly, so each step
 * looks them up anew and copes with their being gone. Photos, analytics context and slide show
 * presenter stay in members between calls.
 */
#include "features/sections/VZTItemPresenter.h"

#include "content/access/VZTDataProvider.h"
#include "content/model/VZTSectionResponse.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "features/gallery/VZTBasicSlideShowPresenter.h"
#include "kit/screens/Router.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/screens/navigation/BarItemViews.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/ErrorAlert.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/dialogs/ProgressOverlay.h"

namespace vzt {

namespace {

constexpr QSizeF kOverlayMinimumSize(120, 120);
constexpr Seconds kOverlayMinimumShowTime = 1s;
constexpr QRectF kDoneButtonFrame(-5, 0, 44, 44);

std::shared_ptr<ui::BarButtonItem> makeDoneItem(std::function<void()> action)
{
    const auto button = make<ui::Button>(kDoneButtonFrame);
    button->setTitle("Done");
    button->titleLabel()->setFont(fonts::barButtonItem());
    button->setTitleColor(colors::barButtonItem());
    button->onTap(std::move(action));

    // `bounds()` starts at zero, so the holder is 44 by 44 while the button keeps its own frame
    // inside it and spans -5 to 39: the title moves 5 to the left of where the bar places the
    // holder.
    const auto holder = make<VZTCustomBarButton>(button->bounds());
    holder->addSubview(button);
    return make<ui::BarButtonItem>(holder);
}

} // namespace

VZTItemPresenter::VZTItemPresenter(std::shared_ptr<Object> item, std::weak_ptr<ui::ViewController> controller)
    : m_item(std::move(item))
    , m_viewController(std::move(controller))
{
}

void VZTItemPresenter::present()
{
    // The flags travel with this presentation, so that however it ends the next one does not inherit them.
    const Flags flags = std::exchange(m_flags, {});

    // The channel test comes first because a loaded gallery comes back here as a channel. A big
    // story channel must hold at least one item, since its first is what the pager opens.
    if (const auto channel = std::dynamic_pointer_cast<VZTChannel>(m_item)) {
        if (channel->channelIsBigStory())
            showArticlePager(channel->items().front(), flags);
        else
            extractAndShowPhotoBrowser(*channel, flags);
        return;
    }

    const auto item = std::dynamic_pointer_cast<VZTItemModel>(m_item);
    if (!item)
        return;
    // The first matching kind wins, so an item that is both an article and a slideshow opens in
    // the pager. An item of no listed kind opens nothing.
    if (item->isArticle() || item->isVideo() || item->isBigStory())
        showArticlePager(item, flags);
    else if (item->isSlideshow())
        fetchGallery(*item, flags);
    else if (item->isEmbedded())
        showWebPage(*item);
}

// The stack is forgotten even when there was no screen to dismiss from. Unless a caller sets a
// stack again, the next pager then opens modally.
void VZTItemPresenter::dismiss()
{
    const auto screen = viewController();
    if (const auto stack = screen ? screen->navigationController() : nullptr)
        stack->dismissViewController(true);
    m_navController.reset();
}

void VZTItemPresenter::showArticlePager(const std::shared_ptr<VZTItemModel>& item, Flags flags)
{
    const auto from = viewController();
    const auto screen = std::dynamic_pointer_cast<VZTViewController>(from);
    const auto pager = router().makeArticlePager({.items = {item},
        .currentItem = item,
        .sectionTitle = "",
        .isFromHandoff = flags.handoff,
        .hasShareBeenRequestedViaRemoteNotification = flags.share,
        .prohibitsShowingAlertCenter = screen && screen->doesProhibitShowingAlertCenter()});
    if (!pager)
        return;

    const auto titleView = VZTNavbarTitleView::navbarTitleView("");
    titleView->enableDetailsPageLayout();
    pager->navigationItem()->setTitleView(titleView);

    // The lock gives null once the stack has been destroyed, so a stale stack leads to the modal
    // route and not to a push on something gone. With neither a stack nor a screen the pager is
    // simply dropped.
    if (const auto stack = navController())
        stack->pushViewController(pager, true);
    else if (from)
        presentModally(pager, from);
}

void VZTItemPresenter::presentModally(
    const std::shared_ptr<ui::ViewController>& pager, const std::shared_ptr<ui::ViewController>& from)
{
    const auto stack = make<VZTNavigationController>();
    stack->setViewControllers({pager});
    stack->navigationBar()->setNavigationController(stack);
    stack->navigationBar()->setDark(false);
    // This reference is weak and does not keep the stack alive. While the stack lives, a further
    // `present` pushes onto it and does not open a second modal.
    m_navController = stack;

    // Done goes to the screen that shows the stack, looked up when it is tapped: a screen that was leaving when the
    // stack came hands the presentation to the one below it, and would then have nothing of its own to close.
    const auto done = [stack = stack.get()] {
        const auto presenting = stack->presentingViewController();
        if (const auto screen = std::dynamic_pointer_cast<VZTViewController>(presenting))
            screen->dismissModalViewController();
        else
            (presenting ? presenting.get() : stack)->dismissViewController(true);
    };
    // The button belongs to the pager, and the pager to the stack. The action therefore captures
    // the stack as a raw pointer: a shared one would let the stack keep itself alive through its
    // own button.
    pager->navigationItem()->setLeftBarButtonItem(makeDoneItem(guarded(stack.get(), done)));
    from->presentViewController(VZTMainPlaceHolderViewController::around(stack), true);
}

// The flags go into the callback by value because `present` has already cleared the member, and
// setters may change it again before the answer arrives.
void VZTItemPresenter::fetchGallery(const VZTItemModel& item, Flags flags)
{
    showProgressHUDWithMessage(VZTProgressHUDLoadingText);
    VZTDataProvider::defaultProvider().remoteSectionAtURL(item.photoGalleryUrl(),
        guarded(this, [this, flags](const VZTDataProviderResponse& response) { galleryDidLoad(response, flags); }));
}

void VZTItemPresenter::galleryDidLoad(const VZTDataProviderResponse& response, Flags flags)
{
    // Hiding comes before the checks, so that an error or an empty answer does not leave the
    // overlay up.
    hideProgressHUD(true);
    if (response.hasError()) {
        resetLastErrorTime();
        showError(response);
        return;
    }

    const auto section = response.dataObjectAs<VZTSectionResponse>();
    if (!section || section->channels().empty())
        return;

    const auto gallery = section->channels().front();
    // A context that the channel brought along wins. The one made here fills the gap, and
    // `extractAndShowPhotoBrowser` then copies it from the channel.
    if (!gallery->analyticsContext())
        gallery->setAnalyticsContext(VZTSlideshowAnalyticsContext::contextWithSectionResponse(section));
    // `present` reads both members, so they must be set before the call. The item is now a
    // channel, and neither channel branch fetches, so this second pass cannot loop.
    m_item = gallery;
    m_flags = flags;
    present();
}

void VZTItemPresenter::extractAndShowPhotoBrowser(const VZTChannel& gallery, Flags flags)
{
    m_photos = detailImagesOfGallery(gallery);
    // A gallery without a context leaves the present one in force, be it set by the caller or left
    // by an earlier gallery.
    if (gallery.analyticsContext())
        m_analyticsContext = gallery.analyticsContext();
    if (!m_photos.empty())
        showBrowser(flags);
}

// Needs at least one photo, as it starts from the first. The member keeps the slide show presenter
// alive after this method returns, and the next gallery replaces it.
void VZTItemPresenter::showBrowser(Flags flags)
{
    m_slideshowPresenter = make<VZTBasicSlideShowPresenter>(nullptr, 0, m_photos.front());
    m_slideshowPresenter->setAnalyticsContext(m_analyticsContext);
    m_slideshowPresenter->setViewController(m_viewController);
    m_slideshowPresenter->setPhotos(m_photos);
    m_slideshowPresenter->setIsFromHandoff(flags.handoff);
    m_slideshowPresenter->present();
}

void VZTItemPresenter::showWebPage(const VZTItemModel& item)
{
    // The link may come from another application, which must not get to show local files.
    const Url url(item.link().trimmed());
    if (const auto screen = viewController(); screen && url.isWeb())
        KPModalWebBrowserViewController::present(*screen, url);
}

// Reuses the overlay while it still sits on the present screen's view. When the presenter has
// moved to another screen, the old overlay is taken down and a new one made there.
std::shared_ptr<ui::ProgressOverlay> VZTItemPresenter::progressHUD()
{
    const auto screen = viewController();
    if (!screen)
        return nullptr;
    if (m_progressHUD && m_progressHUD->superview() == screen->view().get())
        return m_progressHUD;

    if (m_progressHUD)
        m_progressHUD->removeFromSuperview();
    m_progressHUD = screen->view()->add<ui::ProgressOverlay>();
    m_progressHUD->setMinSize(kOverlayMinimumSize);
    m_progressHUD->setMinShowTime(kOverlayMinimumShowTime);
    return m_progressHUD;
}

void VZTItemPresenter::showProgressHUDWithMessage(const QString& message)
{
    if (const auto overlay = progressHUD()) {
        overlay->setLabelText(message);
        overlay->show(true);
    }
}

void VZTItemPresenter::hideProgressHUD(bool animated)
{
    // Uses the member and not `progressHUD()`, which would create an overlay just to hide it, and
    // which answers null once the screen is gone.
    if (m_progressHUD)
        m_progressHUD->hide(animated);
}

} // namespace vzt
