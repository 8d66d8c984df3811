/*
 * Builds items from videos, addresses, big stories and slideshow channels, derives what screens
 * need from their raw fields, and turns them into JSON, watch and push dictionaries. Several
 * getters compute their result on each call, converting entities in titles or completing feed
 * links, so they can differ from the members behind them. The JSON round trip goes through
 * `VZTItemDescriptor`, which refers to the fields registered here by name. Two things are shared
 * by all items: the current ad section, held in memory, and the identifier counter, kept in the
 * user defaults.
 */
#include "content/model/VZTItemModel.h"

#include "content/model/VZTChannel.h"
#include "content/model/VZTItemDescriptor.h"
#include "content/text/HTMLEntities.h"
#include "content/text/Strings.h"
#include "content/text/VZTDateUtil.h"
#include "content/text/VZTUtil.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonDocument>

#include <mutex>

namespace vzt {
namespace {

using Images = std::vector<std::shared_ptr<VZTStoryImage>>;

constexpr QLatin1String kJSONSuffix("&view=json");
constexpr int kShellImageSide = 100;

/// A link that went through the stored form has the suffix already.
QString withJSONSuffix(const QString& link)
{
    // Applying it twice changes nothing: "a?id=5" becomes "a?id=5&view=json" and then stays so. An
    // empty link stays empty, so that a missing feed does not turn into a bare suffix.
    return link.isEmpty() || link.endsWith(kJSONSuffix) ? link : link + kJSONSuffix;
}

std::shared_ptr<VZTStoryImage> widestOf(const Images& images)
{
    std::shared_ptr<VZTStoryImage> widest;
    for (const auto& image : images) {
        // The strict comparison starts from 0, so an image without a positive width is never
        // chosen and the first of equals wins: widths 0, 300, 300 give the second image.
        if (image->width() > (widest ? widest->width() : 0))
            widest = image;
    }
    return widest;
}

std::shared_ptr<VZTStoryImage> preferredOrWidest(const Images& images, bool (VZTStoryImage::*isPreferred)() const)
{
    // The member function is invoked through each shared pointer, so the list must hold no null. A
    // preferred image wins whatever its width, even 0.
    const auto preferred = std::ranges::find_if(images, isPreferred);
    return preferred != images.end() ? *preferred : widestOf(images);
}

void insertIfPresent(QVariantMap& dictionary, const QString& key, const QString& text)
{
    // Tests for null, not for emptiness: an empty text is still inserted.
    if (!text.isNull())
        dictionary.insert(key, text);
}

QString orEmpty(const QString& text)
{
    // Turns null into an empty but non-null text, for keys that must be there in any case.
    return text.isNull() ? QStringLiteral("") : text;
}

QString& currentIndexAdSectionId()
{
    // One variable behind both the static getter and setter; it is null until the first set.
    static QString sectionId;
    return sectionId;
}

} // namespace

VZTItemType VZTItemTypeModel::itemTypeForContentType(const QString& contentType)
{
    static constexpr std::pair<QLatin1String, VZTItemType> kTypes[] = {
        {VZTContentTypeStoryIdentifier, VZTItemType::Article},
        {VZTContentTypeWireStoryIdentifier, VZTItemType::Article},
        {VZTContentTypeBlogEntryIdentifier, VZTItemType::Article},
        {VZTContentTypeSlideshowIdentifier, VZTItemType::Slideshow},
        {VZTContentTypeVideoIdentifier, VZTItemType::Video},
        {VZTContentTypeLiveLinearVideoIdentifier, VZTItemType::Video},
        {VZTContentTypeImageIdentifier, VZTItemType::Image},
        {VZTContentTypeEmbeddedIdentifier, VZTItemType::Embedded},
        {VZTContentTypeBigStoryIdentifier, VZTItemType::BigStory},
    };
    // The first match wins and case is ignored. A content type without a row in the table, whether
    // new or misspelt, ends up as `Other`, so every `is...` test on it fails.
    for (const auto& [identifier, type] : kTypes) {
        if (contentType.compare(identifier, Qt::CaseInsensitive) == 0)
            return type;
    }
    return VZTItemType::Other;
}

KP_MODEL_CLASS(VZTItemGuid, KPModel, KP_FIELD(pcData, setPcData))

VZTItemGuid::VZTItemGuid(std::optional<qint64> pcData)
    : m_pcData(pcData)
{
}

// `VZTItemDescriptor` names these fields in strings, so a field renamed here must be renamed there
// too; the compiler will not notice. The embed delegate is not listed, being a link to a page and
// not content.
KP_MODEL_CLASS(VZTItemModel, KPModel, KP_FIELD(adConfig, setAdConfig), KP_FIELD(isRichMessage, setIsRichMessage),
    KP_FIELD(contentType, setContentType), KP_FIELD(section, setSection), KP_FIELD(text, setText),
    KP_FIELD(title, setTitle), KP_FIELD(subTitle, setSubTitle), KP_FIELD(pubDate, setPubDate),
    KP_FIELD(lastModDate, setLastModDate), KP_FIELD(videos, setVideos), KP_FIELD(link, setLink),
    KP_FIELD(socialLink, setSocialLink), KP_FIELD(logo, setLogo), KP_FIELD(itemGuid, setItemGuid),
    KP_FIELD(authors, setAuthors), KP_FIELD(analytics, setAnalytics), KP_FIELD(relatedStories, setRelatedStories),
    KP_FIELD(images, setImages), KP_FIELD(dateLine, setDateLine), KP_FIELD(dataLink, setDataLink),
    KP_FIELD(photoGalleryUrl, setPhotoGalleryUrl), KP_FIELD(slug, setSlug), KP_FIELD(type, setType),
    KP_FIELD(typeID, setTypeID), KP_FIELD(slideshowShortTitle, setSlideshowShortTitle),
    KP_FIELD(subsection, setSubsection), KP_FIELD(playlist, setPlaylist), KP_FIELD(label, setLabel),
    KP_FIELD(bigStory, setBigStory), KP_FIELD(summary, setSummary), KP_FIELD(read, setRead),
    KP_NAMED_FIELD(shellItem, isShellItem, setShellItem))

std::shared_ptr<VZTItemModel> VZTItemModel::videoItemForVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (!video)
        return nullptr;

