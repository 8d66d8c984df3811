#include "platform/ui/controls/ImageView.h"

#include "platform/foundation/Queue.h"

namespace vzt::ui {

namespace {

constexpr Seconds kDefaultFrameDuration{1.0 / 30};

} // namespace

ImageView::ImageView(const QRectF& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setAccessibilityRole(AccessibilityRole::Image);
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
    const bool resizes = image.size() != m_image.size();
    m_image = image;
    showImage();
    if (resizes)
        invalidateIntrinsicContentSize();
}

void ImageView::setImageRestorer(std::function<void(ImageView&)> restore)
{
    m_restore = std::move(restore);
    // A picture that arrives after the view has left every window goes as if it had been there when the view left. One
    // that has never been in a window is still being set up, and keeps it.
    if (m_restore && m_hasBeenInWindow && !window())
        mainQueue().post(guarded(this, [this] { discardImageOutOfWindows(); }));
}

void ImageView::discardImageOutOfWindows()
{
    // Moving from one superview to another passes through no window, and changes nothing.
    if (window() || !m_restore)
        return;
    auto restore = std::move(m_restore);
    setImage({});
    m_restore = std::move(restore);
    m_isDiscarded = true;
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
    m_hasBeenInWindow = m_hasBeenInWindow || window();
    if (window() && std::exchange(m_isDiscarded, false))
        std::exchange(m_restore, nullptr)(*this);
    else if (!window() && m_restore)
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
