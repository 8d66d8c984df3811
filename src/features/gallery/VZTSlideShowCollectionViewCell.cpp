/*
 * Runs one page of the slide show: it loads the photo, puts a blurred copy behind it and handles
 * zooming, taps and swipes. `configureCellForUrl` starts the load, whose completion has the blur
 * made on a background queue and faded in on the main one. Taps, swipes, sharing and links go on
 * to the screen through a weak delegate. The page and the screen each keep a flag for whether the
 * caption and Done show, and a tap flips both. `prepareForReuse` undoes all this before the next
 * photo.
 */
#include "features/gallery/VZTSlideShowCollectionViewCell.h"

#include "clients/images/RemoteImage.h"
#include "content/text/Strings.h"
#include "features/gallery/ImageCropping.h"
#include "features/gallery/SlideCaptionView.h"
#include "kit/theme/Artwork.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {

namespace {

constexpr Seconds kFadeDuration = 300ms;
constexpr qreal kBlurAlpha = 0.5;
constexpr qreal kBlurRadius = 3;
constexpr qreal kBlurSaturation = 1.8;
constexpr qreal kMaximumZoom = 6;
constexpr qreal kDoubleTapZoom = 2;
constexpr qreal kEdgeTolerance = 0.2;

/// Along one axis: the offset nearest to `offset` at which the photo, centred in the content, covers the window.
qreal offsetWithinPhoto(qreal offset, qreal content, qreal photo, qreal window)
{
    // With a content of 800, a photo of 600 and a window of 400, the photo runs from 100 to 700,
    // so offsets from 100 to 300 are allowed: 50 becomes 100 and 350 becomes 300. An offset within
    // the tolerance of either end is left as it is.
    const qreal first = std::max(0.0, (content - photo) / 2);
    const qreal last = first + photo - window;
    if (offset < first - kEdgeTolerance)
        return first;
    return offset > last + kEdgeTolerance ? last : offset;
}

} // namespace

void VZTSlideShowCollectionViewCell::setUp()
{
    VZTParallaxCollectionViewCell::setUp();
    setClipsToBounds(true);

    // The order of adding is the order of stacking: blur at the back, then the photo, then the
    // caption.
    m_blurredImageView = contentView()->add<ui::ImageView>();
    m_blurredImageView->setAlpha(kBlurAlpha);
    setupScrollViewForImage();
    m_bottomOverlay = contentView()->add<SlideCaptionView>();
    m_bottomOverlay->shareButton()->onTap(guarded(this, [this] { shareButtonTapped(); }));
    addGestures();
}

void VZTSlideShowCollectionViewCell::setupScrollViewForImage()
{
    m_imageScrollView = contentView()->add<ui::ScrollView>();
    m_imageScrollView->setMaximumZoomScale(kMaximumZoom);
    m_imageScrollView->setBounces(false);
    m_imageScrollView->setShowsHorizontalScrollIndicator(false);
    m_imageScrollView->setShowsVerticalScrollIndicator(false);
    m_imageView = m_imageScrollView->add<VZTAsyncImageView>();
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_imageScrollView->setDelegate(weak(this));
}

void VZTSlideShowCollectionViewCell::addGestures()
{
    const auto doubleTap = addGesture<ui::TapGestureRecognizer>(guarded(this,
        [this](ui::GestureRecognizer& tap) { doubleTapGestureRecognized(tap.locationInView(m_imageView.get())); }));
    doubleTap->setNumberOfTapsRequired(2);
    // Waits for the double tap to fail, or the first tap of a double tap would already toggle the
    // caption.
    addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
        tapGestureRecognized();
    }))->requireGestureRecognizerToFail(doubleTap);
    addGesture<ui::SwipeGestureRecognizer>(guarded(this, [this] {
        swipeGestureRecognized();
    }))->setDirection(ui::SwipeUp | ui::SwipeDown);
}

