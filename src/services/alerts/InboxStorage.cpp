/*
 * Keeps the inbox entries and the slugs in memory under m_mutex, and reads and writes their two
 * property lists on one serial queue. Changes stay in memory until saveInbox or saveSlugs is
 * called. Code that needs both enters the queue first and takes the mutex there; waiting for the
 * queue with the mutex held could deadlock. m_states remembers what decoding an entry revealed, so
 * it has to change whenever the entry does.
 */
#include "services/alerts/InboxStorage.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Queue.h"

#include <QFile>

#include <cstdio>
#include <map>

namespace vzt {

namespace {

constexpr QLatin1String kEntriesKey("VZTMessageCenterItemsKey");

/// Each write takes its snapshot on this queue, so an older state never replaces a newer one.
SerialQueue& fileQueue()
{
    static auto* const queue = new SerialQueue(QStringLiteral("com.vztdigital.vztnews.alert.center.data.manager"));
    return *queue;
}

bool isDictionary(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

// A dictionary without the entries key is sound and means an empty inbox. One whose entries are of
// another type is not.
bool isInbox(const QVariant& root)
{
    return isDictionary(root) && isDictionary(root.toMap().value(kEntriesKey, QVariantMap()));
}

QVariantMap readOrSetAside(const QString& path, bool (*isSound)(const QVariant&))
{
    if (!QFile::exists(path))
        return {};
    if (const auto root = plist::readFile(path); root && isSound(*root))
        return root->toMap();
    // Moves the damaged file out of the way, for example to "slugs.plist.bad", so that the next
    // save does not write over it.
    std::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + ".bad").constData());
    return {};
}

} // namespace

std::shared_ptr<InboxStorage> InboxStorage::open()
{
    // By the inbox's file, on the file queue.
    static auto& inUse = *new std::map<QString, std::weak_ptr<InboxStorage>>;
    const QString path = inboxPath();
    const QString slugs = slugsPath();
    std::shared_ptr<InboxStorage> storage;
    // Lookup, creation and loading are one step on the queue, so two threads opening the same path
    // share one object. load() waits on this queue again, so runAndWait has to accept a nested
    // call.
    fileQueue().runAndWait([&] {
        std::weak_ptr<InboxStorage>& shared = inUse[path];
        if ((storage = shared.lock()))
            return;
        shared = storage = std::make_shared<InboxStorage>(path, slugs);
        storage->load();
    });
    return storage;
}

InboxStorage::InboxStorage(QString inboxPath, QString slugsPath)
    : m_inboxPath(std::move(inboxPath))
    , m_slugsPath(std::move(slugsPath))
{
}

QString InboxStorage::inboxPath()
{
    return files::documentsDirectory() + "/message_center.plist";
}

QString InboxStorage::slugsPath()
{
    return files::documentsDirectory() + "/slugs.plist";
}

void InboxStorage::load()
{
    fileQueue().runAndWait([this] {
        const std::scoped_lock lock(m_mutex);
        m_otherRootValues = readOrSetAside(m_inboxPath, isInbox);
        // Taking the entries out leaves the other root values behind, and saveInbox writes those
        // back unchanged.
        m_entries = m_otherRootValues.take(kEntriesKey).toMap();
        m_states.clear();
        m_slugs = readOrSetAside(m_slugsPath, isDictionary);
    });
}

bool InboxStorage::saveInbox()
{
    bool isWritten = false;
    fileQueue().runAndWait([&] {
        std::unique_lock lock(m_mutex);
        QVariantMap root = m_otherRootValues;
        root.insert(kEntriesKey, m_entries);
        // The copy is complete, so the lock is released before the slow write and readers need not
        // wait for the disk.
        lock.unlock();
        isWritten = plist::writeFile(m_inboxPath, root);
    });
    return isWritten;
}

