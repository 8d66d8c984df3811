/*
 * Imports discover cards into the store and derives from them what the views ask for. The
 * registered mapper copies the plain fields of a card dictionary, then the post of a Twitter card,
 * and a completion step adds the raw JSON and the reason texts. An embedded post never gets an
 * attribute of its own: setValue diverts it to setTweetJson, which keeps its JSON in userInfo3 and
 * overwrites picture, description and headline. The Twitter getters parse that JSON anew at each
 * call.
 */
#include "radio/store/entities/RQKCard.h"

#include "platform/foundation/CharacterReferences.h"
#include "radio/base/text/Lmtime.h"
#include "radio/catalogue/images/RQItemImageUrlConstructor.h"
#include "radio/store/data/RQKCoreDataManager.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::radio {
namespace {

constexpr int kCardImageSize = 9;

void completeImport(const QVariantMap& dictionary, StoredObject& object)
{
    auto& card = static_cast<RQKCard&>(object);
    card.json = descriptionOf(dictionary);
    // These two are written after the maps have run, so they replace what the maps took from
    // top-level keys of the same names.
    card.userInfo1.setVariant(valueForKeyPath(dictionary, "content.reasonWhat"));
    card.userInfo2.setVariant(valueForKeyPath(dictionary, "content.reasonWhy"));
}

QVariantList withExpandedUrls(QVariantList urls)
{
    // Both the entry and its map are copies, so the changed map has to be put back into the list.
    for (QVariant& entry : urls) {
        QVariantMap url = entry.toMap();
        if (url.contains("drovell_expanded_url")) {
            url.insert("expanded_url", url.value("drovell_expanded_url"));
            entry = url;
        }
    }
    return urls;
}

} // namespace

void RQKCard::setupMaps()
{
    constexpr auto plainMap = RQKManagedObjectMap::mapWithForeignKeyPath;
    std::vector maps = {RQKManagedObjectMap::mapWithNumberFormatter("cardId", "remoteID")};
    for (const QString key :
        {"cardClockType", "cardType", "created", "expiry", "userInfo1", "userInfo2", "userInfo3", "json"})
        maps.push_back(plainMap(key, key));
    maps.push_back(plainMap("content.description", "cardDescription"));
    // The post comes last, so that its picture and text win.
    for (const QString key :
        {"title", "headline", "imageLink", "hostImageLink", "label", "seoLink", "targetLink", "tweetJson"})
        maps.push_back(plainMap("content." + key, key));

    const auto mapper = std::make_shared<RQKManagedObjectMapper>("remoteID", std::move(maps));
    mapper->overwriteObjectsWithServerChanges = false;
    mapper->ignoreNullValueOverwrites = true;
    mapper->importCompletionBlock = completeImport;
    RQKCoreDataManager::sharedInstance().setObjectMapper(mapper, kEntityName);
}

void RQKCard::awakeFromInsert()
{
    createDate = clock::now().toUTC();
}

bool RQKCard::isExpired() const
{
    // The comparison is in whole seconds and strict: with an expiry at second 1000, the card is
    // still valid at 1000 and expired at 1001.
    return !expiry() || dateFromLmtime(expiry.value()).toSecsSinceEpoch() < clock::now().toSecsSinceEpoch();
}

OptionalText RQKCard::bestImageLink() const
{
    const QString link = imageLink.value();
    // "/a/b.jpg" gives "/" and "base/b.jpg" gives "base"; a full address gives just its scheme,
    // such as "https:".
    const QString firstComponent = link.startsWith('/') ? "/" : link.section('/', 0, 0);
    if (!RQItemImageUrlConstructor::isImageConstructorBaseUrl(firstComponent))
        return imageLink();
    return RQItemImageUrlConstructor::constructImageUrlFromBase(firstComponent, kCardImageSize);
}

void RQKCard::setTweetJson(const OptionalText& escapedJson)
{
    // Unescaping must come first: {&quot;text&quot;:&quot;Hi&quot;} only parses once it reads
    // {"text":"Hi"}. Without a post userInfo3 is cleared, the parse below gives nothing, and the
    // other fields keep their values.
    userInfo3 = escapedJson ? OptionalText(decodeCharacterReferences(*escapedJson)) : std::nullopt;
    if (const auto tweet = twitterJSONWithMediaEntities(false)) {
        imageLink.setVariant(valueForKeyPath(*tweet, "user.profile_image_url"));
        cardDescription.setVariant(tweet->value("text"));
        headline.setVariant(tweet->value("text"));
    }
}

std::optional<QVariantMap> RQKCard::twitterJSONWithMediaEntities(bool strip) const
{
    const auto document = QJsonDocument::fromJson(userInfo3.value().toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QVariantMap tweet = document.object().toVariantMap();
    return strip ? stripMediaEntities(tweet) : tweet;
}

OptionalText RQKCard::twitterID() const
{
    return textFormOf(twitterJSON().value_or(QVariantMap()).value("id_str"));
}

QVariantMap RQKCard::stripMediaEntities(QVariantMap tweet)
{
    tweet.remove("extended_entities");
    // Without an entities object there is nothing more to strip, but extended_entities is already
    // gone.
    if (tweet.value("entities").typeId() != QMetaType::QVariantMap)
        return tweet;

    QVariantMap entities = tweet.value("entities").toMap();
    entities.remove("media");
    if (entities.value("urls").typeId() == QMetaType::QVariantList)
        entities.insert("urls", withExpandedUrls(entities.value("urls").toList()));
    tweet.insert("entities", entities);
    return tweet;
}

void RQKCard::setValue(const QVariant& value, const QString& key)
{
    if (key == tweetJson.name())
        setTweetJson(textFormOf(value));
    else
        StoredObject::setValue(value, key);
}

} // namespace vzt::radio
