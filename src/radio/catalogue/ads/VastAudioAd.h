#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <QStringList>

namespace vzt::radio {

/// A banner that goes with an audio ad.
class VastCompanionAd : public Object {
public:
    enum class BannerAdType { Html = 0, IFrame = 1, Static = 2 };

    /// The resource that was set last decides the banner's type.
    void setHtmlResource(OptionalText resource);
    void setIFrameResource(OptionalText resource);
    void setStaticResource(OptionalText resource);
    const OptionalText& htmlResource() const { return m_htmlResource; }
    const OptionalText& iFrameResource() const { return m_iFrameResource; }
    const OptionalText& staticResource() const { return m_staticResource; }

    void addTrackingEventUrl(const QString& url) { trackingEventUrls.append(url); }
    int getWidth() const { return integerIn(width); }
    int getHeight() const { return integerIn(height); }

    BannerAdType bannerAdType = BannerAdType::Html;
    OptionalText width, height, altText, clickThrough;
    QStringList trackingEventUrls;

private:
    OptionalText m_htmlResource, m_iFrameResource, m_staticResource;
};

class VastCreative : public Object { };

/// The sound of an ad.
class VastAdLinearCreative : public VastCreative {
public:
    OptionalText mediaUrl;
    /// "00:00:30".
    OptionalText duration;
};

class VastAdCompanionCreative : public VastCreative {
public:
    void addCompanionAd(std::shared_ptr<VastCompanionAd> ad) { companionAds.push_back(std::move(ad)); }
    /// Among banners of exactly that size, a frame beats HTML, which beats a picture.
    std::shared_ptr<VastCompanionAd> getCompanionAdWithWidth(int width, int height) const;
    /// 300 x 250, or else 320 x 50. The first one found stays the choice.
    std::shared_ptr<VastCompanionAd> preferredCompanionAd();
    void setPreferredCompanionAd(std::shared_ptr<VastCompanionAd> ad) { m_preferred = std::move(ad); }

    ListOf<VastCompanionAd> companionAds;

private:
    std::shared_ptr<VastCompanionAd> m_preferred;
};

/// One ad from the audio-ad server.
class VastAudioAd : public Object {
public:
    void addImpressionUrl(const QString& url) { impressionUrls.append(url); }
    void addCreative(std::shared_ptr<VastCreative> creative) { creatives.push_back(std::move(creative)); }
    /// The first of its kind, or null.
    std::shared_ptr<VastAdLinearCreative> getLinearCreative() const;
    std::shared_ptr<VastAdCompanionCreative> getCompanionCreative() const;

    OptionalText adSystem, adTitle;
    QStringList impressionUrls;
    ListOf<VastCreative> creatives;
};

} // namespace vzt::radio
