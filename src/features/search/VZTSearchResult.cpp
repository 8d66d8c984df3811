/*
 * Turns the search service's JSON into `VZTSearchResult` models. The serializer fills the plain
 * fields by the schema, and `completeResult` then derives those that need work: the short guid,
 * the date, the category and the type.
 */
#include "features/search/VZTSearchResult.h"

#include "mapping/KPJSONModelSerializer.h"
#include "mapping/KPModelClass.h"
#include "mapping/KPModelSchema.h"
#include "platform/foundation/DateFormat.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vzt {
namespace {

class VZTSearchResultDescriptor : public KPModelDescriptor {
public:
    void describeModelSchema(KPModelSchema& schema) const override
    {
        KPModelEntity& entity = schema.addModelEntityForClass<VZTSearchResult>();
        // Left out of the plain mapping because `completeResult` sets it from the entry in a
        // shortened form.
        entity.ignoreField("guid");
        entity.setObjectSetterBlock(&completeResult);
    }

private:
    static void completeResult(VZTSearchResult& result, const QJsonObject& entry)
    {
        const DateFormat dateFormatter{"EEE, dd MMM yyyy HH:mm:ss Z", DateFormat::kFixedEnglish};
        // Keeps what follows the last dash: "story-12-345" becomes "345", and a text without a
        // dash stays whole.
        result.setGuid(getTextStringFromObject(entry["guid"]).section('-', -1));
        result.setPubDate(dateFormatter.parse(entry["pubDate"].toString()));
        result.setCategory(capitalised(getTextStringFromObject(entry["category"])));
        result.setType(knownTypeAmong(entry["dcType"].toArray()));
    }

    /// The service writes a text as a string, as {"text": string}, or as a list that ends in either.
    static QString getTextStringFromObject(QJsonValue value)
    {
        // An empty list is not unwrapped and ends as an empty string below, as do a missing value
        // and a number.
        if (const QJsonArray list = value.toArray(); !list.isEmpty())
            value = list.last();
        return value.isObject() ? value.toObject().value("text").toString() : value.toString();
    }

    // Lowers everything first, so "TOP news" becomes "Top News"; only a letter at the start or
    // after a space is raised, so "sci-fi" becomes "Sci-fi".
    static QString capitalised(const QString& text)
    {
        QString result = text.toLower();
        for (qsizetype at = 0; at < result.size(); ++at) {
            if (at == 0 || result[at - 1].isSpace())
                result[at] = result[at].toUpper();
        }
        return result;
    }

    static QString knownTypeAmong(const QJsonArray& names)
    {
        // The order decides when an entry names both: ["Image", "Video"] gives "Video". The
        // comparison is exact, so "video" does not match, and an entry with neither name is a
        // "Story".
        for (const QString type : {"Video", "Image"}) {
            if (names.contains(type))
                return type;
        }
        return QStringLiteral("Story");
    }
};

} // namespace

KP_MODEL_CLASS(VZTSearchResult, KPModel, KP_FIELD(title, setTitle), KP_FIELD(link, setLink), KP_FIELD(guid, setGuid),
    KP_FIELD(category, setCategory), KP_FIELD(type, setType))

std::vector<std::shared_ptr<VZTSearchResult>> VZTSearchResult::deserializeArrayFromJSONData(const QByteArray& data)
{
    const KPJSONModelSerializer serializer(
        KPModelSchemaFactory::createModelSchema("search_result_schema", VZTSearchResultDescriptor()));
    return modelsIn<VZTSearchResult>(serializer.deserializeFromData(data, staticModelClass(), "item").value);
}

QString VZTSearchResult::typeString() const
{
    // "Video" in the category "Sports" reads "Video from Sports"; without a category it reads
    // "Video".
    return m_category.isEmpty() ? m_type : m_type + " from " + m_category;
}

} // namespace vzt
