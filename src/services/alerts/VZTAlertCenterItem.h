#pragma once

#include "content/model/VZTDeepLinkRequest.h"
#include "content/model/VZTItemModel.h"

namespace vzt {

/// One entry of the inbox, as its screens see it.
class VZTAlertCenterItem : public Object {
public:
    /// A push message changes its type as its topic is followed and unfollowed.
    enum class Type { SavedStory = 0, FollowedMessage = 1, Message = 2 };

    static constexpr qint64 kWelcomeGuid = -32768;

    explicit VZTAlertCenterItem(std::shared_ptr<VZTItemModel> model);

    KP_PROPERTY(std::shared_ptr<VZTItemModel>, model, setModel);

    /// Made on first use. Null for an entry without a link.
    std::shared_ptr<VZTDeepLinkRequest> deepLinkRequest();
    void setDeepLinkRequest(std::shared_ptr<VZTDeepLinkRequest> request) { m_deepLinkRequest = std::move(request); }

    Type itemType() const;
    QString headline() const;
    /// In decimal; null when there is none.
    QString guid() const;
    QString slug() const;
    std::optional<QDateTime> timestamp() const;
    bool hasAttachment() const { return !guid().isEmpty(); }
    bool unread() const { return !m_model || !m_model->read(); }
    bool isWelcomeMessage() const { return m_model && m_model->guid() == kWelcomeGuid; }

    /// Writes through to the store.
    void markAsRead();

    QString description() const;

private:
    std::shared_ptr<VZTDeepLinkRequest> m_deepLinkRequest;
};

using VZTAlertCenterItems = std::vector<std::shared_ptr<VZTAlertCenterItem>>;
/// One row of the inbox: one or more entries, the first of which stands for it.
using VZTAlertCenterGroup = VZTAlertCenterItems;
using VZTAlertCenterGroups = std::vector<VZTAlertCenterGroup>;

} // namespace vzt
