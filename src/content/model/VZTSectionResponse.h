#pragma once

#include "content/model/VZTChannel.h"

namespace vzt {

/// A parsed section feed.
class VZTSectionResponse : public KPModel, public VZTGeneralAnalyticsContext {
public:
    KP_MODEL;

    KP_LIST(VZTChannel, channels, setChannels);
    KP_PROPERTY(std::optional<QVariantMap>, analytics, setAnalytics);

    std::vector<std::shared_ptr<VZTChannel>>& mutableChannels() { return m_channels; }

    /// The items of one kind in all channels, as they were at the first call.
    const VZTItemList& videos() const;
    const VZTItemList& slideshows() const;

    /// The first channel titled "top stories" or "top trending".
    std::shared_ptr<VZTChannel> topNewsChannel() const;
    std::shared_ptr<VZTChannel> carouselChannel() const;

private:
    VZTItemList itemsOfType(VZTItemType type) const;

    mutable std::optional<VZTItemList> m_videos;
    mutable std::optional<VZTItemList> m_slideshows;
};

/// What a slide show that was opened from a section feed reports.
class VZTSlideshowAnalyticsContext : public Object, public VZTGeneralAnalyticsContext {
public:
    /// Keeps a copy of the section's analytics. The section may be null.
    static std::shared_ptr<VZTSlideshowAnalyticsContext> contextWithSectionResponse(
        const std::shared_ptr<VZTSectionResponse>& section);

    KP_PROPERTY(std::optional<QVariantMap>, analytics, setAnalytics);
};

} // namespace vzt
