/*
 * Writes an ad into the parts of a view and reacts to taps on it. The client shows an ad here as
 * soon as it has one, and may do so repeatedly or with a different ad. The tap handlers are
 * attached once in the set-up and read whichever ad is current at the time of the tap, doing
 * nothing before the first.
 */
#include "clients/ads/native/NativeAdPlacement.h"

#include "clients/ads/AdPageViewController.h"
#include "clients/ads/AdTransport.h"
#include "clients/ads/native/NativeAdClient.h"
#include "clients/ads/native/NativeAdView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/dialogs/AlertView.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt::ads {

namespace {

constexpr char kDisclosureIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" fill="#9aa3b2">
<circle cx="7" cy="7" r="6.3" fill="none" stroke="#9aa3b2"/><circle cx="7" cy="4.2" r="0.9"/>
<rect x="6.3" y="5.9" width="1.4" height="4.7" rx="0.6"/></svg>)";

} // namespace

// Both references name the same object, once as a view and once as the adopter of `NativeAdView`.
NativeAdPlacement::NativeAdPlacement(ui::View& view, NativeAdView& parts)
    : m_view(view)
    , m_parts(parts)
{
}

void NativeAdPlacement::setUp()
{
    m_view.addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { openPage(); }));
    if (const auto button = m_parts.disclosureButton()) {
        if (!button->image())
            button->setImage(ui::Image::fromSvg(kDisclosureIcon));
        button->setAccessibilityLabel("About this ad");
        button->onTap(guarded(this, [this] { explain(); }));
    }
}

void NativeAdPlacement::show(const std::shared_ptr<NativeAd>& ad)
{
    m_ad = ad;
    if (const auto title = m_parts.adTitle())
        title->setText(ad->title);
    if (const auto sponsor = m_parts.adSponsoredBy())
        sponsor->setText("Sponsored by " + ad->advertiser);
    if (const auto thumbnail = m_parts.adThumbnail())
        thumbnail->setImage(ad->thumbnail);
    m_view.setNeedsLayout();

    // The mark lives in the ad, not in the placement, so an ad from the cache that appears again,
    // even in another view, reports its impression once.
    if (!std::exchange(ad->wasShown, true))
        ping(ad->impressionTracker);
}

void NativeAdPlacement::openPage()
{
    if (!m_ad)
        return;
    // Delegate and key are copied now, because the placement may have moved on to another ad or
    // delegate by the time the page closes.
    const auto willClose = [delegate = delegate, key = m_ad->placementKey] {
        if (const auto listener = delegate.lock())
            listener->willDismissModalForPlacementKey(key);
    };
    // A click counts only when a page did open.
    if (AdPageViewController::open(m_ad->link, m_ad->advertiser, presenter.lock(), willClose))
        ping(m_ad->clickTracker);
}

void NativeAdPlacement::explain()
{
    if (!m_ad)
        return;
    const QString message
        = QStringLiteral("%1 paid for this story. The newsroom had no part in it.").arg(m_ad->advertiser);
    make<ui::AlertView>("Sponsored content", message, "OK")->show();
}

} // namespace vzt::ads
