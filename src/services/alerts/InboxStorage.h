#pragma once

#include "content/model/VZTItemModel.h"

#include <QHash>

#include <mutex>

namespace vzt {

/// The inbox file and the followed slugs' file, with their contents in memory. Safe on any thread.
class InboxStorage {
public:
    /// The storage in use in this home, or else a newly loaded one. Stores share it, so that none overwrites another's
    /// changes.
    static std::shared_ptr<InboxStorage> open();

    /// The files of the home in use.
    static QString inboxPath();
    static QString slugsPath();

    /// Keeps to the files that it is given, in whichever home the process is later.
    InboxStorage(QString inboxPath, QString slugsPath);

    /// A file that cannot be read is set aside under its name plus ".bad", and counts as empty.
    void load();
    bool saveInbox();
    bool saveSlugs();

    QVariantMap entries() const;
    /// Null when the entry is missing or cannot be decoded.
    std::shared_ptr<VZTItemModel> item(const QString& key) const;
    bool contains(const QString& key) const;
    void store(const QString& key, const VZTItemModel& item);
    void remove(const QString& key);
    /// The entry as it is stored, to put back with `restore`; invalid when there is none.
    QVariant storedForm(const QString& key) const;
    void restore(const QString& key, const QVariant& storedForm);
    /// The entry's item when its state has changed, else null.
    std::shared_ptr<VZTItemModel> setRead(const QString& key, bool read);
    int unreadCount() const;

    QVariantMap slugs() const;
    void setSlug(const QString& slug, bool isPresent);

private:
    enum class State { Absent, Unread, Read };

    // These three need the mutex held.
    std::shared_ptr<VZTItemModel> decode(const QString& key) const;
    void encode(const QString& key, const VZTItemModel& item);
    State stateOf(const QString& key) const;

    const QString m_inboxPath;
    const QString m_slugsPath;
    mutable std::mutex m_mutex;
    /// Whatever else the inbox file's root holds, to be written back unchanged.
    QVariantMap m_otherRootValues;
    QVariantMap m_entries;
    /// Remembered from decoding, so that stars and counts cost no parsing.
    mutable QHash<QString, State> m_states;
    QVariantMap m_slugs;
};

} // namespace vzt
