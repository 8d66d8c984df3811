/*
 * Finds the parts of an audio ad that can be played or shown. The ad holds creatives of mixed
 * kinds and returns the first of the kind asked for. A companion creative in turn picks a banner
 * by size and resource type.
 */
#include "radio/catalogue/ads/VastAudioAd.h"

namespace vzt::radio {
namespace {

// Creatives of another kind fail the cast and are passed over.
template <class Creative>
std::shared_ptr<Creative> firstOfKind(const ListOf<VastCreative>& creatives)
{
    for (const auto& creative : creatives) {
        if (auto found = std::dynamic_pointer_cast<Creative>(creative))
            return found;
    }
    return nullptr;
}

} // namespace

// Each of the three setters also sets the type, even for an empty resource, so the last one called
// decides it.
void VastCompanionAd::setHtmlResource(OptionalText resource)
{
    m_htmlResource = std::move(resource);
    bannerAdType = BannerAdType::Html;
}

void VastCompanionAd::setIFrameResource(OptionalText resource)
{
    m_iFrameResource = std::move(resource);
    bannerAdType = BannerAdType::IFrame;
}

void VastCompanionAd::setStaticResource(OptionalText resource)
{
    m_staticResource = std::move(resource);
    bannerAdType = BannerAdType::Static;
}

std::shared_ptr<VastCompanionAd> VastAdCompanionCreative::getCompanionAdWithWidth(int width, int height) const
{
    using enum VastCompanionAd::BannerAdType;
    // The type is the outer loop, so a matching IFrame ad wins over a static one that stands
    // earlier in the list.
    for (const auto type : {IFrame, Html, Static}) {
        for (const auto& ad : companionAds) {
            if (ad->bannerAdType == type && ad->getWidth() == width && ad->getHeight() == height)
                return ad;
        }
    }
    return nullptr;
}

std::shared_ptr<VastCompanionAd> VastAdCompanionCreative::preferredCompanionAd()
{
    // Tries 300x250 before 320x50 and keeps what it finds. A failed search isn't remembered, so
    // the next call looks again.
    if (!m_preferred)
        m_preferred = getCompanionAdWithWidth(300, 250);
    if (!m_preferred)
        m_preferred = getCompanionAdWithWidth(320, 50);
    return m_preferred;
}

std::shared_ptr<VastAdLinearCreative> VastAudioAd::getLinearCreative() const
{
    return firstOfKind<VastAdLinearCreative>(creatives);
}

std::shared_ptr<VastAdCompanionCreative> VastAudioAd::getCompanionCreative() const
{
    return firstOfKind<VastAdCompanionCreative>(creatives);
}

} // namespace vzt::radio
