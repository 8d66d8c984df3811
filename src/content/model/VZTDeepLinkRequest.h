#pragma once

#include "mapping/KPModel.h"
#include "platform/foundation/Url.h"

#include <QVariantMap>

namespace vzt {

/// Its user info holds a `std::shared_ptr<VZTDeepLinkRequest>` and, when it has been fetched already, the item or
/// channel as a `modelValue`.
inline const QString kVZTDeepLinkRequestNeedsPresentingNotification
    = QStringLiteral("kVZTDeepLinkRequestNeedsPresentingNotification");
inline constexpr QLatin1String VZTPresentDeepLinkRequestKey("VZTPresentDeepLinkRequestKey");
inline constexpr QLatin1String VZTPresentDeepLinkItemKey("VZTPresentDeepLinkItemKey");

inline constexpr QLatin1String VZTNotificationActionShare("SHARE_IDENTIFIER");
inline constexpr QLatin1String VZTNotificationActionFollow("FOLLOW_IDENTIFIER");

inline constexpr QLatin1String VZTPushPayloadApsKey("aps");
inline constexpr QLatin1String VZTPushPayloadAlertKey("alert");
inline constexpr QLatin1String VZTPushPayloadBodyKey("body");
inline constexpr QLatin1String VZTPushPayloadCategoryKey("category");
inline constexpr QLatin1String VZTPushPayloadContentKey("link");
inline constexpr QLatin1String VZTPushPayloadImageKey("Image");
inline constexpr QLatin1String VZTPushPayloadDelimiter(",");

inline constexpr QLatin1String VZTPushPayloadCategoryEveryone("EVERYONE");
inline constexpr QLatin1String VZTPushPayloadCategoryEveryoneSlug("EVERYONE_SLUG");
inline constexpr QLatin1String VZTPushPayloadCategoryEveryoneSlugLink("EVERYONE_SLUG_LINK");
inline constexpr QLatin1String VZTPushPayloadCategoryEveryoneLink("EVERYONE_LINK");
inline constexpr QLatin1String VZTPushPayloadCategoryTagged("TAGGED");
inline constexpr QLatin1String VZTPushPayloadCategoryTaggedLink("TAGGED_LINK");
inline constexpr QLatin1String VZTPushPayloadCategoryLiveVideo("LIVE_VIDEO");
inline constexpr QLatin1String VZTPushPayloadCategoryLiveVideoSlug("LIVE_VIDEO_SLUG");

/// A request to show something, whether it comes from a push, a link, the menu or the inbox.
///
/// Pushes and links say what to show in a content string: "story,123", "category,top stories", a bare item number or a
/// bare web address. An absent text is the null `QString`.
class VZTDeepLinkRequest : public Object {
public:
    enum class Type { Story = 0, Video = 1, LiveVideo = 2, Section = 3, Show = 4, URL = 5, Message = 6, Unknown = 7 };
    /// The button of a push that was tapped.
    enum class Action { None = 0, Share = 1, Follow = 2 };
    enum class Category {
        None = 0,
        Everyone = 1,
        EveryoneSlug = 2,
        EveryoneSlugLink = 3,
        EveryoneLink = 4,
        Tagged = 5,
        TaggedLink = 6,
        LiveVideo = 7,
        LiveVideoSlug = 8,
    };

    explicit VZTDeepLinkRequest(Type type = Type::Story, QString message = {}, QString guidOrTitle = {});
    static std::shared_ptr<VZTDeepLinkRequest> requestWithURL(Type type, const QString& message, const QString& url);
    /// A payload without a link asks for the top stories.
    static std::shared_ptr<VZTDeepLinkRequest> requestFromPayload(
        const QVariantMap& payload, const QString& notificationAction = {});
    /// Null for anything but "vztnewsiphone://link/" and a content string.
    static std::shared_ptr<VZTDeepLinkRequest> requestFromDeepLinkURL(const Url& url);
    static void configureRequest(VZTDeepLinkRequest& request, const QString& contentString, const QString& message,
        Category category = Category::None);

    /// Whether it has a link or an alert text.
    static bool doesPushPayloadNeedProcessing(const QVariantMap& payload);
    static QString messageFromPayload(const QVariantMap& payload);
    static QString titleFromPayload(const QVariantMap& payload);
    static QString imageURLFromPayload(const QVariantMap& payload);
    static Category categoryFromPayload(const QVariantMap& payload);

    static Action actionFromStringAction(const QString& action);
    static Category categoryFromString(const QString& category);
    static Type requestTypeFromContentTypeIdentifier(const QString& identifier);
    static QString contentTypeIdentifierFromRequestType(Type type);

    KP_PROPERTY(Type, requestType, setRequestType);
    /// The push's alert text, which is also what a message request shares.
    KP_PROPERTY(QString, message, setMessage);
    /// The item's identifier, or the title of the section or show.
    KP_PROPERTY(QString, guid, setGuid);
    KP_PROPERTY(QString, url, setUrl);
    KP_PROPERTY(Action, requestAction, setRequestAction);
    KP_PROPERTY(Category, requestCategory, setRequestCategory);
    KP_PROPERTY(bool, isFromHandoff, setIsFromHandoff);

    QString title() const { return m_guid; }
    void setTitle(QString title) { m_guid = std::move(title); }

    QString description() const;
};

} // namespace vzt