    auto picture = make<VZTStoryImage>();
    picture->setUrl(video->thumbnail());
    picture->setType("alt");
    // The side is the same for every video, whatever the thumbnail measures. `widestOf` passes
    // over images without a positive width, so the picture needs one to be found as the widest.
    picture->setHeight(kShellImageSide);
    picture->setWidth(kShellImageSide);

    auto item = make<VZTItemModel>();
    item->setContentType(VZTContentTypeVideoIdentifier);
    item->setGuid(video->guid());
    // Both links start out equal, but `dataLink` adds the JSON suffix to a web address when read,
    // while `link` returns it untouched.
    item->setDataLink(video->url());
    item->setLink(video->url());
    item->setPubDate(video->pubDate());
    item->setTitle(video->titleAttr());
    item->setShellItem(true);
    item->setVideos({video});
    item->setImages({picture});
    item->setText("       ");
    return item;
}

std::shared_ptr<VZTItemModel> VZTItemModel::embeddedModelWithURL(const QString& url)
{
    auto item = make<VZTItemModel>();
    item->setLink(url);
    item->setContentType(VZTContentTypeEmbeddedIdentifier);
    return item;
}

std::shared_ptr<VZTItemModel> VZTItemModel::bigStoryItemFromItemContainingBigStory(const VZTItemModel& item)
{
    auto story = make<VZTItemModel>();
    story->setContentType(VZTContentTypeBigStoryIdentifier);
    story->setTitle(item.bigStoryTitle());
    story->setLabel(item.bigStoryLabel());
    story->setDataLink(item.bigStoryDatalink());
    // The new item shares the big story object with the source item. If the source has none, the
    // result is still a big story by type, with null texts and no metadata.
    story->setBigStory(item.bigStory());
    return story;
}

