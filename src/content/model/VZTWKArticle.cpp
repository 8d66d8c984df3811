/*
 * Converts a watch article from and to a dictionary. One table of keys and members drives both
 * directions for the texts, so an entry added there is read and written alike; the other values
 * are handled one by one.
 */
#include "content/model/VZTWKArticle.h"

#include "content/text/VZTDateUtil.h"
#include "mapping/KPModelClass.h"
#include "platform/foundation/Numbers.h"

namespace vzt {
namespace {

constexpr qint64 kNoArticleId = -1;

constexpr std::pair<const char*, QString VZTWKArticle::*> kTexts[] = {
    {"title", &VZTWKArticle::title},
    {"image", &VZTWKArticle::imageUrl},
    {"newsSection", &VZTWKArticle::newsSection},
    {"link", &VZTWKArticle::link},
    {"tagLine", &VZTWKArticle::tagLine},
    {"contentType", &VZTWKArticle::contentType},
    {"label", &VZTWKArticle::label},
    {"summary", &VZTWKArticle::summary},
    {"slug", &VZTWKArticle::slug},
};

} // namespace

void VZTWKArticle::populateArticleFromDictionary(const QVariantMap& dictionary)
{
    // A missing key resets its member to null, so an article that is filled again keeps no old
    // text.
    for (const auto& [key, text] : kTexts)
        this->*text = kp::textIn(dictionary.value(key)).value_or(QString());
    articleId = kp::integerIn(dictionary.value("id"));
    isStarred = boolOf(dictionary.value("isStarred"));
    analytics = kp::Value<QVariantMap>::read(dictionary.value("analytics"));
    lastModified = VZTDateUtil::dateFromString(dictionary.value("lastModified").toString());

    if (label.isEmpty())
        return;
    // Runs after the table, whose values it overrides: "World|Live" gives the section "World" and
    // the tag line "Live", while "World" alone leaves the tag line from the dictionary.
    const QStringList parts = label.split('|');
    newsSection = parts.first();
    tagLine = parts.value(1, tagLine);
}

QVariantMap VZTWKArticle::dictionaryFromArticle() const
{
    QVariantMap dictionary{{"title", title}, {"id", articleId.value_or(kNoArticleId)}, {"isStarred", isStarred},
        {"lastModified", DateFormat{"d MMM yyyy HH:mm:ss zzzz"}.format(lastModified.value_or(QDateTime()))}};
    for (const auto& [key, text] : kTexts) {
        // Only null texts are left out; an empty one is written.
        if (!(this->*text).isNull())
            dictionary.insert(key, this->*text);
    }
    if (analytics)
        dictionary.insert("analytics", *analytics);
    return dictionary;
}

} // namespace vzt
