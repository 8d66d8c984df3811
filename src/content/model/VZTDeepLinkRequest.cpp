/*
 * Turns a push payload or a deep link into a request that says what to open. Both entry points
 * reduce their input to one content string and hand it to `configureRequest`, where
 * `targetOfContentString` works out the type and the target. A payload also supplies a message and
 * a category, and the notification's action is added afterwards. The remaining functions read
 * single payload values or translate between names and enum values through the two ordered tables.
 */
#include "content/model/VZTDeepLinkRequest.h"

#include "content/model/VZTChannel.h"
#include "content/model/VZTItemTypeModel.h"
#include "content/text/Strings.h"
#include "platform/foundation/Numbers.h"

#include <array>

namespace vzt {

namespace {

using Type = VZTDeepLinkRequest::Type;

constexpr QLatin1String kItemScheme("vztnewsiphone");
constexpr QLatin1String kContentMarker("link/");

/// In the order of the types.
constexpr std::array kTypeIdentifiers{VZTContentTypeStoryIdentifier, VZTContentTypeVideoIdentifier,
    VZTContentTypeLiveVideoIdentifier, VZTContentTypeSectionIdentifier, VZTContentTypeShowIdentifier,
    VZTContentTypeURLIdentifier, QLatin1String("message")};

/// In the order of the categories, from the first that has a name.
constexpr std::array kCategoryNames{VZTPushPayloadCategoryEveryone, VZTPushPayloadCategoryEveryoneSlug,
    VZTPushPayloadCategoryEveryoneSlugLink, VZTPushPayloadCategoryEveryoneLink, VZTPushPayloadCategoryTagged,
    VZTPushPayloadCategoryTaggedLink, VZTPushPayloadCategoryLiveVideo, VZTPushPayloadCategoryLiveVideoSlug};

// `guid` also carries the title of a section. `url` is filled just for the type `URL`.
struct Target {
    Type type;
    QString guid;
    QString url;
};

Target targetOfContentString(const QString& content)
{
    const qsizetype delimiter = content.indexOf(VZTPushPayloadDelimiter);
    if (delimiter >= 0) {
        const Type type = VZTDeepLinkRequest::requestTypeFromContentTypeIdentifier(content.left(delimiter));
        // A web address may hold commas of its own.
        if (type == Type::Unknown && isValidURLFormat(content))
            return {.type = Type::URL, .url = content};
        // The split is at the first delimiter, so later ones stay in the value: "message,a,b"
        // gives the type `Message` and the value "a,b". An unknown type keeps its value as well.
        const QString value = content.mid(delimiter + 1);
        return {.type = type, .guid = value, .url = type == Type::URL ? value : QString()};
    }
    // Bare content that reads as a nonzero number is a story's id: "12345" opens story 12345. A
    // "0" does not count and goes on to the next checks.
    if (longLongValue(content) != 0)
        return {.type = Type::Story, .guid = content};
    if (isValidURLFormat(content))
        return {.type = Type::URL, .url = content};
    // Other text is dropped in favour of the top stories section. The default content set in
    // `requestFromPayload` is that section's title and ends here too.
    return {.type = Type::Section, .guid = VZTSectionTitleTopStories};
}

// Anything but text gives a null string, not merely an empty one; `configureRequest` relies on
// that difference for messages.
QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariant apsValue(const QVariantMap& payload, const QString& key)
{
    // A missing or wrongly typed dictionary reads as an empty map, so the result is then an
    // invalid variant.
    return payload.value(VZTPushPayloadApsKey).toMap().value(key);
}

/// An alert is either a dictionary of texts, or one text that stands for them all.
QString alertText(const QVariantMap& payload, const QString& key)
{
    const QVariant alert = apsValue(payload, VZTPushPayloadAlertKey);
    return textOf(alert.typeId() == QMetaType::QVariantMap ? alert.toMap().value(key) : alert);
}

} // namespace

VZTDeepLinkRequest::VZTDeepLinkRequest(Type type, QString message, QString guidOrTitle)
    : m_requestType(type)
    , m_message(std::move(message))
    , m_guid(std::move(guidOrTitle))
{
}

std::shared_ptr<VZTDeepLinkRequest> VZTDeepLinkRequest::requestWithURL(
    Type type, const QString& message, const QString& url)
{
    auto request = make<VZTDeepLinkRequest>(type, message);
    request->setUrl(url);
    return request;
}

std::shared_ptr<VZTDeepLinkRequest> VZTDeepLinkRequest::requestFromPayload(
    const QVariantMap& payload, const QString& notificationAction)
{
    const QString content = textOf(payload.value(VZTPushPayloadContentKey));
    auto request = make<VZTDeepLinkRequest>();
    // Replacing empty content here means that a payload with nothing but a message opens the top
    // stories and does not become a `Message` request.
    configureRequest(*request, content.isEmpty() ? QString(VZTSectionTitleTopStories) : content,
        messageFromPayload(payload), categoryFromPayload(payload));
    request->setRequestAction(actionFromStringAction(notificationAction));
    return request;
}

std::shared_ptr<VZTDeepLinkRequest> VZTDeepLinkRequest::requestFromDeepLinkURL(const Url& url)
{
    // The marker is sought in the whole address and in any letter case, and what follows its first
    // occurrence is the content.
    const qsizetype marker = url.toString().indexOf(kContentMarker, 0, Qt::CaseInsensitive);
    if (url.scheme() != kItemScheme || marker < 0)
        return nullptr;
    const QString content = url.toString().mid(marker + kContentMarker.size());
    if (content.isEmpty())
        return nullptr;

    auto request = make<VZTDeepLinkRequest>();
    // The braces pass a null message, as a link brings no text of its own.
    configureRequest(*request, content, {});
    return request;
}

void VZTDeepLinkRequest::configureRequest(
    VZTDeepLinkRequest& request, const QString& contentString, const QString& message, Category category)
{
    // With empty content the message decides: a null one gives `Unknown`, while an empty but
    // non-null one still gives `Message`.
    const Target target = contentString.isEmpty() ? Target{.type = message.isNull() ? Type::Unknown : Type::Message}
                                                  : targetOfContentString(contentString);
    request.setRequestType(target.type);
    request.setMessage(message);
    request.setRequestCategory(category);
    // The address and the id are set even when empty, so nothing of an earlier target remains in
    // the request. The action is left untouched.
    request.setUrl(target.url);
    request.setGuid(target.guid);
}

bool VZTDeepLinkRequest::doesPushPayloadNeedProcessing(const QVariantMap& payload)
{
    // Either content or an alert body is enough. A dictionary alert with just a title does not
    // count.
    return !textOf(payload.value(VZTPushPayloadContentKey)).isEmpty() || !messageFromPayload(payload).isEmpty();
}

QString VZTDeepLinkRequest::messageFromPayload(const QVariantMap& payload)
{
    return alertText(payload, VZTPushPayloadBodyKey);
}

QString VZTDeepLinkRequest::titleFromPayload(const QVariantMap& payload)
{
    return alertText(payload, QStringLiteral("title"));
}

QString VZTDeepLinkRequest::imageURLFromPayload(const QVariantMap& payload)
{
    return textOf(payload.value(VZTPushPayloadImageKey));
}

VZTDeepLinkRequest::Category VZTDeepLinkRequest::categoryFromPayload(const QVariantMap& payload)
{
    return categoryFromString(textOf(apsValue(payload, VZTPushPayloadCategoryKey)));
}

VZTDeepLinkRequest::Action VZTDeepLinkRequest::actionFromStringAction(const QString& action)
{
    if (action == VZTNotificationActionShare)
        return Action::Share;
    return action == VZTNotificationActionFollow ? Action::Follow : Action::None;
}

VZTDeepLinkRequest::Category VZTDeepLinkRequest::categoryFromString(const QString& category)
{
    const auto name = std::find(kCategoryNames.begin(), kCategoryNames.end(), category);
    // The table starts at the category with value 1, hence the shift: the name at index 0 gives
    // `Category(1)`, the last of the eight gives `Category(8)`.
    return name == kCategoryNames.end() ? Category::None : Category(name - kCategoryNames.begin() + 1);
}

Type VZTDeepLinkRequest::requestTypeFromContentTypeIdentifier(const QString& identifier)
{
    // The index is the enum value, so the table must keep the order of the types: "message" at
    // index 6 gives `Type(6)`.
    const auto name = std::find(kTypeIdentifiers.begin(), kTypeIdentifiers.end(), identifier);
    return name == kTypeIdentifiers.end() ? Type::Unknown : Type(name - kTypeIdentifiers.begin());
}

QString VZTDeepLinkRequest::contentTypeIdentifierFromRequestType(Type type)
{
    // The cast turns a negative value into a huge one, so a single comparison rejects values on
    // both sides of the table.
    return size_t(type) < kTypeIdentifiers.size() ? kTypeIdentifiers[size_t(type)] : QLatin1String("unknown");
}

QString VZTDeepLinkRequest::description() const
{
    return QStringLiteral("<VZTDeepLinkRequest %1 contentType=%2 %3>")
        .arg(QString::asprintf("%p", this), contentTypeIdentifierFromRequestType(m_requestType),
            m_guid.isEmpty() ? "url=" + m_url : "guid=" + m_guid);
}

} // namespace vzt
