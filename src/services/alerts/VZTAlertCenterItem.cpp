/*
 * Wraps one item for the inbox's screens and copes with having no model. Title, slug and date come
 * from the model, while itemType asks the shared store whether the topic is followed, and
 * markAsRead changes both model and store.
 */
#include "services/alerts/VZTAlertCenterItem.h"

#include "content/settings/VZTAppSettings.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {

VZTAlertCenterItem::VZTAlertCenterItem(std::shared_ptr<VZTItemModel> model)
    : m_model(std::move(model))
{
}

std::shared_ptr<VZTDeepLinkRequest> VZTAlertCenterItem::deepLinkRequest()
{
    // A null result is not remembered, so the next call tries again.
    if (!m_deepLinkRequest && m_model && !m_model->link().isEmpty())
        m_deepLinkRequest = VZTDeepLinkRequest::requestFromPayload(m_model->serializeItemModelToPushPayload());
    return m_deepLinkRequest;
}

VZTAlertCenterItem::Type VZTAlertCenterItem::itemType() const
{
    if (!m_model || !m_model->isRichMessage())
        return Type::SavedStory;
    return VZTAlertCenterDataManager::sharedManager().itemIsFollowed(m_model) ? Type::FollowedMessage : Type::Message;
}

QString VZTAlertCenterItem::headline() const
{
    return m_model ? m_model->title() : QString();
}

QString VZTAlertCenterItem::guid() const
{
    return m_model ? VZTGuid(m_model->guid()).text : QString();
}

QString VZTAlertCenterItem::slug() const
{
    return m_model ? m_model->slug() : QString();
}

std::optional<QDateTime> VZTAlertCenterItem::timestamp() const
{
    return m_model ? m_model->publicationDate() : std::nullopt;
}

void VZTAlertCenterItem::markAsRead()
{
    if (!m_model)
        return;
    if (m_model->isRichMessage()) {
        // A message that is read already stops here, so its key is not added again. A saved story
        // goes on, and the store ignores a state that is unchanged.
        if (m_model->read())
            return;
        VZTAppSettings::addReadStoryKey(guid());
    }
    // The store decodes a copy of its own, so this model's flag has to be set as well.
    m_model->setRead(true);
    VZTAlertCenterDataManager::sharedManager().setReadStateForItemWithGUID(m_model->guid(), true);
}

QString VZTAlertCenterItem::description() const
{
    return m_model ? "VZTAlertCenterItem - " + m_model->debugDescription() : QStringLiteral("");
}

} // namespace vzt
