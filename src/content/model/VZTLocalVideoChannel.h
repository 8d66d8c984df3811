#pragma once

#include "content/model/VZTVideo.h"

/// Local news video. Each model is made from its XML, converted to nested dictionaries.
namespace vzt {

/// One station's feed of videos.
class VZTLocalVideoStationChannel : public Object {
public:
    explicit VZTLocalVideoStationChannel(const QVariantMap& document = {});

    KP_PROPERTY(QString, title, setTitle);
    KP_PROPERTY(QString, link, setLink);
    KP_PROPERTY(QString, pubDate, setPubDate);
    KP_PROPERTY(QString, copyright, setCopyright);
    KP_LIST(VZTVideo, videos, setVideos);

    /// With a list of its own, of the same videos, and without the date.
    std::shared_ptr<VZTLocalVideoStationChannel> copy() const;
    void removeFirstVideo();

private:
    void extractItems(const QVariantMap& channel);
};

/// One station in the list of stations.
class VZTLocalVideoItem : public Object {
public:
    explicit VZTLocalVideoItem(const QVariantMap& dictionary = {});

    KP_PROPERTY(QString, category, setCategory);
    /// The station's name on screen.
    KP_PROPERTY(QString, city, setCity);
    KP_PROPERTY(QString, guid, setGuid);
    KP_PROPERTY(QString, thumbnailUrl, setThumbnailUrl);
    KP_PROPERTY(QString, title, setTitle);
    /// The station's feed.
    KP_PROPERTY(QString, link, setLink);

    /// Null until the station's feed has been loaded.
    std::shared_ptr<VZTLocalVideoStationChannel> stationChannel() const { return m_stationChannel; }
    /// Stores a copy.
    void setStationChannel(const std::shared_ptr<VZTLocalVideoStationChannel>& channel);

    std::shared_ptr<VZTLocalVideoItem> copy() const;

private:
    std::shared_ptr<VZTLocalVideoStationChannel> m_stationChannel;
};

/// The list of stations.
class VZTLocalVideoChannel : public Object {
public:
    explicit VZTLocalVideoChannel(const QVariantMap& document = {});

    KP_LIST(VZTLocalVideoItem, items, setItems);

private:
    void extractItems(const QVariantMap& document);
};

} // namespace vzt
