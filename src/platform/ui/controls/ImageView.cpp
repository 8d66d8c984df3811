#include "platform/ui/controls/ImageView.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"

#include <mutex>
#include <unordered_set>

namespace vzt::ui {

namespace {

constexpr Seconds kDefaultFrameDuration{1.0 / 30};
constexpr qreal kLeastShownAlpha = 0.01;
constexpr qreal kLeastShownSide = 1;

/// Someone who waits for pictures to come back.
struct PictureWait {
    std::unordered_set<const ImageView*> views;
    std::function<void()> then;
};

/// Used on the main thread, as views are, except that a worker may hold a view's last reference: the lock keeps a view
/// that ends there from going while the main thread walks the views. Never destroyed: it holds no views alive.
struct Registry {
    std::recursive_mutex lock;
    std::unordered_set<ImageView*> views;
    /// In a window, without the picture that a memory warning took, until they show.
    std::unordered_set<ImageView*> offScreen;
    bool isWatching = false;
    std::vector<std::shared_ptr<PictureWait>> waits;
};

Registry& registry()
{
    static auto& instance = *new Registry;
    return instance;
}

/// Main thread only.
void endWait(const std::shared_ptr<PictureWait>& wait)
{
    std::function<void()> then;
    {
        const std::scoped_lock locked(registry().lock);
        std::erase(registry().waits, wait);
        then = std::exchange(wait->then, nullptr);
    }
    if (then)
        then();
}

/// The registry is locked.
void stopWaitingFor(const ImageView* view)
{
    for (const auto& wait : registry().waits) {
        if (wait->views.erase(view) && wait->views.empty())
            mainQueue().post([wait] { endWait(wait); });
    }
}

bool isWithin(const View& view, const View& root)
{
    for (const View* above = &view; above; above = above->superview()) {
        if (above == &root)
            return true;
    }
    return false;
}

bool isAnyAboveInWindowOnce(const View& view)
{
    for (const View* above = &view; above; above = above->superview()) {
        if (above->hasBeenInWindow())
            return true;
    }
    return false;
}

} // namespace

ImageView::ImageView(const QRectF& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setAccessibilityRole(AccessibilityRole::Image);
    [[maybe_unused]] static const bool isObserving = [] {
        notifications()
            .observe(
                kApplicationDidReceiveMemoryWarningNotification, [](const Notification&) { discardImagesOffScreen(); })
            .detach();
        return true;
    }();
    const std::scoped_lock locked(registry().lock);
    registry().views.insert(this);
}

ImageView::~ImageView()
{
    const std::scoped_lock locked(registry().lock);
    registry().views.erase(this);
    registry().offScreen.erase(this);
    if (m_isAwaitingPicture || m_isLoadingPicture)
        stopWaitingFor(this);
}

ImageView::ImageView(const Image& image, const Image& highlightedImage)
    : ImageView(QRectF({}, image.size()))
{
    m_image = image;
    m_highlightedImage = highlightedImage;
}

void ImageView::setUp()
{
    View::setUp();
    showImage();
}

void ImageView::setImage(const Image& image)
{
    m_restore = nullptr;
    m_isDiscarded = false;
    forgetWaiting();
    pictureArrived();
    const bool resizes = image.size() != m_image.size();
    m_image = image;
    showImage();
    if (resizes)
        invalidateIntrinsicContentSize();
}

void ImageView::setImageRestorer(std::function<void(ImageView&)> restore)
{
    m_restore = std::move(restore);
    pictureArrived();
    // A picture that arrives after the view has left every window goes as if it had been there when the view left, and
    // so does one for a view made within a covered screen. One whose screen has never shown is still being set up, and
    // keeps it.
    if (m_restore && !window() && isAnyAboveInWindowOnce(*this))
        mainQueue().post(guarded(this, [this] { discardImageOutOfWindows(); }));
}

void ImageView::discardImageOutOfWindows()
{
    // Moving from one superview to another passes through no window, and changes nothing.
    if (!window() && m_restore)
        discardImage();
}

void ImageView::discardImage()
{
    auto restore = std::move(m_restore);
    setImage({});
    m_restore = std::move(restore);
    m_isDiscarded = true;
}

void ImageView::forgetWaiting()
{
    const std::scoped_lock locked(registry().lock);
    registry().offScreen.erase(this);
}

void ImageView::restoreImage()
{
    forgetWaiting();
    if (!std::exchange(m_isDiscarded, false))
        return;
    std::exchange(m_restore, nullptr)(*this);
    // A restorer that has the picture at hand gives it, and then itself again, at once.
    m_isAwaitingPicture = !m_restore && !m_isDiscarded;
}

void ImageView::pictureArrived()
{
    if (!std::exchange(m_isAwaitingPicture, false))
        return;
    const std::scoped_lock locked(registry().lock);
    stopWaitingFor(this);
}

void ImageView::setLoadingPicture(bool loading)
{
    // A load that ends without a picture leaves nothing to wait for either.
    if (std::exchange(m_isLoadingPicture, loading) == loading || loading)
        return;
    const std::scoped_lock locked(registry().lock);
    stopWaitingFor(this);
}

void ImageView::afterPicturesReturn(
    const View& root, Seconds limit, std::function<void()> then, AwaitedPictures awaited)
{
    const bool takesLoads = awaited == AwaitedPictures::ReturningOrLoading;
    const auto wait = std::make_shared<PictureWait>();
    {
        const std::scoped_lock locked(registry().lock);
        for (const ImageView* view : registry().views) {
            if ((view->m_isAwaitingPicture || (takesLoads && view->m_isLoadingPicture)) && isWithin(*view, root))
                wait->views.insert(view);
        }
        if (!wait->views.empty()) {
            wait->then = std::move(then);
            registry().waits.push_back(wait);
        }
    }
    if (wait->views.empty())
        return then();
    after(limit, [unfinished = std::weak_ptr(wait)] {
        if (const auto wait = unfinished.lock())
            endWait(wait);
    });
}

bool ImageView::isOnScreen() const
{
    if (!window())
        return false;
    // A view that its picture sizes has no size while it waits for the picture: its place tells.
    QRectF shown = bounds();
    shown.setSize(shown.size().expandedTo({kLeastShownSide, kLeastShownSide}));
    const View* view = this;
    for (; view->superview(); view = view->superview()) {
        if (view->isHidden() || view->alpha() < kLeastShownAlpha)
            return false;
        const View* above = view->superview();
        // One step at a time: this runs for every waiting view after every layout.
        shown = view->state().pose.toSuperview().mapRect(shown);
        if (above->clipsToBounds())
            shown &= above->bounds();
        if (shown.isEmpty())
            return false;
    }
    // The window, which fills the screen.
    return !view->isHidden() && shown.intersects(view->bounds());
}

void ImageView::discardImagesOffScreen()
{
    Registry& known = registry();
    const std::scoped_lock locked(known.lock);
    const std::vector<ImageView*> views(known.views.begin(), known.views.end());
    for (ImageView* view : views) {
        if (!known.views.contains(view) || !view->m_restore || view->m_isDiscarded || view->isOnScreen())
            continue;
        view->discardImage();
        if (view->window())
            known.offScreen.insert(view);
    }
    restoreImagesOnScreen();
}

void ImageView::restoreImagesOnScreen()
{
    // Scrolling, showing and moving all lead to a layout before the frame that shows them.
    Registry& known = registry();
    const std::scoped_lock locked(known.lock);
    const std::vector<ImageView*> waiting(known.offScreen.begin(), known.offScreen.end());
    for (ImageView* view : waiting) {
        // One restored before may have replaced another.
        if (!known.offScreen.contains(view))
            continue;
        if (!view->window())
            known.offScreen.erase(view);
        else if (view->isOnScreen())
            view->restoreImage();
    }
    if (!known.offScreen.empty() && !std::exchange(known.isWatching, true)) {
        stage::afterNextLayout([] {
            registry().isWatching = false;
            restoreImagesOnScreen();
        });
    }
}

void ImageView::setHighlightedImage(const Image& image)
{
    m_highlightedImage = image;
    showImage();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_isHighlighted = highlighted;
    showImage();
}

void ImageView::setAnimationImages(std::vector<Image> images)
{
    m_animationImages = std::move(images);
    if (m_animationImages.empty())
        stopAnimating();
}

void ImageView::startAnimating()
{
    if (m_animationImages.empty())
        return;
    m_animationStart = clock::uptime();
    updateTimer();
    showImage();
}

void ImageView::stopAnimating()
{
    m_animationStart.reset();
    m_timer.stop();
    showImage();
}

void ImageView::didMoveToWindow()
{
    View::didMoveToWindow();
    updateTimer();
    showImage();
    if (window())
        restoreImage();
    else if (m_restore)
        mainQueue().post(guarded(this, [this] { discardImageOutOfWindows(); }));
}

Seconds ImageView::frameDuration() const
{
    return m_animationDuration > Seconds::zero() ? m_animationDuration / m_animationImages.size()
                                                 : kDefaultFrameDuration;
}

void ImageView::updateTimer()
{
    if (m_animationStart && window())
        m_timer.startRepeating(frameDuration(), [this] { showImage(); });
    else
        m_timer.stop();
}

const Image& ImageView::currentImage()
{
    if (m_animationStart) {
        // Rounded, because the timer fires on the very edge between two frames.
        const qint64 frame = qRound64((clock::uptime() - *m_animationStart) / frameDuration());
        const qint64 count = std::ssize(m_animationImages);
        if (m_animationRepeatCount <= 0 || frame < count * m_animationRepeatCount)
            return m_animationImages[frame % count];
        m_animationStart.reset();
        m_timer.stop();
    }
    return m_isHighlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

void ImageView::showImage()
{
    const Image& image = currentImage();
    const QColor tint = image.renderingMode() == Image::RenderingMode::Template ? tintColor() : QColor();
    if (image == m_shownImage && tint == m_shownTint)
        return;
    m_shownImage = image;
    m_shownTint = tint;
    setContents((tint.isValid() ? image.tinted(tint) : image).pixels(), image.capInsets());
}

} // namespace vzt::ui
