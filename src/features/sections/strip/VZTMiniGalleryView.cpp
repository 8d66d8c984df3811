/*
 * Shows a gallery's photos as a strip of thumbnails that scrolls sideways. Setting a URL takes the
 * gallery from a cache shared by all strips, or loads it, and either way the pictures end up in
 * `setImages`, which works out the frames but makes no views itself. Views are made by
 * `reloadImagesIfNecessary`, which runs after the pictures change and on each layout. A tap is
 * matched against the frames and passed to the delegate with the full-size photos.
 */
#include "features/sections/strip/VZTMiniGalleryView.h"

#include "clients/images/RemoteImage.h"
#include "content/access/VZTDataProvider.h"
#include "content/model/VZTSectionResponse.h"
#include "content/text/Strings.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/VZTAsyncImageView.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

constexpr qreal kGap = 4;
constexpr qreal kDecelerationRate = 0.8;
const QString kCaptionKey = QStringLiteral("caption");

// An image with a missing or zero side counts as square, which also avoids dividing by zero.
qreal aspectOf(const VZTStoryImage& image)
{
    const int width = image.width().value_or(0);
    const int height = image.height().value_or(0);
    return width > 0 && height > 0 ? qreal(width) / height : 1;
}

} // namespace

/// The two lists stand for the same photos, position by position.
struct VZTMiniGalleryView::Gallery {
    VZTPhotoList thumbnails;
    VZTPhotoList photos;
    std::shared_ptr<VZTGeneralAnalyticsContext> analyticsContext;
};

VZTMiniGalleryView::VZTMiniGalleryView(int height)
    : m_height(height)
{
}

void VZTMiniGalleryView::setUp()
{
    ScrollView::setUp();
    setScrollsToTop(false);
    setBackgroundColor(colors::white());
    setDecelerationRate(kDecelerationRate);
    setShowsHorizontalScrollIndicator(false);
    addGesture<ui::TapGestureRecognizer>(
        guarded(this, [this](ui::GestureRecognizer& recognizer) { tap(recognizer.locationInView(this)); }));
    m_memoryWarning = notifications().observe(kApplicationDidReceiveMemoryWarningNotification,
        guarded(this, [this](const Notification&) { dropViewsAfterMemoryWarning(); }));
}

QHash<QString, std::shared_ptr<VZTMiniGalleryView::Gallery>>& VZTMiniGalleryView::galleryCache()
{
    // The map is never deleted, so the pointer held by the observer stays valid. Clearing it takes
    // nothing from a strip on display, since that strip shares ownership of its gallery.
    static auto* const cache = [] {
        auto* byUrl = new QHash<QString, std::shared_ptr<Gallery>>;
        notifications()
            .observe(kApplicationDidReceiveMemoryWarningNotification, [byUrl](const Notification&) { byUrl->clear(); })
            .detach();
        return byUrl;
    }();
    return *cache;
}

void VZTMiniGalleryView::setPhotoGalleryUrl(const QString& url)
{
    m_photoGalleryUrl = url;
    // A URL that isn't cached yields null here, which empties the strip before the request starts,
    // so the previous gallery's photos don't linger.
    showGallery(galleryCache().value(url));
    if (!m_gallery)
        loadAndShowPhotoGalleryAtURL(url);
}

void VZTMiniGalleryView::loadAndShowPhotoGalleryAtURL(const QString& url)
{
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        url, guarded(this, [this, url](const VZTDataProviderResponse& response) {
            const auto section = response.dataObjectAs<VZTSectionResponse>();
            // Nothing is cached on failure, so setting the same URL again sends a new request.
            if (response.hasError() || !section || section->channels().empty())
                return;
            const auto gallery = std::make_shared<Gallery>();
            gallery->analyticsContext = VZTSlideshowAnalyticsContext::contextWithSectionResponse(section);
            extractImagesForChannel(*section->channels().front(), *gallery);
            galleryCache().insert(url, gallery);
            // The strip may have been given another URL while this response was on its way. The
            // gallery is then only cached, ready for the next strip that asks for it.
            if (url == m_photoGalleryUrl)
                showGallery(gallery);
        }));
}

void VZTMiniGalleryView::extractImagesForChannel(const VZTChannel& channel, Gallery& gallery) const
{
    for (const auto& item : channel.items()) {
        const auto thumbnail = item->smallestImageWithHeightGreaterThan(m_height);
        const auto detail = item->detailImage();
        if (!thumbnail && !detail)
            continue;
        // Each list falls back on the other's picture, and an item with neither is left out of
        // both. This keeps the positions equal, so a thumbnail's index also finds its photo.
        gallery.thumbnails.push_back(thumbnail ? thumbnail : detail);
        gallery.photos.push_back(detail ? detail : thumbnail);
        gallery.photos.back()->setSocialLink(item->socialLink());
    }
}

void VZTMiniGalleryView::showGallery(std::shared_ptr<Gallery> gallery)
{
    m_gallery = std::move(gallery);
    setImages(m_gallery ? m_gallery->thumbnails : VZTPhotoList());
}

std::shared_ptr<VZTGeneralAnalyticsContext> VZTMiniGalleryView::analyticsContext() const
{
    return m_gallery ? m_gallery->analyticsContext : nullptr;
}

VZTPhotoList VZTMiniGalleryView::images() const
{
    VZTPhotoList images;
    for (const Thumbnail& thumbnail : m_thumbnails)
        images.push_back(thumbnail.image);
    return images;
}

