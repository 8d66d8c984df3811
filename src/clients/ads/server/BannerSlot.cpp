/*
 * Builds the view of a banner from its creative and picture, and reports its impression when
 * played. The context fills the slot once the picture has loaded; until then there is no view, and
 * playing reports nothing.
 */
#include "clients/ads/server/BannerSlot.h"

#include "clients/ads/AdTransport.h"
#include "clients/ads/server/AdContext.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt::ads {

namespace {

void showPicture(ui::ImageView& view, const ui::Image& picture, const QByteArray& encoded)
{
    view.setImage(picture);
    // The encoded bytes stay with the view, so the picture can be decoded again without the
    // network. Each restoring ends here again and sets the next restorer.
    view.setImageRestorer([encoded](ui::ImageView& shown) {
        decodePicture(encoded,
            guarded(&shown, [&shown, encoded](const ui::Image& again) { showPicture(shown, again, encoded); }));
    });
}

} // namespace

BannerSlot::BannerSlot(std::weak_ptr<AdContext> context)
    : m_context(std::move(context))
{
}

void BannerSlot::fill(const Creative& creative, const ui::Image& picture, const QByteArray& encoded)
{
    const auto banner = make<ui::Control>(QRectF({}, creative.size));
    const auto pictureView = banner->add<ui::ImageView>(banner->bounds());
    pictureView->setAutoresizingMask(ui::FlexibleSize);
    pictureView->setContentMode(ui::ContentMode::ScaleAspectFit);
    showPicture(*pictureView, picture, encoded);
    banner->setAccessibilityLabel(("Advertisement: " + creative.title).trimmed());
    banner->setAccessibilityRole(ui::AccessibilityRole::Link);
    // The view can outlive both slot and context, so the handler has its own copy of the creative
    // and holds the context weakly. Once the context is gone, a tap does nothing.
    banner->onTap([weakContext = m_context, creative] {
        if (const auto context = weakContext.lock())
            context->openPageOf(creative);
    });
    m_view = banner;
    m_impressionTrackers = creative.trackers["impression"];
}

void BannerSlot::play()
{
    // Emptied on the first call, so playing again does not count a second impression.
    ping(std::exchange(m_impressionTrackers, {}));
}

} // namespace vzt::ads
