/*
 * Builds the schema that turns the JSON of the news servers into model objects.
 * `describeModelSchema` passes one schema through a chain of setup functions, which register the
 * model classes, rename keys that differ from the property names, and link lists to the class of
 * their elements. The small functions at the top are handed over as readers: they run later, while
 * a document is being mapped, and convert one value or choose the class for one element. Values
 * that lie a level deeper in the JSON are fetched by setter blocks through `setFromNested`.
 */
#include "content/config/VZTModelDescriptor.h"

#include "content/config/VZTConfig.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/model/VZTItemDescriptor.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTSectionResponse.h"
#include "content/text/VZTDateUtil.h"
#include "platform/foundation/Numbers.h"

namespace vzt {
namespace {

using KeysByProperty = std::initializer_list<std::pair<const char*, const char*>>;

/// Fills properties from the keys of a nested object. A missing key clears its property.
void setFromNested(KPModel& model, const QJsonValue& nested, KeysByProperty keys)
{
    // Each pair names the property first and the JSON key second. If `nested` is missing or is no
    // object, the lookups yield undefined values, so the whole group of properties is cleared.
    for (const auto& [property, key] : keys)
        model.setValueForKey(nested[QLatin1String(key)].toVariant(), property);
}

// The type may come as a number or as text. Text is converted to an integer; other values pass
// through, so a missing one stays an invalid variant.
QVariant readTemplateType(const QJsonValue& value)
{
    return value.isString() ? QVariant(intValue(value.toString())) : value.toVariant();
}

// The JSON gives a day as date text, while the model keeps just the weekday number. Text that
// yields no date gives an invalid variant instead of a wrong day.
QVariant weekdayComponentForDateString(const QJsonValue& value)
{
    const auto date = VZTDateUtil::concreteDateFromRelativeString(value.toString());
    return date ? QVariant(VZTDateUtil::weekdayOf(*date)) : QVariant();
}

// Minutes are dropped: an end of 11:30 becomes 11, and since the schedule counts its hours whole,
// that edition lasts until 11:59.
QVariant hourComponentForDateString(const QJsonValue& value)
{
    const auto date = VZTDateUtil::concreteDateFromRelativeString(value.toString());
    return date ? QVariant(VZTDateUtil::hourOf(*date)) : QVariant();
}

// The class has to be settled before the model is created, so the type is read from the raw
// element first. A `templateType` of 6 gives a `VZTVideoPageItem`, and 2 or a missing one gives a
// plain `VZTPageItem`.
std::shared_ptr<KPModel> readSection(const KPJSONModelSerializer& serializer, const QJsonValue& element)
{
    if (!element.isObject())
        return nullptr;
    if (integerOf(element[u"templateType"].toVariant()) == VZTPageItem::kVideoTemplateType)
        return serializer.modelFromDictionary<VZTVideoPageItem>(element);
    return serializer.modelFromDictionary<VZTPageItem>(element);
}

std::shared_ptr<KPModel> readChannel(const KPJSONModelSerializer& serializer, const QJsonValue& element)
{
    if (!element.isObject())
        return nullptr;
    // The presence of the key decides, not its value: `"feedLink": null` still makes a linked
    // channel.
    if (element[u"feedLink"].isUndefined())
        return serializer.modelFromDictionary<VZTChannel>(element);
    return serializer.modelFromDictionary<VZTLinkedChannel>(element);
}

// Of several candidates the last one wins. A value that is not an array reads as an empty one and
// so gives no analytics.
QVariant readSectionAnalytics(const QJsonValue& value)
{
    const QJsonArray candidates = value.toArray();
    return candidates.isEmpty() ? QVariant() : readers::cleanedAnalytics(candidates.last());
}

void setupPageItem(KPModelSchema& schema)
{
    // `readSection` may pick either class, so both need the same key names; a name given to one
    // alone would leave that property unmapped in the other.
    for (auto* page :
        {&schema.addModelEntityForClass<VZTPageItem>(), &schema.addModelEntityForClass<VZTVideoPageItem>()}) {
        page->customizeFields({{"fontSizeRaw", "font-size"}, {"sectionId", "ad-csid"}, {"pageType", "ad-kv-pageType"},
            {"show", "ad-kv-show"}, {"saturdayMorningUrlAdSectionId", "ad-csid-saturdayMorningEdition"},
            {"sundayMorningUrlAdSectionId", "ad-csid-sundayMorningEdition"}});
        page->customizeField("templateType", "templateType", readTemplateType);
    }
}

void setupDaypart(KPModelSchema& schema)
{
    schema.addModelEntityForClass<VZTDaypart>().customizeField(
        "dayOfWeekComponent", "day", weekdayComponentForDateString);
    schema.addModelRelationForClass<VZTDaypart, VZTDaypartSchedule>("schedule");

    KPModelEntity& schedule = schema.addModelEntityForClass<VZTDaypartSchedule>();
    schedule.customizeField("startTime", "startTime", hourComponentForDateString);
    schedule.customizeField("endTime", "endTime", hourComponentForDateString);
}

void setupAdConfig(KPModelSchema& schema)
{
    KPModelEntity& ad = schema.addModelEntityForClass<VZTAdConfig>();
    ad.customizeField("liveVideoCSID", "live-video-ad-csid");
    // The banner's values sit in an object of their own, which the key names of the entity do not
    // reach.
    ad.objectSetterBlock = [](KPModel& model, const QJsonObject& dictionary) {
        setFromNested(model, dictionary[u"banner"],
            {{"bannerCompatibleDimensions", "cd"}, {"bannerWidth", "width"}, {"bannerHeight", "height"},
                {"bannerSlotAdUnits", "slau"}, {"bannerSlotID", "slid"}});
    };
}

void setupEvent(KPModelSchema& schema)
{
    KPModelEntity& event = schema.addModelEntityForClass<VZTEvent>();
    event.customizeField("eventId", "id");
    event.customizeField("eventThreshold", "eventThreshold", readers::textOnly);
    schema.addModelEntityForClass<VZTCollectionPlatforms>().customizeField("pushTagName", "push-tag-name");
}

void setupStartupResponse(KPModelSchema& schema)
{
    setupPageItem(schema);
    setupDaypart(schema);
    setupAdConfig(schema);
    setupEvent(schema);
    schema.addModelEntityForClass<VZTAlertsConfigItem>();
    schema.addModelEntityForClass<VZTVideoConfig>();
    schema.addModelEntityForClass<VZTStartupResponse>();

    // The `raw` properties take their values from keys without that prefix.
    KPModelEntity& config = schema.addModelEntityForClass<VZTConfig>();
    config.customizeFields({{"rawDisplayOutbrain", "displayOutbrain"}, {"rawOutbrainHeadlines", "outbrainHeadlines"},
        {"rawOutbrainPosition", "outbrainPosition"}, {"rawSharethrough", "sharethrough"},
        {"radioStreamConfig", "radio-stream-config"}});
    // Sections mix two page classes, hence a reader that decides for each element. The relations
    // below name one fixed class for their lists.
    config.customizeField("sections", "sections", readers::listOf(schema, readSection));
    config.customizeField("inboxAnalytics", "inbox-analytics", readers::cleanedAnalytics);
    schema.addModelRelationForClass<VZTConfig, VZTPageItem>("shows");
    schema.addModelRelationForClass<VZTConfig, VZTDaypart>("dayparts");
    schema.addModelRelationForClass<VZTConfig, VZTEvent>("events");
    config.objectSetterBlock = [](KPModel& model, const QJsonObject& dictionary) {
        // Names differ here too: `liveBlogURL` is filled from the key `scribbleLive`.
        setFromNested(model, dictionary[u"apis"],
            {{"searchAPIBaseURL", "search"}, {"storyInlineLinkRule", "storyInlineLinkRule"},
                {"itemFullText", "itemFullText"}, {"liveBlogURL", "scribbleLive"}});
    };
}

void setupChannel(KPModelSchema& schema)
{
    // A linked channel has an entity of its own, where the flag stands under the property's name.
    schema.addModelEntityForClass<VZTChannel>().customizeField("isPlaylist", "vztn:playlist");
    schema.addModelEntityForClass<VZTLinkedChannel>();
    schema.addModelRelationForClass<VZTChannel, VZTItemModel>("items");
    schema.addModelRelationForClass<VZTLinkedChannel, VZTItemModel>("items");
}

void setupSectionResponse(KPModelSchema& schema)
{
    KPModelEntity& section = schema.addModelEntityForClass<VZTSectionResponse>();
    section.customizeField("channels", "channels", readers::listOf(schema, readChannel));
    section.customizeField("analytics", "vztn:analytics", readSectionAnalytics);
}

void setupLiveBlogResponse(KPModelSchema& schema)
{
    schema.addModelEntityForClass<VZTLiveBlog>().objectSetterBlock = [](KPModel& blog, const QJsonObject& dictionary) {
        // Without this check a document that lacks `eventInfo` would clear the three event
        // properties, because `setFromNested` treats missing keys as values to erase.
        if (const QJsonValue event = dictionary[u"eventInfo"]; event.isObject())
            setFromNested(blog, event, {{"eventID", "id"}, {"eventURL", "eventURL"}, {"eventTitle", "eventTitle"}});
    };
    schema.addModelRelationForClass<VZTLiveBlog, VZTLiveBlogPost>("posts");
    schema.addModelEntityForClass<VZTLiveBlogPost>().customizeField("postID", "id");
}

void setupRadioStreamResponse(KPModelSchema& schema)
{
    schema.addModelEntityForClass<VZTRadioConfigResponse>().customizeField("radioStream", "radio-stream");
}

} // namespace

std::shared_ptr<KPModelSchema> VZTModelDescriptor::newsSchema()
{
    return KPModelSchemaFactory::createModelSchema("VZTNewsSchema", VZTModelDescriptor());
}

void VZTModelDescriptor::describeModelSchema(KPModelSchema& schema) const
{
    // Items are described on the same schema. The channel relations set up below point to
    // `VZTItemModel`, for which none of the setup functions here adds an entity.
    VZTItemDescriptor().describeModelSchema(schema);
    setupStartupResponse(schema);
    setupChannel(schema);
    setupSectionResponse(schema);
    setupLiveBlogResponse(schema);
    setupRadioStreamResponse(schema);
}

} // namespace vzt
