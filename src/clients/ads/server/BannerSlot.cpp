#include "clients/ads/server/BannerSlot.h"

#include "clients/ads/AdTransport.h"
#include "clients/ads/server/AdContext.h"
#include "platform/ui/controls/Control.h"

namespace vzt::ads {

BannerSlot::BannerSlot(std::weak_ptr<AdContext> context)
    : m_context(std::move(context))
{
}

void BannerSlot::fill(const Creative& creative, const ui::Image& picture)
{
    const auto banner = make<ui::Control>(QRectF({}, creative.size));
    banner->setContentMode(ui::ContentMode::ScaleAspectFit);
    banner->setContents(picture.pixels());
    banner->setAccessibilityLabel(("Advertisement: " + creative.title).trimmed());
    banner->setAccessibilityRole(ui::AccessibilityRole::Link);
    banner->onTap([weakContext = m_context, creative] {
        if (const auto context = weakContext.lock())
            context->openPageOf(creative);
    });
    m_view = banner;
    m_impressionTrackers = creative.trackers["impression"];
}

void BannerSlot::play()
{
    ping(std::exchange(m_impressionTrackers, {}));
}

} // namespace vzt::ads
