/*
 * Polls for a live blog, keeps the last result in m_liveBlog and brings the list's first section
 * in line with it. An answer stores the blog, updates the section and starts the timer for the
 * next request. While the top of the list is out of view the change is held back and a button
 * announces it; scrolling back runs the same update, which then changes the section. What is shown
 * is the renderer's blog and what was fetched is m_liveBlog, and the difference between the two
 * drives everything here.
 */
#include "features/home/top_stories/VZTTopNewsViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTLiveBlog.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/Button.h"

// The live blog of the top stories: its polling, its section, and the button that announces a change out of sight.

namespace vzt {
namespace {

using Screen = VZTTopNewsViewController;

constexpr int kSectionIndexOfLiveBlog = 0;
constexpr int kFailuresThatEndABlog = 20;
/// Up to this offset the reader counts as being at the top.
constexpr qreal kTopOffset = 5;
constexpr QSizeF kButtonSize(200, 40);
constexpr qreal kButtonMargin = 10;

/// Over all top-stories screens, because the menu makes a new one for each visit.
int liveBlogConsecutiveFailureCount = 0;

// Falls back to a default configuration, so callers can read a setting without a null check.
std::shared_ptr<VZTConfig> settings()
{
    const auto config = VZTConfig::current();
    return config ? config : make<VZTConfig>();
}

} // namespace

void Screen::refetchLiveBlog()
{
    VZTDataProvider::defaultProvider().liveBlogCompletion(
        guarded(this, [this](const auto& response) { liveBlogDidAnswer(response); }));
}

void Screen::liveBlogDidAnswer(const VZTDataProviderResponse& response)
{
    // One success sets the count back to 0, so only failures in an unbroken run add up.
    liveBlogConsecutiveFailureCount = response.hasError() ? liveBlogConsecutiveFailureCount + 1 : 0;
    // Failures 1 to 19 leave the current blog in place, so a short outage does not remove it. The
    // 20th in a row clears it and updates the list.
    if (!response.hasError() || liveBlogConsecutiveFailureCount >= kFailuresThatEndABlog) {
        m_liveBlog = response.hasError() ? nullptr : response.dataObjectAs<VZTLiveBlog>();
        updateUIForLiveBlog();
    }

    // An interval of nothing would poll without pause.
    const Seconds interval = isLiveBlogValid() ? 1.0s * settings()->safeLiveBlogIsLivePollingIntervalInSeconds()
                                               : 60.0s * settings()->safeCheckForLiveBlogPollingIntervalInMinutes();
    // An answer that arrives while the view is not appearing starts no timer, which keeps a late
    // response from reviving the polling that viewDidDisappear stopped. The interval is in seconds
    // for a valid blog and in minutes otherwise: a setting of 5 gives 5 s or 300 s.
    if (isViewAppearing())
        m_liveBlogPollingTimer.start(std::max<Seconds>(interval, 1s), guarded(this, [this] { refetchLiveBlog(); }));
}

bool Screen::isLiveBlogValid() const
{
    return m_liveBlog && m_liveBlog->isValid();
}

std::shared_ptr<VZTLiveBlogViewRenderer> Screen::liveBlogRenderer() const
{
    // Null when the first section belongs to another kind of renderer, which callers read as no
    // blog being shown.
    return std::dynamic_pointer_cast<VZTLiveBlogViewRenderer>(rendererForSection(kSectionIndexOfLiveBlog));
}

bool Screen::isLiveBlogShownAsFetched() const
{
    const auto renderer = liveBlogRenderer();
    const auto shown = renderer ? renderer->liveBlog() : nullptr;
    // Equal pointers cover the case of no blog on either side. A poll that brings a new object
    // with equal content is no change, while a cleared blog that is still shown is one.
    return m_liveBlog == shown || (m_liveBlog && m_liveBlog->isEqualToLiveBlog(shown));
}

bool Screen::isLiveBlogAreaOnScreen() const
{
    // Without a list nothing is out of sight, so no button is called for.
    if (!collectionView())
        return true;
    if (!liveBlogRenderer())
        return collectionView()->contentOffset().y() <= kTopOffset;
    // One visible row of the section is enough, however far a long blog has been scrolled.
    return std::ranges::any_of(collectionView()->indexPathsForVisibleItems(),
        [](ui::IndexPath row) { return row.section == kSectionIndexOfLiveBlog; });
}

void Screen::updateUIForLiveBlog()
{
    // A change of the list scrolls it, which asks again.
    if (m_isUpdatingLiveBlog)
        return;
    // Off screen the list stays as it is, since rows changing above would shift what is being
    // read. Only the button is brought up to date.
    if (!isLiveBlogAreaOnScreen())
        return updateLiveBlogUpdatedButtonFrameAnimated(true);

    // Before the section has loaded there is no list to change; the load takes the blog in.
    if (!isLiveBlogShownAsFetched() && !channelRenderers().empty())
        showLiveBlogChange();
}

void Screen::regenerateLiveBlogViewRendererForRenderers(VZTRendererList& renderers)
{
    // The old renderer goes first, so that the list holds at most one for the live blog.
    std::erase_if(renderers,
        [](const auto& renderer) { return dynamic_cast<VZTLiveBlogViewRenderer*>(renderer.get()) != nullptr; });
    if (isLiveBlogValid())
        renderers.insert(renderers.begin() + kSectionIndexOfLiveBlog,
            make<VZTLiveBlogViewRenderer>(m_liveBlog, collectionView(), shared(this)));
    // Adding or removing the first renderer shifts the others, so all section indexes are numbered
    // again.
    for (int section = 0; const auto& renderer : renderers)
        renderer->setSectionIndex(section++);
}

void Screen::showLiveBlogChange()
{
    // Read before the renderers are replaced, because afterwards the old state is gone. Shown and
    // valid reloads the section, shown and invalid deletes it, not shown and valid inserts it, and
    // neither does nothing.
    const bool wasShown = liveBlogRenderer() != nullptr;
    const bool isValid = isLiveBlogValid();
    if (!wasShown && !isValid)
        return;

    ui::CollectionView& list = *collectionView();
    // The renderers are swapped inside the batch, so the number of sections changes together with
    // the insert or delete that the list is told about.
    const auto update = [&] {
        VZTRendererList renderers = channelRenderers();
        regenerateLiveBlogViewRendererForRenderers(renderers);
        setChannelRenderers(std::move(renderers));
        if (wasShown && isValid)
            list.reloadSections({kSectionIndexOfLiveBlog});
        else if (wasShown)
            list.deleteSections({kSectionIndexOfLiveBlog});
        else
            list.insertSections({kSectionIndexOfLiveBlog});
    };
    // While this is set, updateUIForLiveBlog returns at once, so a scroll caused by the batch
    // cannot start a second batch within it.
    m_isUpdatingLiveBlog = true;
    list.performBatchUpdates(update, guarded(this, [this](bool) { handleAdAfterTableUpdates(); }));
    m_isUpdatingLiveBlog = false;
}

void Screen::handleAdAfterTableUpdates()
{
    // The ad's section index is 2 with a live blog and 1 without, so a visible ad has to be placed
    // again.
    if (adContainerView() && !adContainerView()->isHidden())
        setShowingInlineAd(true);
}

void Screen::addLiveBlogUpdatedButton()
{
    m_liveBlogUpdatedButton = view()->add<ui::Button>(QRectF({}, kButtonSize));
    ui::Button& button = *m_liveBlogUpdatedButton;
    button.setTitle("New Live Event Updates");
    button.titleLabel()->setFont(fonts::liveBlogUpdatesButton());
    button.setImage(ui::Image::named("white_up_arrow"));
    button.setImageEdgeInsets({0, -4, 0, 4});
    button.setBackgroundColor(colors::withAlpha(Qt::black, 0.6));
    button.setAlpha(0);
    applyRoundedCorners(button);
    button.onTap(guarded(this, [this] {
        // The tap only scrolls. The held-back change is made by scrollViewDidScroll once the top
        // comes into view.
        collectionView()->scrollToItemAtIndexPath({kSectionIndexOfLiveBlog, 0}, ui::ScrollPosition::Top, true);
    }));
}

void Screen::updateLiveBlogUpdatedButtonFrameAnimated(bool animated)
{
    // Scrolling and bar changes lead here too, and the button exists only once viewDidLoad has
    // added it.
    if (!m_liveBlogUpdatedButton)
        return;

    ui::Button& button = *m_liveBlogUpdatedButton;
    const auto navigation = navigationController();
    const qreal barHeight = navigation && navigation->isNavigationBarHidden() ? 0 : navigationBarHeight();
    const QPointF origin((view()->width() - kButtonSize.width()) / 2, barHeight + kButtonMargin);
    // A blog that is no longer valid is not announced; its section is removed when the reader
    // returns to the top.
    const bool announces = !isLiveBlogAreaOnScreen() && !isLiveBlogShownAsFetched() && isLiveBlogValid();
    // Scrolling calls this at every step, so an unchanged state must not start another animation.
    if (button.origin() == origin && (button.alpha() > 0) == announces)
        return;

    // An invisible button jumps to its place first, so it fades in there instead of sliding across
    // the screen.
    if (button.alpha() == 0)
        button.setOrigin(origin);
    ui::animate({.duration = animated ? 300ms : 0ms}, [&] {
        button.setOrigin(origin);
        button.setAlpha(announces ? 1 : 0);
    });
}

void Screen::presentCompleteLiveBlog(const Url& url)
{
    KPModalWebBrowserViewController::present(*this, url);
}

void Screen::closeButtonWasTapped()
{
    const auto renderer = liveBlogRenderer();
    if (!renderer)
        return;

    // A poll may replace or remove the blog while the question is up.
    const auto dismissLiveBlog = guarded(this, [this, blog = renderer->liveBlog()] {
        // This is the blog named in the question, even if a poll has stored another one since. The
        // list is then redrawn from m_liveBlog.
        blog->dismiss();
        showLiveBlogChange();
    });
    const QString message = "We won't show you any more updates for \"" + renderer->liveBlog()->eventTitle()
        + "\" for the next " + QString::number(settings()->safeLiveBlogQuietTimerInMinutes() / 60) + " hours.";
    KPAlertManager::showAlertViewWithTitle(
        "Dismiss Live Blog?", message, KPAlertButtonItem::cancelButton(), {{"OK", dismissLiveBlog}});
}

} // namespace vzt