void VZTSlideShowCollectionViewCell::configureCellForUrl(const QString& url, const QString& rawCaption,
    const QString& captionAndCredit, const QString& shareUrl, bool showingAddOns)
{
    // Taken from the screen, so that a page scrolled into view agrees with the pages before it
    // about the caption.
    m_showingAddOns = showingAddOns;
    m_sharingDictionary = {{kVZTSocialAgentShareLinkKey, shareUrl}, {kVZTSocialAgentShareTitleKey, captionAndCredit}};

    m_bottomOverlay->setupTextViewForText(cleanedText(captionAndCredit), weak(this));
    // Readers hear the photo by its caption also while the caption is set aside for the photo alone.
    setAccessibilityLabel(cleanedText(captionAndCredit));
    m_bottomOverlay->shareButton()->setHidden(shareUrl.isEmpty());
    m_bottomOverlay->setAlpha(showingAddOns ? 1 : 0);

    m_imageView->metaData()["caption"] = cleanedText(rawCaption);
    remote_image::load(*m_imageView, url,
        {.placeholder = ui::Image::named(kVZTDefaultImage),
            .completion = guarded(this, [this](const ui::Image& image) { applyBlurWithImage(image); })});
    // The new caption has to be placed again even though the page's size is unchanged.
    setNeedsLayout();
}

void VZTSlideShowCollectionViewCell::prepareForReuse()
{
    VZTParallaxCollectionViewCell::prepareForReuse();
    // Moved on before the next photo is set, so that a blur still being made no longer matches.
    ++m_serial;
    m_blurredImageView->removeAllAnimations();
    m_blurredImageView->setImage({});
    m_blurredImageView->setAlpha(kBlurAlpha);
    m_bottomOverlay->setupTextViewForText({}, {});
    // A zoom that is cut short here is no business of the screen's.
    m_delegate.reset();
    m_imageScrollView->setZoomScale(1);
    updateCellCoverWithLeftVisible(0, 0);
}

void VZTSlideShowCollectionViewCell::applyBlurWithImage(const ui::Image& image)
{
    // An empty page would also make the ratio below a division by zero.
    if (!image || size().isEmpty())
        return;

    const auto show = guarded(this, [this, serial = m_serial](const ui::Image& blurred) {
        if (serial != m_serial)
            return;
        m_blurredImageView->setAlpha(0);
        m_blurredImageView->setImage(blurred);
        ui::animate({.duration = kFadeDuration}, [&] { m_blurredImageView->setAlpha(kBlurAlpha); });
    });
    // The ratio is worked out while the task is being captured, so the background work never reads
    // the view. A page of 400 by 800 gives 2.
    globalQueue().post([image, ratio = float(height() / width()), show] {
        const ui::Image miniature = imageCropping::croppingImage(image, ratio);
        mainQueue().post(std::bind_front(show, miniature.blurred(kBlurRadius, {}, kBlurSaturation)));
    });
}

void VZTSlideShowCollectionViewCell::layoutSubviews()
{
    VZTParallaxCollectionViewCell::layoutSubviews();
    // Comes before the size check, because the caption can change while the size does not.
    m_bottomOverlay->placeAtBottomOf(bounds());
    if (m_imageScrollView->size() == size())
        return;

    // Reached only when the size has changed, as otherwise any layout pass would throw away the
    // reader's zoom. The zoom goes first, so that the frames below are set on an untransformed
    // photo.
    m_imageScrollView->setZoomScale(1);
    m_imageScrollView->setFrame(bounds());
    m_imageScrollView->setContentSize(size());
    m_imageView->setFrame(bounds());
    m_blurredImageView->setFrame(bounds());
}

// Shifts the photo and its blur so that their middle lies in the middle of the visible strip. On a
// 400 wide page, 100 visible on the left gives -150, which puts the centre at 50, and 300 visible
// on the right gives 50, which puts it at 250. Two zeros bring both back to rest, and the left
// value wins if both are positive.
void VZTSlideShowCollectionViewCell::updateCellCoverWithLeftVisible(qreal leftVisible, qreal rightVisible)
{
    qreal x = 0;
    if (leftVisible > 0)
        x = -(width() - leftVisible) / 2;
    else if (rightVisible > 0)
        x = (width() - rightVisible) / 2;

    // By the centre, because a zoomed photo is transformed.
    m_imageView->setCenterX(x + m_imageView->width() / 2);
    m_blurredImageView->setX(x);
}

// Gestures

void VZTSlideShowCollectionViewCell::tapGestureRecognized()
{
    if (isZoomed())
        setImageToMinimumZoom();
    if (const auto screen = m_delegate.lock())
        screen->tapGestureRecognized();

    m_showingAddOns = !m_showingAddOns;
    // Starts from the old state's alpha, so that the fade runs the full way whatever the caption's
    // alpha was.
    m_bottomOverlay->setAlpha(m_showingAddOns ? 0 : 1);
    ui::animate({.duration = kFadeDuration}, [&] { m_bottomOverlay->setAlpha(m_showingAddOns ? 1 : 0); });
}

