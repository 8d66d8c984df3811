/*
 * Moves the entries of the old file into the inbox by fetching each story again by its guid. The
 * guids form a queue: migrateNext requests the first, and didFetchFirst takes it off, stores the
 * answer, rewrites the old file and calls migrateNext again. An empty queue leads to finish, which
 * picks one of the two blocks.
 */
#include "services/alerts/SavedArticlesMigration.h"

#include "content/access/VZTDataProvider.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {

namespace {

QString legacyPath()
{
    return VZTAlertCenterDataManager::oldSavedArticlesFilePath();
}

bool storeInInbox(const std::shared_ptr<VZTItemModel>& item)
{
    VZTAlertCenterDataManager& inbox = VZTAlertCenterDataManager::sharedManager();
    inbox.addItem(item);
    // addItem ignores a null item and one without a guid, and itemIsStarred is false for both, so
    // each counts as a failure.
    return inbox.itemIsStarred(item) && inbox.save();
}

} // namespace

SavedArticlesMigration::SavedArticlesMigration(std::function<void()> success, std::function<void()> failure)
    : m_success(std::move(success))
    , m_failure(std::move(failure))
{
}

void SavedArticlesMigration::start()
{
    // A file that shows no entries may only be unreadable, so it stays.
    const QVariantMap entries = plist::readFile(legacyPath()).value_or(QVariant()).toMap();
    if (entries.isEmpty())
        return finish();

    // Keyed by guid, so entries that repeat a guid are fetched once.
    for (const QVariant& entry : entries) {
        if (const QString guid = entry.toMap().value("guid").toString(); !guid.isEmpty())
            m_entriesByGuid.insert(guid, entry);
    }
    m_guids = m_entriesByGuid.keys();
    migrateNext();
}

void SavedArticlesMigration::migrateNext()
{
    if (m_guids.isEmpty()) {
        if (m_failedGuids.isEmpty())
            files::remove(legacyPath());
        return finish();
    }
    VZTDataProvider::defaultProvider().remoteItemWithID(
        m_guids.first(), [self = shared(this)](const VZTDataProviderResponse& answer) { self->didFetchFirst(answer); });
}

void SavedArticlesMigration::didFetchFirst(const VZTDataProviderResponse& response)
{
    const QString guid = m_guids.takeFirst();
    if (response.hasError() || !storeInInbox(response.dataObjectAs<VZTItemModel>()))
        m_failedGuids.append(guid);
    // When 7 has failed and 8 has been stored out of 7, 8 and 9, the file is left with 7 and 9, so
    // stopping here loses neither.
    persistOnlySavedArticlesWithGuids(m_guids + m_failedGuids);
    migrateNext();
}

void SavedArticlesMigration::persistOnlySavedArticlesWithGuids(const QStringList& guids) const
{
    QVariantMap remaining;
    for (const QString& guid : guids)
        remaining.insert(guid, m_entriesByGuid.value(guid));
    plist::writeFile(legacyPath(), remaining);
}

void SavedArticlesMigration::finish() const
{
    // A single failed guid is enough for the failure block; an empty block is skipped.
    if (const auto& block = m_failedGuids.isEmpty() ? m_success : m_failure)
        block();
}

} // namespace vzt
