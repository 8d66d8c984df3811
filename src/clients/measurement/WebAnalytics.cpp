/*
 * Turns page views and actions into outbox events that carry the visitor's identifier, which is
 * created on first use and then read from the defaults. One client serves the process, and a mutex
 * guards its choice of defaults store. The group has to be set before the first event, since an
 * earlier one uses the standard defaults and may create a different visitor there.
 */
#include "clients/measurement/WebAnalytics.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/UserDefaults.h"

#include <QUuid>

#include <mutex>

namespace vzt::web_analytics {
namespace {

const QString kVisitorKey = "WebAnalyticsVisitor";

class Client {
public:
    void setStore(UserDefaults& store)
    {
        const std::scoped_lock lock(m_mutex);
        m_store = &store;
    }

    void track(const QString& type, const QString& name, const QVariantMap& contextData)
    {
        // Without a configured address nothing is posted and no visitor identifier is created.
        if (!ServiceEndpoint::configured("analytics").url)
            return;
        QJsonObject fields{{"visitor", visitor()}, {"data", QJsonObject::fromVariantMap(contextData)}};
        if (!name.isNull())
            fields["name"] = name;
        m_outbox->post(type, fields);
    }

private:
    QString visitor()
    {
        // Checking and creating under one lock keeps two threads from each making an identifier.
        const std::scoped_lock lock(m_mutex);
        if (!m_store->contains(kVisitorKey))
            m_store->setValue(kVisitorKey, QUuid::createUuid().toString(QUuid::WithoutBraces));
        return m_store->value(kVisitorKey).toString();
    }

    std::mutex m_mutex;
    UserDefaults* m_store = &UserDefaults::standard();
    std::shared_ptr<EventOutbox> m_outbox = make<EventOutbox>("analytics");
};

Client& client()
{
    static auto& instance = *new Client;
    return instance;
}

} // namespace

void setAppGroup(const QString& name)
{
    client().setStore(UserDefaults::group(name));
}

void trackState(const QString& name, const QVariantMap& contextData)
{
    client().track("state", name, contextData);
}

void trackAction(const QString& name, const QVariantMap& contextData)
{
    client().track("action", name, contextData);
}

} // namespace vzt::web_analytics
