#pragma once

#include "content/model/VZTAnalyticsContext.h"
#include "content/model/VZTAuthor.h"
#include "content/model/VZTBigStory.h"
#include "content/model/VZTItemTypeModel.h"
#include "content/model/VZTLogo.h"
#include "content/model/VZTRelatedStory.h"
#include "content/model/VZTStoryImage.h"
#include "content/model/VZTVideo.h"

namespace vzt {

class VZTChannel;
class VZTItemModel;

using VZTItemList = std::vector<std::shared_ptr<VZTItemModel>>;

/// What one item can stand for in a list: the item itself, or a channel.
class VZTItemRepresentable {
public:
    virtual ~VZTItemRepresentable() = default;
    virtual std::shared_ptr<VZTItemModel> representativeModel() = 0;
};

class VZTItemEmbedsModelDelegate {
public:
    virtual ~VZTItemEmbedsModelDelegate() = default;
    /// The item's article body has been built.
    virtual void articleEmbedContentHasBeenUpdated() = 0;
};

class VZTItemGuid : public KPModel {
public:
    KP_MODEL;

    explicit VZTItemGuid(std::optional<qint64> pcData = std::nullopt);

    KP_PROPERTY(std::optional<qint64>, pcData, setPcData);
};

/// The one record of content: a story, video, slideshow, image, embedded page or big story. It is filled on a worker
/// and then belongs to the main thread. Two items are equal only when they are one object; stores go by `guid`.
class VZTItemModel : public KPModel,
                     public VZTItemRepresentable,
                     public VZTGeneralAnalyticsContext,
                     public VZTBigStoryMember {
public:
    KP_MODEL;

    /// A shell item around the video; null for null. An item passes unchanged, for code that takes either.
    static std::shared_ptr<VZTItemModel> videoItemForVideo(const std::shared_ptr<VZTVideo>& video);
    static std::shared_ptr<VZTItemModel> videoItemForVideo(std::shared_ptr<VZTItemModel> item) { return item; }
    static std::shared_ptr<VZTItemModel> embeddedModelWithURL(const QString& url);
    static std::shared_ptr<VZTItemModel> bigStoryItemFromItemContainingBigStory(const VZTItemModel& item);
    /// The guid is a number or its text. The channel may be null.
    static std::shared_ptr<VZTItemModel> dummySlideshowModelWithSlideshowChannel(
        const std::shared_ptr<VZTChannel>& channel, const QVariant& slideshowGuid);
    /// Null when the data is no JSON object.
    static std::shared_ptr<VZTItemModel> deserializeFromJSONData(const QByteArray& data);
    /// 0, 1, 2 and so on for the life of the installation: the guids of items that have none of their own.
    static qint64 generateUniqueIDForInboxPushPayload();

    /// The ad key-values.
    KP_PROPERTY(QVariantMap, adConfig, setAdConfig);
    KP_PROPERTY(bool, isRichMessage, setIsRichMessage);
    KP_PROPERTY(QString, contentType, setContentType);
    KP_PROPERTY(QString, section, setSection);
    KP_PROPERTY(QString, subsection, setSubsection);
    /// The description; for an article, the HTML of its body.
    KP_PROPERTY(QString, text, setText);
    KP_PROPERTY(QString, subTitle, setSubTitle);
    KP_PROPERTY(QString, summary, setSummary);
    KP_PROPERTY(QString, label, setLabel);
    KP_PROPERTY(QString, dateLine, setDateLine);
    KP_PROPERTY(QString, lastModDate, setLastModDate);
    KP_PROPERTY(QString, link, setLink);
    KP_PROPERTY(QString, socialLink, setSocialLink);
    /// The topic that readers can follow.
    KP_PROPERTY(QString, slug, setSlug);
    KP_PROPERTY(QString, type, setType);
    KP_PROPERTY(std::optional<int>, typeID, setTypeID);
    KP_PROPERTY(QString, slideshowShortTitle, setSlideshowShortTitle);
    /// The feed of a weekend playlist.
    KP_PROPERTY(QString, playlist, setPlaylist);
    KP_PROPERTY(std::optional<QVariantMap>, analytics, setAnalytics);
    KP_PROPERTY(std::shared_ptr<VZTItemGuid>, itemGuid, setItemGuid);
    KP_PROPERTY(std::shared_ptr<VZTLogo>, logo, setLogo);
    KP_PROPERTY(std::shared_ptr<VZTBigStory>, bigStory, setBigStory);
    KP_LIST(VZTStoryImage, images, setImages);
    KP_LIST(VZTVideo, videos, setVideos);
    KP_LIST(VZTAuthor, authors, setAuthors);
    KP_LIST(VZTRelatedStory, relatedStories, setRelatedStories);
    KP_PROPERTY(bool, read, setRead);
    /// Whether it was made here, to wrap a video.
    KP_PROPERTY(bool, isShellItem, setShellItem);
    /// The article page that shows the item.
    KP_PROPERTY(std::weak_ptr<VZTItemEmbedsModelDelegate>, embedContentUpdateDelegate, setEmbedContentUpdateDelegate);

    /// The `pcData` of `itemGuid`.
    std::optional<qint64> guid() const { return m_itemGuid ? m_itemGuid->pcData() : std::nullopt; }
    void setGuid(std::optional<qint64> guid) { m_itemGuid = make<VZTItemGuid>(guid); }

    /// With named entities converted.
    QString title() const override;
    void setTitle(QString title) { m_title = std::move(title); }

    /// From its first digit on, so without a leading weekday.
    QString pubDate() const { return m_pubDate; }
    void setPubDate(const QString& text);
    std::optional<QDateTime> publicationDate() const;
    std::optional<QDateTime> lastModifiedDate() const;

    /// The feed of the item's own content. A valid one ends in "&view=json".
    QString dataLink() const;
    void setDataLink(QString link) { m_dataLink = std::move(link); }
    /// The feed of its gallery, ending in "&view=json". Empty when it has none.
    QString photoGalleryUrl() const;
    void setPhotoGalleryUrl(QString link) { m_photoGalleryUrl = std::move(link); }
    /// Whether the text, blanks and case aside, begins with "http".
    static bool urlIsValid(const QString& url);
    bool hasValidLinkURL() const { return urlIsValid(m_link); }
    bool hasValidDataLinkURL() const { return urlIsValid(m_dataLink); }

    VZTItemType itemType() const { return VZTItemTypeModel::itemTypeForContentType(m_contentType); }
    bool isArticle() const { return itemType() == VZTItemType::Article; }
    bool isSlideshow() const { return itemType() == VZTItemType::Slideshow; }
    bool isVideo() const { return itemType() == VZTItemType::Video; }
    bool isImage() const { return itemType() == VZTItemType::Image; }
    bool isEmbedded() const { return itemType() == VZTItemType::Embedded; }
    bool isBigStory() const { return itemType() == VZTItemType::BigStory; }
    bool isWeekendPlaylistWidgetModel() const { return !m_playlist.isEmpty(); }
    /// Whether its link is the news site's live-video page.
    bool isEssentiallyLiveVideo() const;
    bool isOnlyBigStoryMetadata() const override { return false; }
    std::shared_ptr<VZTItemModel> representativeModel() override { return shared(this); }

    /// The first image of the wanted type, or else the first of the widest. Null when none has a width.
    std::shared_ptr<VZTStoryImage> representativeImage() const;
    std::shared_ptr<VZTStoryImage> detailImage() const;
    std::shared_ptr<VZTStoryImage> altImage() const;
    /// An image of exactly that height qualifies.
    std::shared_ptr<VZTStoryImage> smallestImageWithHeightGreaterThan(int height) const;
    /// The address of the representative image.
    QString image() const override;

    /// Empty without a big story.
    QString bigStoryTitle() const { return m_bigStory ? m_bigStory->title() : QString(); }
    QString bigStoryLabel() const { return m_bigStory ? m_bigStory->label() : QString(); }
    QString bigStoryDatalink() const { return m_bigStory ? m_bigStory->datalink() : QString(); }
    std::vector<std::shared_ptr<VZTBigStoryMetadata>> bigStoryMetadataCollection() const;

    /// The targeting values of the item's banner.
    QVariantMap adUserInfo() const;
    /// The ad section of the index screen from which an item was last opened: one value for all items.
    static QString adSectionId();
    static void setCurrentIndexAdSectionId(const QString& sectionId);

    /// Under the feed's keys, with "read". `deserializeFromJSONData` reads the JSON form back.
    QVariantMap serializeToDictionary() const;
    QByteArray serializeToJSONData() const;
    /// Fit for a property list: what the item lacks is left out.
    QVariantMap serializeToDictionaryForWatch() const;
    QVariantMap serializeItemModelToPushPayload() const;

    QString debugDescription() const;

private:
    QString m_title;
    QString m_pubDate;
    QString m_dataLink;
    QString m_photoGalleryUrl;
};

} // namespace vzt