std::shared_ptr<VZTItemModel> VZTItemModel::dummySlideshowModelWithSlideshowChannel(
    const std::shared_ptr<VZTChannel>& channel, const QVariant& slideshowGuid)
{
    auto item = make<VZTItemModel>();
    item->setContentType(VZTContentTypeSlideshowIdentifier);
    item->setTitle(channel ? channel->title() : QString());
    item->setGuid(integerOf(slideshowGuid));
    return item;
}

qint64 VZTItemModel::generateUniqueIDForInboxPushPayload()
{
    const QString key = QStringLiteral("VZTItemModelKeyGeneratorKey");
    static std::mutex mutex;
    // The lock spans reading, adding and storing; otherwise two threads could read the same number
    // and hand out the same identifier.
    const std::scoped_lock lock(mutex);

    auto& defaults = UserDefaults::standard();
    // The stored number is the last one handed out, not the next. With no key yet, 0 is stored and
    // returned; the next call reads 0 and returns 1.
    const qint64 identifier = defaults.contains(key) ? defaults.integer(key) + 1 : 0;
    defaults.setValue(key, identifier);
    return identifier;
}

QString VZTItemModel::title() const
{
    // The member keeps the text as it was set, so code that shows or sends a title should call
    // this and not read `m_title`.
    return FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(m_title);
}

void VZTItemModel::setPubDate(const QString& text)
{
    // Only the digits 0 to 9 count. In "Mon, 05 Jan" the first is at index 5, which leaves "05
    // Jan". A text without digits is kept whole.
    const auto digit
        = std::ranges::find_if(text, [](QChar character) { return character >= u'0' && character <= u'9'; });
    m_pubDate = digit == text.end() ? text : text.mid(digit - text.begin());
}

std::optional<QDateTime> VZTItemModel::publicationDate() const
{
    return VZTDateUtil::dateFromString(m_pubDate);
}

std::optional<QDateTime> VZTItemModel::lastModifiedDate() const
{
    // Unlike `m_pubDate`, this text is stored as received, so a leading weekday reaches the
    // parser.
    return VZTDateUtil::dateFromString(m_lastModDate);
}

QString VZTItemModel::dataLink() const
{
    // A text that does not begin with "http" is returned as it is, without the suffix.
    return hasValidDataLinkURL() ? withJSONSuffix(m_dataLink) : m_dataLink;
}

QString VZTItemModel::photoGalleryUrl() const
{
    // No check for a web address here: any text that is not empty gets the suffix.
    return withJSONSuffix(m_photoGalleryUrl);
}

bool VZTItemModel::urlIsValid(const QString& url)
{
    // Only the prefix is examined. "https" passes as well, an empty text does not, and the rest of
    // the address is not looked at.
    return QStringView(url).trimmed().startsWith(u"http", Qt::CaseInsensitive);
}

bool VZTItemModel::isEssentiallyLiveVideo() const
{
    // Goes by the link and not by the content type, so it is independent of `isVideo`.
    return isLiveVideoURLString(m_link);
}

std::shared_ptr<VZTStoryImage> VZTItemModel::representativeImage() const
{
    // On other screens no type is preferred, so the widest image wins even if it is marked as
    // retina.
    return VZTUtil::isRetina() ? preferredOrWidest(m_images, &VZTStoryImage::isRetina) : widestOf(m_images);
}

std::shared_ptr<VZTStoryImage> VZTItemModel::detailImage() const
{
    return preferredOrWidest(m_images, &VZTStoryImage::isDetail);
}

std::shared_ptr<VZTStoryImage> VZTItemModel::altImage() const
{
    return preferredOrWidest(m_images, &VZTStoryImage::isAlt);
}

std::shared_ptr<VZTStoryImage> VZTItemModel::smallestImageWithHeightGreaterThan(int height) const
{
    std::shared_ptr<VZTStoryImage> smallest;
    for (const auto& image : m_images) {
        // An image without a height counts as 0 high. For a wanted height of 80 and images of 50,
        // 120 and 90, the 50 is skipped, 120 is taken and 90 then replaces it. Of equal heights
        // the first stays.
        const int candidate = image->height().value_or(0);
        if (candidate >= height && (!smallest || candidate < smallest->height().value_or(0)))
            smallest = image;
    }
    return smallest;
}

