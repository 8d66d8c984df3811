/*
 * Maps the JSON of an item and its nested records onto model classes, for reading feeds and for
 * the stored form alike. `describeModelSchema` registers the item's entity, then hands it to one
 * setup function per kind of record, which registers that record's entity and ties it to a field
 * of the item. Arrays go through `readers::listOf`, whose transformer runs later, during
 * deserialization, and builds a serializer on the schema that owns it. Element readers accept the
 * feed's wrapped shape and, for most records, the plain stored shape too.
 */
#include "content/model/VZTItemDescriptor.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Dictionaries.h"
#include "content/text/VZTUtil.h"

namespace vzt {

KPModelField::InputTransformer readers::listOf(const KPModelSchema& schema, ElementReader readElement)
{
    // The schema owns this transformer, so a strong reference would keep both forever.
    return [&schema, readElement = std::move(readElement)](const QJsonValue& value) {
        // The owning pointer is taken only for the length of the call, so the schema must be held
        // by a shared pointer whenever a transformer runs.
        const KPJSONModelSerializer serializer(shared(&schema));
        // `toArray` yields an empty array for an object, a text or null, which is how such input
        // becomes an empty list.
        const QJsonArray elements = value.toArray();
        QVariantList models;
        for (const QJsonValue& element : elements) {
            // Dropped elements leave no gap: three elements whose second reads as null give two
            // models, in feed order.
            if (auto model = readElement(serializer, element))
                models.append(modelValue(std::move(model)));
        }
        return QVariant(models);
    };
}

QVariant readers::textOnly(const QJsonValue& value)
{
    // A JSON number gives an invalid `QVariant` instead of its digits, while an empty text still
    // counts as a text.
    return value.isString() ? value.toVariant() : QVariant();
}

QVariant readers::cleanedAnalytics(const QJsonValue& value)
{
    return value.isObject() ? QVariant(cleanAnalyticsDictionary(value.toObject())) : QVariant();
}

namespace {

QJsonValue valueOr(const QJsonValue& object, QLatin1String key, const QJsonValue& fallback)
{
    // Indexing a value that is no object also gives undefined, so callers need not check first. An
    // explicit JSON null is not undefined and is returned in place of the fallback.
    const QJsonValue value = object[key];
    return value.isUndefined() ? fallback : value;
}

// Gathers keys by pattern, which a one-to-one key mapping cannot express. Keys keep their
// spelling, so "Preroll_Start_Id" lands unchanged in the ad map. A key that contains both patterns
// goes to the ad map alone, because that test comes first.
void setVideoAnalytics(VZTVideo& video, const QJsonObject& dictionary)
{
    QVariantMap adStart;
    QVariantMap videoStart;
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry) {
        const QString key = entry.key();
        if (key.contains(u"preroll_start", Qt::CaseInsensitive))
            adStart.insert(key, entry.value().toVariant());
        else if (key.contains(u"video_start", Qt::CaseInsensitive))
            videoStart.insert(key, entry.value().toVariant());
    }
    video.setAdStartAnalytics(cleanAnalyticsDictionary(adStart));
    video.setVideoStartAnalytics(cleanAnalyticsDictionary(videoStart));
}

void setCircleLogo(VZTLogo& logo, const QJsonObject& dictionary)
{
    // The size is chosen once, while reading. If the chosen key is absent the logo gets a null
    // text; the other size is not tried.
    logo.setCircleLogo(dictionary.value(VZTUtil::isRetina() ? u"circle-logo-retina" : u"circle-logo").toString());
}

/// `name` is a text, an object with the author's fields, or an object that only lists "values".
std::shared_ptr<VZTAuthor> authorNamed(
    const KPJSONModelSerializer& serializer, const QJsonValue& name, const QJsonValue& provider)
{
    auto author = serializer.modelFromDictionary<VZTAuthor>(name);
    if (name.isString()) {
        // A bare text has no room for a provider, so that comes from the key beside the name.
        author->setName(name.toString());
        author->setValueForKey(provider.toVariant(), "provider");
    } else if (const QJsonArray values = name[u"values"].toArray(); author->name().isNull() && !values.isEmpty()) {
        // Reached only when the object itself gave no name. A new author takes the first value
        // alone, so a list of "A" and "B" yields an author named "A".
        author = make<VZTAuthor>();
        author->setValueForKey(values.first().toVariant(), "name");
    }
    return author;
}

/// Feeds wrap an author and its parts in keys of their own; the stored form has the fields directly.
std::shared_ptr<KPModel> readAuthor(const KPJSONModelSerializer& serializer, const QJsonValue& element)
{
    const QJsonValue source = valueOr(element, QLatin1String("vztn:author"), element);
    const QJsonValue name = source[u"vztn:author-name"];
    // The presence of "vztn:author-name" tells the feed's form from the stored one, whose fields
    // are read directly.
    auto author = name.isUndefined() ? serializer.modelFromDictionary<VZTAuthor>(source)
                                     : authorNamed(serializer, name, source[u"vztn:author-provider"]);

    const QJsonValue social = valueOr(source, QLatin1String("vztn:author-social"), source[u"socialAccount"]);
    // Only an object replaces the account; a text, null or missing key leaves the author as it was
    // read.
    if (social.isObject())
        author->setSocialAccount(serializer.modelFromDictionary<VZTAuthorSocialAccount>(social));
    return author;
}

// The null for an entry that is no object makes `listOf` leave it out.
std::shared_ptr<KPModel> readBigStoryEntry(const KPJSONModelSerializer& serializer, const QJsonValue& element)
{
    return element.isObject() ? serializer.modelFromDictionary<VZTBigStoryMetadata>(element[u"collectionItem"])
                              : nullptr;
}

/// Feeds wrap each element in an object with one key; the stored form does not.
template <class Model>
KPModelField::InputTransformer wrappedListOf(const KPModelSchema& schema, const char* wrapper)
{
    // The key keeps only a pointer to the wrapper's characters, so the wrapper must outlive the
    // schema. A string literal does.
    return readers::listOf(
        schema, [key = QLatin1String(wrapper)](const KPJSONModelSerializer& serializer, const QJsonValue& element) {
            if (!element.isObject())
                return std::shared_ptr<KPModel>();
            // Both {"vztn:video": {...}} and {...} give a video, since an element without the
            // wrapper key is taken as the record itself.
            return serializer.deserializeFromDictionary(valueOr(element, key, element), Model::staticModelClass())
                .value;
        });
}

void setupVideosWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    KPModelEntity& video = schema.addModelEntityForClass<VZTVideo>();
    // In each pair the model's field comes first and the JSON key second. A video's `pubDate` is
    // thus filled from "lastModDate".
    video.customizeFields({{"adAssetID", "adAssetId"}, {"videoID", "videoId"}, {"titleAttr", "title-attr"},
        {"linkAttr", "link-attr"}, {"unicornUrl", "unicorn-url"}, {"pubDate", "lastModDate"}, {"showName", "show"},
        {"analyticsPageName", "analytics"}, {"captionUrl", "caption"}});
    video.setObjectSetterBlock(setVideoAnalytics);
    item.customizeField("videos", "vztn:videos", wrappedListOf<VZTVideo>(schema, "vztn:video"));
}

void setupLogoWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    schema.addModelEntityForClass<VZTLogo>().setObjectSetterBlock(setCircleLogo);
    item.customizeField("logo", "vztn:logo");
}

void setupGuidWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    // With "guid": {"pcdata": 42}, the item gets a `VZTItemGuid` whose `pcData` is 42, which
    // `VZTItemModel::guid` then returns.
    schema.addModelEntityForClass<VZTItemGuid>().customizeField("pcData", "pcdata");
    item.customizeField("itemGuid", "guid");
}

void setupAuthorsWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    // `readAuthor` asks the serializer for both classes, so both need an entity in this schema.
    schema.addModelEntityForClass<VZTAuthorSocialAccount>().customizeFields(
        {{"accountType", "type"}, {"userName", "username"}});
    schema.addModelEntityForClass<VZTAuthor>();
    item.customizeField("authors", "vztn:authors", readers::listOf(schema, readAuthor));
}

void setupRelatedStoriesWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    schema.addModelEntityForClass<VZTRelatedStory>().customizeFields(
        {{"title", "title-attr"}, {"pubDate", "pubDate-attr"}});
    item.customizeField("relatedStories", "vztn:relateds", wrappedListOf<VZTRelatedStory>(schema, "vztn:related"));
}

void setupImagesWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    schema.addModelEntityForClass<VZTStoryImage>().customizeFields(
        {{"credit", "imagecredit"}, {"caption", "imagecaption"}});
    item.customizeField("images", "vztn:images", wrappedListOf<VZTStoryImage>(schema, "vztn:image"));
}

void setupBigStoryWithSchema(KPModelSchema& schema, KPModelEntity& item)
{
    schema.addModelEntityForClass<VZTBigStoryMetadata>().customizeFields(
        {{"contentType", "vztn:contentType"}, {"title", "title-attr"}});
    // Three levels are joined here: "vztn:collection" on the item, its "collectionItems" array,
    // and the metadata inside each entry.
    schema.addModelEntityForClass<VZTBigStory>().customizeField(
        "metadataCollection", "collectionItems", readers::listOf(schema, readBigStoryEntry));
    item.customizeField("bigStory", "vztn:collection");
}

} // namespace

void VZTItemDescriptor::describeModelSchema(KPModelSchema& schema) const
{
    // This reference stays in use while the setup functions add further entities, so adding one
    // must not move those already in the schema.
    KPModelEntity& item = schema.addModelEntityForClass<VZTItemModel>();
    // `VZTItemModel` writes with this descriptor as well as reading. Changing a key here therefore
    // also changes the stored form, and records saved under the old key no longer fill the field.
    item.customizeFields({{"text", "description"}, {"subTitle", "vztn:subtitle"}, {"contentType", "vztn:contentType"},
        {"section", "vztn:section"}, {"subsection", "vztn:subsection"}, {"dateLine", "vztn:dateline"},
        {"socialLink", "social-share-link"}, {"dataLink", "vztn:datalink"}, {"photoGalleryUrl", "vztn:photogallery"},
        {"type", "vztn:type"}, {"typeID", "vztn:typeID"}, {"slideshowShortTitle", "vztn:slideshow-short-title"},
        {"adConfig", "vztn:ad"}});
    // These keys equal their field names; the lines exist for the transformer, which keeps a
    // numeric value from being taken as text.
    item.customizeField("pubDate", "pubDate", readers::textOnly);
    item.customizeField("lastModDate", "lastModDate", readers::textOnly);
    item.customizeField("playlist", "vztn:playlist", readers::textOnly);
    item.customizeField("analytics", "vztn:analytics", readers::cleanedAnalytics);

    setupVideosWithSchema(schema, item);
    setupLogoWithSchema(schema, item);
    setupGuidWithSchema(schema, item);
    setupAuthorsWithSchema(schema, item);
    setupRelatedStoriesWithSchema(schema, item);
    setupImagesWithSchema(schema, item);
    setupBigStoryWithSchema(schema, item);
}

} // namespace vzt
