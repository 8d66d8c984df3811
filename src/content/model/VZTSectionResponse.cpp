/*
 * Searches the channels of a section feed, by item kind for videos and slide shows and by title or
 * role for single channels. The item lists are gathered once and kept, so channels changed
 * afterwards don't alter them, while the channel searches run anew at each call.
 */
#include "content/model/VZTSectionResponse.h"

#include "mapping/KPModelClass.h"

namespace vzt {

KP_MODEL_CLASS(VZTSectionResponse, KPModel, KP_FIELD(channels, setChannels), KP_FIELD(analytics, setAnalytics))

const VZTItemList& VZTSectionResponse::videos() const
{
    // The optional tells "not gathered yet" from "gathered and empty", so a feed without videos is
    // searched only once.
    if (!m_videos)
        m_videos = itemsOfType(VZTItemType::Video);
    return *m_videos;
}

const VZTItemList& VZTSectionResponse::slideshows() const
{
    if (!m_slideshows)
        m_slideshows = itemsOfType(VZTItemType::Slideshow);
    return *m_slideshows;
}

VZTItemList VZTSectionResponse::itemsOfType(VZTItemType type) const
{
    // Keeps the order of the channels and of their items. An item that is listed in two channels
    // appears twice.
    VZTItemList found;
    for (const auto& channel : m_channels) {
        for (const auto& item : channel->items()) {
            if (item->itemType() == type)
                found.push_back(item);
        }
    }
    return found;
}

std::shared_ptr<VZTChannel> VZTSectionResponse::topNewsChannel() const
{
    const auto found = std::ranges::find_if(m_channels, [](const auto& channel) {
        // The title is lowered first, so "Top Trending" matches too.
        return channel->channelIsTopStories() || channel->title().toLower() == u"top trending";
    });
    return found == m_channels.end() ? nullptr : *found;
}

std::shared_ptr<VZTChannel> VZTSectionResponse::carouselChannel() const
{
    const auto found = std::ranges::find_if(m_channels, &VZTChannel::channelIsTopCarousel);
    return found == m_channels.end() ? nullptr : *found;
}

std::shared_ptr<VZTSlideshowAnalyticsContext> VZTSlideshowAnalyticsContext::contextWithSectionResponse(
    const std::shared_ptr<VZTSectionResponse>& section)
{
    auto context = make<VZTSlideshowAnalyticsContext>();
    if (section)
        context->setAnalytics(section->analytics());
    return context;
}

} // namespace vzt
