/*
 * Fills a video from a feed item and supplies an ID and a date where the source gave none. The ID
 * is then worked out from the URL at each read, while the date is made once and kept, so that
 * later reads agree.
 */
#include "content/model/VZTVideo.h"

#include "content/model/XMLValues.h"
#include "content/text/Strings.h"
#include "content/text/VZTDateUtil.h"
#include "mapping/KPModelClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"

namespace vzt {
namespace {

std::optional<int> pixels(const QVariant& attribute)
{
    // An absent attribute stays unknown instead of turning into a size of 0.
    return attribute.isValid() ? std::optional(intValue(attribute.toString())) : std::nullopt;
}

/// The same in every run, because the inbox stores a saved video under it.
qint32 hashOf(const QString& text)
{
    // Unsigned, so that overflow wraps in a defined way. For "ab" the steps are 97 and 97 * 31 +
    // 98 = 3105. The final cast can make the result of a longer text negative.
    quint32 hash = 0;
    for (const QChar character : text)
        hash = hash * 31 + character.unicode();
    return qint32(hash);
}

} // namespace

KP_MODEL_CLASS(VZTVideo, KPModel, KP_FIELD(url, setUrl), KP_FIELD(adAssetID, setAdAssetID),
    KP_FIELD(videoID, setVideoID), KP_FIELD(adKvShow, setAdKvShow), KP_FIELD(adPageType, setAdPageType),
    KP_FIELD(titleAttr, setTitleAttr), KP_FIELD(linkAttr, setLinkAttr), KP_FIELD(previewUrl, setPreviewUrl),
    KP_FIELD(unicornUrl, setUnicornUrl), KP_FIELD(thumbnail, setThumbnail), KP_FIELD(pubDate, setPubDate),
    KP_FIELD(guid, setGuid), KP_FIELD(thumbnailWidth, setThumbnailWidth), KP_FIELD(thumbnailHeight, setThumbnailHeight),
    KP_FIELD(adStartAnalytics, setAdStartAnalytics), KP_FIELD(videoStartAnalytics, setVideoStartAnalytics),
    KP_FIELD(showName, setShowName), KP_FIELD(isLocalVideo, setIsLocalVideo), KP_FIELD(isLiveVideo, setIsLiveVideo),
    KP_FIELD(analyticsPageName, setAnalyticsPageName), KP_FIELD(captionUrl, setCaptionUrl))

VZTVideo::VZTVideo(const QVariantMap& dictionary)
{
    m_titleAttr = dictionary.value("title").toString();
    m_linkAttr = cleanedText(dictionary.value("link").toString());
    m_pubDate = dictionary.value("pubDate").toString();
    m_url = cleanedText(xmlValues::firstElement(dictionary, "media:content").value("url").toString());
    m_captionUrl = dictionary.value("captionUrl").toString();

    const QVariantMap picture = xmlValues::firstElement(dictionary, "media:thumbnail");
    m_thumbnail = cleanedText(picture.value("url").toString());
    m_thumbnailWidth = pixels(picture.value("width"));
    m_thumbnailHeight = pixels(picture.value("height"));

    // The feed's identifier is text and is reduced to a number here. Without one m_guid stays
    // empty and guid() falls back on the URL.
    if (const auto identifier = kp::textIn(dictionary.value("guid")))
        m_guid = shortPartialSha1(*identifier);
}

void VZTVideo::setTitleAttr(const QString& title)
{
    m_titleAttr = cleanedText(title);
}

std::optional<qint64> VZTVideo::guid() const
{
    // The fallback changes when setUrl is called, and a null URL gives 0.
    return m_guid ? *m_guid : hashOf(m_url);
}

QString VZTVideo::pubDate() const
{
    // Only a null text is replaced; an empty one that was set stays empty.
    if (m_pubDate.isNull())
        m_pubDate = VZTDateUtil::stringFromDate(clock::now(), VZTDateFormatFullDate);
    return m_pubDate;
}

std::optional<QDateTime> VZTVideo::publicationDate() const
{
    // Reads through pubDate(), so asking an undated video for its date also fixes its text to the
    // present time.
    return VZTDateUtil::dateFromString(
        pubDate(), {"EEE, dd MMM yyyy HH:mm:ss 'GMT'", "EEE, dd MMM yyyy HH:mm:ss zzzz", "MM/d/yyyy HH:mm:ss 'GMT'"});
}

} // namespace vzt