bool InboxStorage::saveSlugs()
{
    bool isWritten = false;
    fileQueue().runAndWait([&] { isWritten = plist::writeFile(m_slugsPath, slugs()); });
    return isWritten;
}

// Like encode and stateOf, takes no lock itself: the caller holds m_mutex. An entry that cannot be
// decoded is remembered as absent but stays in m_entries.
std::shared_ptr<VZTItemModel> InboxStorage::decode(const QString& key) const
{
    const auto entry = m_entries.constFind(key);
    if (entry == m_entries.constEnd())
        return nullptr;
    auto item = VZTItemModel::deserializeFromJSONData(entry->toByteArray());
    m_states.insert(key, !item ? State::Absent : item->read() ? State::Read : State::Unread);
    return item;
}

void InboxStorage::encode(const QString& key, const VZTItemModel& item)
{
    const QByteArray data = item.serializeToJSONData();
    // An item that yields no data leaves the earlier entry and its state in place.
    if (data.isEmpty())
        return;
    m_entries.insert(key, data);
    m_states.insert(key, item.read() ? State::Read : State::Unread);
}

InboxStorage::State InboxStorage::stateOf(const QString& key) const
{
    // Decodes an entry only the first time it is asked about. A key without an entry gets no
    // state, and so falls to the default below.
    if (!m_states.contains(key))
        decode(key);
    return m_states.value(key, State::Absent);
}

QVariantMap InboxStorage::entries() const
{
    const std::scoped_lock lock(m_mutex);
    return m_entries;
}

std::shared_ptr<VZTItemModel> InboxStorage::item(const QString& key) const
{
    const std::scoped_lock lock(m_mutex);
    return decode(key);
}

bool InboxStorage::contains(const QString& key) const
{
    const std::scoped_lock lock(m_mutex);
    return stateOf(key) != State::Absent;
}

void InboxStorage::store(const QString& key, const VZTItemModel& item)
{
    const std::scoped_lock lock(m_mutex);
    encode(key, item);
}

void InboxStorage::remove(const QString& key)
{
    const std::scoped_lock lock(m_mutex);
    m_entries.remove(key);
    m_states.remove(key);
}

// With restore, lets a caller undo a change: the value is invalid if there was no entry, and
// restoring that removes the key.
QVariant InboxStorage::storedForm(const QString& key) const
{
    const std::scoped_lock lock(m_mutex);
    return m_entries.value(key);
}

void InboxStorage::restore(const QString& key, const QVariant& storedForm)
{
    const std::scoped_lock lock(m_mutex);
    // The remembered state may belong to the replaced entry, so it is worked out anew when next
    // needed.
    m_states.remove(key);
    if (storedForm.isValid())
        m_entries.insert(key, storedForm);
    else
        m_entries.remove(key);
}

std::shared_ptr<VZTItemModel> InboxStorage::setRead(const QString& key, bool read)
{
    // One step under the lock, or a worker could bring back an entry that the reader has just deleted.
    const std::scoped_lock lock(m_mutex);
    auto item = decode(key);
    // Null also means that nothing changed, so a caller gets an item only if its read state was
    // really switched.
    if (!item || item->read() == read)
        return nullptr;
    item->setRead(read);
    encode(key, *item);
    return item;
}

int InboxStorage::unreadCount() const
{
    const std::scoped_lock lock(m_mutex);
    return int(std::count_if(m_entries.keyBegin(), m_entries.keyEnd(),
        [this](const QString& key) { return stateOf(key) == State::Unread; }));
}

QVariantMap InboxStorage::slugs() const
{
    const std::scoped_lock lock(m_mutex);
    return m_slugs;
}

void InboxStorage::setSlug(const QString& slug, bool isPresent)
{
    const std::scoped_lock lock(m_mutex);
    // A slug is present by having a key. Clearing one removes it and does not store false.
    if (isPresent)
        m_slugs.insert(slug, true);
    else
        m_slugs.remove(slug);
}

} // namespace vzt
