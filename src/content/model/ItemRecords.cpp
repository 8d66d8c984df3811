// The small records that hang off an item.

#include "content/model/VZTAuthor.h"
#include "content/model/VZTBigStory.h"
#include "content/model/VZTLogo.h"
#include "content/model/VZTRelatedStory.h"
#include "content/model/VZTStoryImage.h"
#include "content/text/HTMLEntities.h"
#include "content/text/VZTDateUtil.h"
#include "mapping/KPModelClass.h"

namespace vzt {

// The tables in this file tie a property name to its getter and setter. A new property needs an
// entry here before it can be reached by name.
KP_MODEL_CLASS(VZTStoryImage, KPModel, KP_FIELD(type, setType), KP_FIELD(url, setUrl), KP_FIELD(height, setHeight),
    KP_FIELD(width, setWidth), KP_FIELD(credit, setCredit), KP_FIELD(caption, setCaption),
    KP_FIELD(socialLink, setSocialLink))

QString VZTStoryImage::description() const
{
    // Width comes first, and a missing measure shows as 0: a width of 640 without a height gives
    // "(640, 0)".
    return QStringLiteral("(%1, %2)").arg(m_width.value_or(0)).arg(m_height.value_or(0));
}

KP_MODEL_CLASS(VZTLogo, KPModel, KP_FIELD(name, setName), KP_FIELD(url, setUrl), KP_FIELD(alt, setAlt),
    KP_FIELD(retina, setRetina), KP_FIELD(code, setCode), KP_FIELD(circleLogo, setCircleLogo))

KP_MODEL_CLASS(VZTAuthorSocialAccount, KPModel, KP_FIELD(accountType, setAccountType), KP_FIELD(link, setLink),
    KP_FIELD(userName, setUserName))

KP_MODEL_CLASS(VZTAuthor, KPModel, KP_FIELD(socialAccount, setSocialAccount), KP_FIELD(name, setName),
    KP_FIELD(link, setLink), KP_FIELD(provider, setProvider))

KP_MODEL_CLASS(VZTRelatedStory, KPModel, KP_FIELD(url, setUrl), KP_FIELD(title, setTitle), KP_FIELD(type, setType),
    KP_FIELD(image, setImage), KP_FIELD(retina, setRetina), KP_FIELD(credit, setCredit), KP_FIELD(pubDate, setPubDate))

QString VZTRelatedStory::title() const
{
    // The stored title keeps its entities, and the conversion is repeated on each read. Reading by
    // name goes through this getter as well.
    return FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(m_title);
}

std::optional<QDateTime> VZTRelatedStory::publicationDate() const
{
    // The text is parsed on the first call and the result is kept. If parsing gives no date, the
    // member stays empty and the next call tries again.
    if (!m_publicationDate)
        m_publicationDate = VZTDateUtil::dateFromString(m_pubDate, {"MM/dd/yyyy HH:mm:ss 'GMT'"});
    return m_publicationDate;
}

KP_MODEL_CLASS(VZTBigStoryMetadata, KPModel, KP_FIELD(contentType, setContentType), KP_FIELD(image, setImage),
    KP_FIELD(label, setLabel), KP_FIELD(title, setTitle))

QString VZTBigStoryMetadata::description() const
{
    // All the texts go into one `arg` call, which replaces the markers in a single pass. With
    // chained calls, a title containing "%5" would be filled in by a later argument.
    return QStringLiteral("<<%1> - label:%2 - type:%3 - title:%4 - image:%5>")
        .arg(modelClass().name, m_label, m_contentType, m_title, m_image);
}

KP_MODEL_CLASS(VZTBigStory, KPModel, KP_FIELD(title, setTitle), KP_FIELD(label, setLabel),
    KP_FIELD(datalink, setDatalink), KP_FIELD(metadataCollection, setMetadataCollection))

QString VZTBigStory::description() const
{
    QStringList members;
    // Members are dereferenced unchecked, so the list must hold no null pointer. An empty list
    // prints as "collection:()".
    for (const auto& member : m_metadataCollection)
        members.append(member->description());
    return QStringLiteral("<<%1> - title:%2 - label:%3 - datalink:%4 - collection:(%5)>")
        .arg(modelClass().name, m_title, m_label, m_datalink, members.join(", "));
}

} // namespace vzt
