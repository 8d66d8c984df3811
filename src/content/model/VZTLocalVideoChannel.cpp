/*
 * Builds the list of stations, and each station's feed of videos, from XML held as nested
 * dictionaries. The constructors read the texts of their element and make one model for each
 * "item" child. Copies share the videos but not the lists, and an item always holds a private copy
 * of its station channel.
 */
#include "content/model/VZTLocalVideoChannel.h"

#include "content/model/XMLValues.h"
#include "content/text/Strings.h"

namespace vzt {

VZTLocalVideoStationChannel::VZTLocalVideoStationChannel(const QVariantMap& document)
{
    // Without a "channel" element this is an empty map, which leaves the texts null and the videos
    // empty. The default argument relies on that.
    const QVariantMap channel = xmlValues::firstElement(document, "channel");
    m_title = channel.value("title").toString();
    m_link = FENRIKTrim(channel.value("link"));
    m_pubDate = channel.value("pubDate").toString();
    m_copyright = channel.value("copyright").toString();
    extractItems(channel);
}

void VZTLocalVideoStationChannel::extractItems(const QVariantMap& channel)
{
    for (const QVariantMap& item : xmlValues::elements(channel, "item"))
        m_videos.push_back(make<VZTVideo>(item));
}

std::shared_ptr<VZTLocalVideoStationChannel> VZTLocalVideoStationChannel::copy() const
{
    auto channel = make<VZTLocalVideoStationChannel>();
    channel->setTitle(m_title);
    channel->setLink(m_link);
    channel->setCopyright(m_copyright);
    // The vector is copied and its pointers are shared, so removeFirstVideo on the copy leaves
    // this channel's list whole.
    channel->setVideos(m_videos);
    return channel;
}

void VZTLocalVideoStationChannel::removeFirstVideo()
{
    // Erasing at begin() of an empty vector is undefined, hence the test.
    if (!m_videos.empty())
        m_videos.erase(m_videos.begin());
}

VZTLocalVideoItem::VZTLocalVideoItem(const QVariantMap& dictionary)
{
    m_category = dictionary.value("category").toString();
    m_city = dictionary.value("city").toString();
    m_guid = dictionary.value("guid").toString();
    m_link = FENRIKTrim(dictionary.value("link"));
    m_thumbnailUrl = FENRIKTrim(xmlValues::firstElement(dictionary, "media:thumbnail").value("url"));
    m_title = dictionary.value("title").toString();
}

void VZTLocalVideoItem::setStationChannel(const std::shared_ptr<VZTLocalVideoStationChannel>& channel)
{
    // Later changes to the caller's channel don't reach this item. Null clears the stored one.
    m_stationChannel = channel ? channel->copy() : nullptr;
}

std::shared_ptr<VZTLocalVideoItem> VZTLocalVideoItem::copy() const
{
    auto item = make<VZTLocalVideoItem>();
    item->setCategory(m_category);
    item->setCity(m_city);
    item->setGuid(m_guid);
    item->setThumbnailUrl(m_thumbnailUrl);
    item->setTitle(m_title);
    item->setLink(m_link);
    // The setter copies the channel once more, so the two items never share one.
    item->setStationChannel(m_stationChannel);
    return item;
}

VZTLocalVideoChannel::VZTLocalVideoChannel(const QVariantMap& document)
{
    extractItems(document);
}

void VZTLocalVideoChannel::extractItems(const QVariantMap& document)
{
    for (const QVariantMap& item : xmlValues::elements(xmlValues::firstElement(document, "channel"), "item"))
        m_items.push_back(make<VZTLocalVideoItem>(item));
}

} // namespace vzt