void VZTMiniGalleryView::setImages(const VZTPhotoList& images)
{
    for (const Thumbnail& thumbnail : std::exchange(m_thumbnails, {})) {
        if (thumbnail.view)
            thumbnail.view->removeFromSuperview();
    }
    qreal x = 0;
    for (const auto& image : images) {
        // At height 100, a 300x200 picture gets width 150 at x 0, and a square one after it gets
        // width 100 at x 154. The content is then 254 wide, as the gap after the last thumbnail is
        // taken off.
        const qreal width = std::trunc(aspectOf(*image) * m_height);
        m_thumbnails.push_back({QRectF(x, 0, width, m_height), image, nullptr});
        x += width + kGap;
    }
    // Without the lower bound an empty strip would get a width of -4.
    setContentSize({std::max<qreal>(x - kGap, 0), qreal(m_height)});
    reloadImagesIfNecessary();
}

void VZTMiniGalleryView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    reloadImagesIfNecessary();
}

void VZTMiniGalleryView::reloadImagesIfNecessary()
{
    if (m_thumbnails.empty())
        return;
    setBackgroundColor(colors::clear());
    const qreal left = contentOffset().x();
    // Views are made one screen width ahead of the visible part. With an offset of 0 and both
    // widths 320, a thumbnail that starts at 639 gets its view and one at 640 waits.
    const qreal right = left + bounds().width() + ui::screen::width();
    for (Thumbnail& thumbnail : m_thumbnails) {
        // Frames run from left to right, so all later ones are out of range too.
        if (thumbnail.frame.left() >= right)
            break;
        if (!thumbnail.view && thumbnail.frame.right() > left)
            makeView(thumbnail);
    }
}

void VZTMiniGalleryView::dropViewsAfterMemoryWarning()
{
    // `images()` returns a new list, which outlasts the clearing in `setImages`. All views go, and
    // only those in range come back.
    if (window())
        return setImages(images());
    // A strip on a covered screen would load pictures that nobody sees. It makes its views once it shows again.
    for (Thumbnail& thumbnail : m_thumbnails) {
        if (const auto view = std::exchange(thumbnail.view, nullptr))
            view->removeFromSuperview();
    }
    // The next layout pass makes the views again, from the frames that were kept.
    setNeedsLayout();
}

void VZTMiniGalleryView::makeView(Thumbnail& thumbnail)
{
    // Storing the view in the thumbnail is what stops later passes from making a second one.
    const auto view = thumbnail.view = add<VZTAsyncImageView>(thumbnail.frame);
    const QString caption = cleanedText(thumbnail.image->caption());
    view->metaData().insert(kCaptionKey, caption);
    view->setAccessibilityLabel(caption);
    view->setBackgroundColor(colors::grey());
    remote_image::load(*view, thumbnail.image->url(),
        {.spinner = ui::ActivityIndicatorView::Style::WhiteLarge, .coverSize = thumbnail.frame.size()});
}

void VZTMiniGalleryView::tap(const QPointF& point)
{
    const auto hit = std::ranges::find_if(
        m_thumbnails, [&](const Thumbnail& thumbnail) { return ui::contains(thumbnail.frame, point); });
    // A tap on a gap hits no frame. A thumbnail without a view is passed over, because the
    // delegate is handed that view.
    if (hit != m_thumbnails.end() && hit->view)
        openPhoto(*hit);
}

bool VZTMiniGalleryView::accessibilityActivate()
{
    if (m_thumbnails.empty() || !m_tapDelegate.lock())
        return false;
    // The slide show grows out of the first thumbnail, and goes back to whichever photo it closes on.
    setContentOffset({0, contentOffset().y()}, false);
    reloadImagesIfNecessary();
    // A very narrow picture can still lack a view: 1x200 at height 100 is truncated to width 0,
    // which never counts as in range.
    if (!m_thumbnails.front().view)
        return false;
    openPhoto(m_thumbnails.front());
    return true;
}

void VZTMiniGalleryView::openPhoto(const Thumbnail& thumbnail)
{
    const auto delegate = m_tapDelegate.lock();
    if (!delegate)
        return;
    const VZTPhotoList photos = m_gallery ? m_gallery->photos : images();
    const auto view = thumbnail.view;
    // The index comes from the element's address, so the argument must be an element of
    // `m_thumbnails` and not a copy. The local list and pointer keep photos and view alive even if
    // the delegate changes the strip's pictures.
    delegate->miniGalleryViewDidTapOnPhotoIndex(*this, int(&thumbnail - m_thumbnails.data()), photos, view);
}

QRectF VZTMiniGalleryView::rectForImageWithCaption(const QString& caption)
{
    for (const Thumbnail& thumbnail : m_thumbnails) {
        // A picture whose caption is null takes part only once it has a view. If several captions
        // are equal, the first one wins.
        const bool hasCaption = thumbnail.view || !thumbnail.image->caption().isNull();
        if (hasCaption && cleanedText(thumbnail.image->caption()) == caption.trimmed())
            return thumbnail.frame;
    }
    return {};
}

std::shared_ptr<ui::ImageView> VZTMiniGalleryView::imageViewForImageWithCaption(const QString& caption)
{
    for (const Thumbnail& thumbnail : m_thumbnails) {
        // The stored caption is already cleaned and the argument is compared as it stands.
        // Thumbnails without a view are skipped, so this can return null where the frame is found.
        if (thumbnail.view && thumbnail.view->metaData().value(kCaptionKey) == caption)
            return thumbnail.view;
    }
    return nullptr;
}

} // namespace vzt
