/*
 * Turns the bytes of service answers into models, without keeping any state between calls. Most
 * JSON goes through the news schema in parse, the local video channels are read as XML through
 * FENRIKXML, and the inbox answers are read directly as JSON. Only parseConfig hands a mapping
 * error to its caller; the other users of parse return the value alone.
 */
#include "content/access/FeedParsers.h"

#include "content/access/FENRIKXML.h"
#include "content/config/VZTConfig.h"
#include "content/config/VZTModelDescriptor.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "content/text/Dictionaries.h"
#include "mapping/KPJSONModelSerializer.h"
#include "platform/foundation/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::feeds {

namespace {

template <class Model>
KPMapped<std::shared_ptr<Model>> parse(const QByteArray& data)
{
    return KPJSONModelSerializer(VZTModelDescriptor::newsSchema()).modelFromData<Model>(data);
}

std::shared_ptr<VZTItemModel> migratedItem(const QJsonObject& message)
{
    const QString contentID = message.value(u"contentid").toVariant().toString();
    // The first and last parts between commas matter: "x,42" gives the kind "x" and the subject
    // "42". Without a comma both are the whole text.
    const QString kind = contentID.section(',', 0, 0);
    const QString subject = contentID.section(',', -1);

    auto item = make<VZTItemModel>();
    item->setLink(contentID);
    item->setTitle(message.value(u"title").toString());
    item->setSlug(message.value(u"slug").toString());
    item->setIsRichMessage(true);
    // Messages about a page or a section have no item number, and would otherwise share one entry of the inbox.
    const qint64 number = subject.toLongLong();
    item->setGuid(number != 0 ? number : VZTItemModel::generateUniqueIDForInboxPushPayload());

    // An id that contains "http:" stays a plain link and gets neither a video nor a section.
    if (contentID.contains(u"http:"))
        return item;
    if (kind == VZTContentTypeVideoIdentifier || kind == VZTContentTypeLiveVideoIdentifier) {
        const auto video = make<VZTVideo>();
        video->setVideoID(number);
        item->setVideos({video});
    } else if (kind == VZTContentTypeSectionIdentifier) {
        item->setSection(subject);
    }
    return item;
}

} // namespace

std::shared_ptr<VZTSectionResponse> parseSection(const QByteArray& data)
{
    return parse<VZTSectionResponse>(data).value;
}

// Answers either a single item or a whole channel, so the caller has to check which type it got.
// Only the last channel and its last item are considered.
std::shared_ptr<KPModel> parseItem(const QByteArray& data)
{
    const auto section = parseSection(data);
    if (!section || section->channels().empty())
        return nullptr;

    const auto& channel = section->channels().back();
    const auto item = channel->items().empty() ? nullptr : channel->items().back();
    // Without an item, or with one that is no article, video or embedded content, the channel
    // itself is the result.
    if (item && (item->isArticle() || item->isVideo() || item->isEmbedded()))
        return item;
    // The channel is returned without its section, so what analytics needs from the section is
    // attached here.
    channel->setAnalyticsContext(VZTSlideshowAnalyticsContext::contextWithSectionResponse(section));
    return channel;
}

std::shared_ptr<VZTStartupResponse> parseConfig(const QByteArray& data, std::optional<Error>& error)
{
    auto parsed = parse<VZTStartupResponse>(data);
    // `error` is written only on failure; otherwise it keeps whatever the caller had in it.
    if (parsed.error)
        error = std::move(parsed.error);
    return parsed.value;
}

std::shared_ptr<VZTRadioConfigResponse> parseRadioConfig(const QByteArray& data)
{
    return parse<VZTRadioConfigResponse>(data).value;
}

std::shared_ptr<VZTLiveBlog> parseLiveBlog(const QByteArray& data)
{
    return parse<VZTLiveBlog>(data).value;
}

std::shared_ptr<VZTLocalVideoChannel> parseLocalNews(const QByteArray& data)
{
    // Malformed XML gives an invalid variant, which toMap turns into an empty map, so the channel
    // is then made from no entries.
    return make<VZTLocalVideoChannel>(FENRIKXML::propertyListForXMLData(data).toMap());
}

std::shared_ptr<VZTLocalVideoStationChannel> parseNewsStationChannel(const QByteArray& data)
{
    return make<VZTLocalVideoStationChannel>(FENRIKXML::propertyListForXMLData(data).toMap());
}

bool hasVisitedUAMigrationEndpoint(const QByteArray& data)
{
    const QVariantMap answer = QJsonDocument::fromJson(data).object().toVariantMap();
    const QVariant visited = objectForKeyNotNull(answer, QStringLiteral("visited"));
    // A missing value counts as visited, and so does an answer that isn't a JSON object. The
    // result is false only when "visited" is there and boolOf reads it as false.
    return !visited.isValid() || boolOf(visited);
}

std::optional<VZTItemList> parseUAInboxData(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    // Keeps data that isn't JSON, which gives no list, apart from valid JSON without messages,
    // which gives an empty one.
    if (document.isNull())
        return std::nullopt;

    VZTItemList items;
    const QJsonArray elements = document[u"message_content"].toArray();
    for (const QJsonValue& element : elements) {
        // Elements without a "message" object are skipped, so the list can be shorter than the
        // array.
        if (const QJsonValue message = element[u"message"]; message.isObject())
            items.push_back(migratedItem(message.toObject()));
    }
    return items;
}

} // namespace vzt::feeds