// Zooms in on the tapped point, or back out if already zoomed. On a 400 by 800 page the rectangle
// is 200 by 400 around the point, which fills the page at twice the size.
void VZTSlideShowCollectionViewCell::doubleTapGestureRecognized(const QPointF& pointInPhoto)
{
    if (isZoomed())
        setImageToMinimumZoom();
    else
        m_imageScrollView->zoomToRect(ui::centered(size() / kDoubleTapZoom, {pointInPhoto, QSizeF(0, 0)}), true);
}

void VZTSlideShowCollectionViewCell::swipeGestureRecognized()
{
    // On a zoomed photo a vertical drag is for moving about in it, so it does not close the show.
    if (const auto screen = m_delegate.lock(); screen && !isZoomed())
        screen->swipeRecognizedToDismissView();
}

void VZTSlideShowCollectionViewCell::shareButtonTapped()
{
    if (const auto screen = m_delegate.lock())
        screen->shareSlideshowImage(m_sharingDictionary);
}

void VZTSlideShowCollectionViewCell::processLinkWithURL(const QString& url)
{
    if (const auto screen = m_delegate.lock())
        screen->processLinkWithURL(url);
}

// Zooming

bool VZTSlideShowCollectionViewCell::isZoomingOut() const
{
    const auto pinch = m_imageScrollView->pinchGestureRecognizer();
    return pinch && pinch->scale() < 1;
}

ui::View* VZTSlideShowCollectionViewCell::viewForZoomingInScrollView(ui::ScrollView&)
{
    return isZoomingOut() ? nullptr : m_imageView.get();
}

void VZTSlideShowCollectionViewCell::scrollViewWillBeginZooming(ui::ScrollView&, ui::View&)
{
    // `tapGestureRecognized` is a toggle, so the flag is checked first: here it can only hide the
    // caption, and at the end of a zoom only bring it back.
    if (!isZoomingOut() && m_showingAddOns)
        tapGestureRecognized();
}

void VZTSlideShowCollectionViewCell::scrollViewDidEndZooming(ui::ScrollView&, ui::View&, qreal)
{
    if (!isZoomingOut() && !isZoomed() && !m_showingAddOns)
        tapGestureRecognized();
}

void VZTSlideShowCollectionViewCell::scrollViewDidScroll(ui::ScrollView&)
{
    if (!isZoomingOut())
        correctScrollViewContentOffsetForBlurredMargins();
}

// On a 400 by 800 page, a photo of 1600 by 1200 gives 400 by 300, while one of 300 by 200 already
// fits and keeps its size.
QSizeF VZTSlideShowCollectionViewCell::calculateOriginalImageScaledWidthAndHeight() const
{
    const QSizeF photo = m_imageView->image().size();
    const bool fits = photo.width() <= width() && photo.height() <= height();
    return fits ? photo : photo.scaled(size(), Qt::KeepAspectRatio);
}

// Keeps a zoomed photo from being scrolled off into the empty margins around it. A 400 by 300
// photo on a 400 by 800 page measures 800 by 600 at zoom 2, still lower than the page, so y is
// held at (1600 - 800) / 2 = 400. At zoom 4 it is 1600 by 1200 and covers the page, so y may run
// from 1000 to 1400 and x from 0 to 1200.
void VZTSlideShowCollectionViewCell::correctScrollViewContentOffsetForBlurredMargins()
{
    const QPointF offset = m_imageScrollView->contentOffset();
    if (offset.isNull())
        return;

    const QSizeF photo = calculateOriginalImageScaledWidthAndHeight() * m_imageScrollView->zoomScale();
    const QSizeF content = m_imageScrollView->contentSize();
    QPointF corrected = offset;
    if (height() > photo.height())
        corrected.setY((content.height() - height()) / 2);
    else if (width() > photo.width())
        corrected.setX((content.width() - width()) / 2);
    else
        corrected = {offsetWithinPhoto(offset.x(), content.width(), photo.width(), width()),
            offsetWithinPhoto(offset.y(), content.height(), photo.height(), height())};

    // Moving the offset can bring this callback round again, and the comparison ends that once the
    // offset is right.
    if (corrected != offset)
        m_imageScrollView->setContentOffset(corrected);
}

} // namespace vzt
