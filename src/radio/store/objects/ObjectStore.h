#pragma once

#include "platform/foundation/Sql.h"
#include "radio/store/objects/StoredObject.h"

#include <atomic>
#include <mutex>

namespace vzt::radio {

/// What the store knows of one class of objects.
struct Entity {
    template <class T>
    static Entity of()
    {
        return {[] { return std::shared_ptr<StoredObject>(make<T>()); }, make<T>()};
    }

    QLatin1String name() const { return prototype->entityName(); }

    std::shared_ptr<StoredObject> (*create)();
    /// An empty object, for its attributes and relationships.
    std::shared_ptr<const StoredObject> prototype;
};

using ObjectModel = std::vector<Entity>;

/// One object as plain values, which may cross threads.
struct Record {
    enum class Change { Inserted, Updated, Deleted };

    QLatin1String entity;
    ObjectId id = 0;
    Change change = Change::Inserted;
    /// By the position of the attribute or relationship in its class. An update holds only those that changed.
    std::vector<std::pair<int, QVariant>> values;
    std::vector<std::pair<int, std::vector<ObjectId>>> links;
};

/// What one save did.
struct ChangeSet {
    std::vector<Record> records;
    /// The store's, when the saving context was made.
    int generation = 0;
};

/// The database: a table for each entity and for each pair of relationships. Safe on any thread.
class ObjectStore {
public:
    /// The main thread reads through a connection of its own, so that no write holds it up.
    enum class Reader { Main, Writer };

    explicit ObjectStore(const ObjectModel& model);

    /// An empty path keeps it in memory. A file that is damaged or was made for another model does not open.
    std::optional<Error> open(const QString& path);
    /// Closes the database and deletes its file. Contexts made before can no longer save.
    void erase();
    int generation() const { return m_generation; }

    const ObjectModel& model() const { return m_model; }
    /// Null for an unknown name.
    const Entity* entity(QAnyStringView name) const;
    ObjectId newObjectId() { return ++m_lastObjectId; }

    /// Every object of these entities, as they were at one moment.
    std::optional<Error> read(const std::vector<const Entity*>& entities, Reader reader, std::vector<Record>& records);
    /// All of the changes or none.
    std::optional<Error> write(const ChangeSet& changes);

private:
    struct Connection {
        std::mutex mutex;
        sql::Database database;
    };

    std::optional<Error> prepareTables();

    const ObjectModel& m_model;
    QString m_path;
    Connection m_writer;
    Connection m_mainReader;
    std::atomic<bool> m_hasMainReader = false;
    std::atomic<ObjectId> m_lastObjectId = 0;
    std::atomic<int> m_generation = 0;
};

} // namespace vzt::radio
