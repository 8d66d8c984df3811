#pragma once

#include "platform/foundation/Object.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vzt {

struct VZTDataProviderResponse;

/// Fetches the stories that the previous version saved into the inbox, one at a time and on the main thread. After each
/// the old file holds just those that are still to do or have failed. It keeps itself alive until it has finished.
class SavedArticlesMigration : public Object {
public:
    SavedArticlesMigration(std::function<void()> success, std::function<void()> failure);

    void start();

private:
    void migrateNext();
    void didFetchFirst(const VZTDataProviderResponse& response);
    void persistOnlySavedArticlesWithGuids(const QStringList& guids) const;
    void finish() const;

    const std::function<void()> m_success;
    const std::function<void()> m_failure;
    QVariantMap m_entriesByGuid;
    QStringList m_guids;
    QStringList m_failedGuids;
};

} // namespace vzt
