/*
 * Answers what kind of block a channel is, judging by its title, its playlist flag or its items.
 */
#include "content/model/VZTChannel.h"

#include "content/text/HTMLEntities.h"
#include "mapping/KPModelClass.h"

namespace vzt {

KP_MODEL_CLASS(VZTChannel, KPModel, KP_FIELD(ref, setRef), KP_FIELD(title, setTitle), KP_FIELD(items, setItems),
    KP_FIELD(isPlaylist, setIsPlaylist))

KP_MODEL_CLASS(VZTLinkedChannel, VZTChannel, KP_FIELD(feedLink, setFeedLink))

QString VZTChannel::title() const
{
    return FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(m_title);
}

std::shared_ptr<VZTItemModel> VZTChannel::representativeModel()
{
    return m_items.empty() ? nullptr : m_items.front();
}

bool VZTChannel::allItemsAreVideos() const
{
    return std::ranges::all_of(m_items, &VZTItemModel::isVideo);
}

bool VZTChannel::channelIsTopCarousel() const
{
    // Compares the converted title, so upper case and named entities make no difference.
    return title().toLower() == u"top carousel";
}

bool VZTChannel::channelIsTopStories() const
{
    return title().toLower() == VZTSectionTitleTopStories;
}

bool VZTChannel::channelIsWeekendPlaylist() const
{
    // The flag must be exactly "true" in lower case; otherwise the first item decides. The check
    // for emptiness has to come before `front()`.
    return m_isPlaylist == u"true" || (!m_items.empty() && m_items.front()->isWeekendPlaylistWidgetModel());
}

bool VZTChannel::channelIsBigStory() const
{
    return m_items.size() == 1 && m_items.front()->isBigStory();
}

} // namespace vzt
