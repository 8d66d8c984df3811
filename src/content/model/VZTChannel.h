#pragma once

#include "content/model/VZTItemModel.h"

namespace vzt {

/// Titles are compared with these after lower-casing.
inline constexpr QLatin1String VZTSectionTitleTopStories("top stories");
inline constexpr QLatin1String VZTSectionTitleBestReads("best reads");
inline constexpr QLatin1String VZTSectionTitleDailyRewind("daily rewind");

/// One block of a section: a titled list of items.
class VZTChannel : public KPModel, public VZTItemRepresentable {
public:
    KP_MODEL;

    KP_PROPERTY(QString, ref, setRef);
    KP_LIST(VZTItemModel, items, setItems);
    /// The text "true" marks a weekend playlist.
    KP_PROPERTY(QString, isPlaylist, setIsPlaylist);
    /// The native ad's view that a screen placed in this channel's block.
    KP_PROPERTY(std::weak_ptr<Object>, associatedAdView, setAssociatedAdView);
    /// What is reported for the items opened from this channel.
    KP_PROPERTY(std::shared_ptr<VZTGeneralAnalyticsContext>, analyticsContext, setAnalyticsContext);

    VZTItemList& mutableItems() { return m_items; }

    /// With named entities converted.
    QString title() const;
    void setTitle(QString title) { m_title = std::move(title); }

    /// The first item, if any.
    std::shared_ptr<VZTItemModel> representativeModel() override;
    /// Also true without items.
    bool allItemsAreVideos() const;
    bool channelIsTopCarousel() const;
    bool channelIsTopStories() const;
    bool channelIsWeekendPlaylist() const;
    /// Whether a big story is its only item.
    bool channelIsBigStory() const;

private:
    QString m_title;
};

/// A channel that names the feed which supplies its items.
class VZTLinkedChannel : public VZTChannel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, feedLink, setFeedLink);
};

} // namespace vzt