QString VZTItemModel::image() const
{
    const auto picture = representativeImage();
    return picture ? picture->url() : QString();
}

std::vector<std::shared_ptr<VZTBigStoryMetadata>> VZTItemModel::bigStoryMetadataCollection() const
{
    if (!m_bigStory)
        return {};
    return m_bigStory->metadataCollection();
}

QVariantMap VZTItemModel::adUserInfo() const
{
    QVariantMap values{{"pageType", "story"}};
    for (const char* key : {"show", "subsection"}) {
        // A key without a text is left out, so the banner gets "pageType" alone when the ad values
        // hold neither.
        if (const auto text = kp::textIn(m_adConfig.value(key)))
            values.insert(key, *text);
    }
    return values;
}

QString VZTItemModel::adSectionId()
{
    return currentIndexAdSectionId();
}

void VZTItemModel::setCurrentIndexAdSectionId(const QString& sectionId)
{
    currentIndexAdSectionId() = sectionId;
}

std::shared_ptr<VZTItemModel> VZTItemModel::deserializeFromJSONData(const QByteArray& data)
{
    const auto schema = KPModelSchemaFactory::createModelSchema("news_story_schema", VZTItemDescriptor());
    return KPJSONModelSerializer(schema).modelFromData<VZTItemModel>(data).value;
}

QVariantMap VZTItemModel::serializeToDictionary() const
{
    // The schema's name differs from the one used for reading, but both come from the same
    // descriptor, which keeps the keys in step.
    const auto schema = KPModelSchemaFactory::createModelSchema("news_item", VZTItemDescriptor());
    // If serialization fails, the map starts out empty and the caller receives "read" and nothing
    // else.
    QVariantMap dictionary = KPJSONModelSerializer(schema).serializeToDictionary(*this).value.value_or(QVariantMap());
    dictionary.insert("read", m_read);
    return dictionary;
}

QByteArray VZTItemModel::serializeToJSONData() const
{
    return QJsonDocument::fromVariant(serializeToDictionary()).toJson(QJsonDocument::Compact);
}

QVariantMap VZTItemModel::serializeToDictionaryForWatch() const
{
    // These four keys are present for every item, with an empty text or map where the item has no
    // value; the ones added below may be missing.
    QVariantMap dictionary{{"title", title()}, {"summary", orEmpty(m_summary)}, {"slug", orEmpty(m_slug)},
        {"analytics", m_analytics.value_or(QVariantMap())}};
    // Tests whether there is a guid, not whether it is non-zero: 0 is a valid one, the first that
    // `generateUniqueIDForInboxPushPayload` returns.
    if (const auto identifier = guid())
        dictionary.insert("id", *identifier);
    insertIfPresent(dictionary, "image", image());
    insertIfPresent(dictionary, "lastModified", m_lastModDate);
    insertIfPresent(dictionary, "contentType", m_contentType);
    insertIfPresent(dictionary, "label", m_label);
    insertIfPresent(dictionary, "link", m_link);
    return dictionary;
}

QVariantMap VZTItemModel::serializeItemModelToPushPayload() const
{
    QVariantMap payload{{"aps", QVariantMap{{"title", title()}}}, {"inbox_title", title()}};
    insertIfPresent(payload, "customEvent", m_slug);
    // "link" is also the key under which `VZTDeepLinkRequest` looks for the content of a push, so
    // the two must stay the same.
    insertIfPresent(payload, "link", m_link);
    return payload;
}

QString VZTItemModel::debugDescription() const
{
    // All arguments go into one `arg` call, which replaces them in a single pass, so a "%1" inside
    // a title or slug is printed and not filled in. A missing guid prints as nothing.
    return QStringLiteral("<%1 %2 guid=%3 read=%4 slug=%5 title=%6>")
        .arg(modelClass().name, QString::asprintf("%p", this), guid() ? QString::number(*guid()) : QString(),
            QString::number(m_read), m_slug, title());
}

} // namespace vzt
