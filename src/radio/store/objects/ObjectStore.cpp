/*
 * Keeps the objects of a model in an SQLite database, with one table for each entity and one for
 * each stored relationship, and exchanges them as plain records. The prototypes in the model
 * decide the layout: table definitions, column order and the positions used in records all follow
 * the order of their attributes and relationships. Opening checks the tables and finds the highest
 * id; after that, reads and writes each run in one transaction under the mutex of the connection
 * they use. A generation number ties each change set to the store it was made from, so a reset
 * makes older ones fail.
 */
#include "radio/store/objects/ObjectStore.h"

// The only names that are written into statements are the model's own.
namespace vzt::radio {
namespace {

using Type = AttributeBase::Type;

QString linkTable(const StoredObject& prototype, const RelationshipBase& relationship)
{
    return prototype.entityName() + '_' + relationship.name();
}

// Attribute names may be SQL keywords such as `order`, so they are quoted. Entity and link table
// names go in bare and must be plain identifiers.
QString quoted(const AttributeBase& attribute)
{
    return '"' + attribute.name() + '"';
}

// These texts are executed to create a store and also compared with those found in an existing
// one, so a change to their wording, or to the names, types or order of members, makes earlier
// files fail to open. An entity `Station` with a text `name` and a number `rank` gives `CREATE
// TABLE Station (id INTEGER PRIMARY KEY, "name" TEXT, "rank" INTEGER)`.
QStringList tableDefinitions(const ObjectModel& model)
{
    QStringList definitions;
    for (const Entity& entity : model) {
        QString columns = "id INTEGER PRIMARY KEY";
        for (const AttributeBase* attribute : entity.prototype->attributes())
            columns += ", " + quoted(*attribute) + (attribute->type() == Type::Text ? " TEXT" : " INTEGER");
        definitions << "CREATE TABLE " + entity.name() + " (" + columns + ')';

        for (const RelationshipBase* relationship : entity.prototype->relationships()) {
            if (relationship->isStored())
                definitions << "CREATE TABLE " + linkTable(*entity.prototype, *relationship)
                        + " (owner INTEGER, position INTEGER, target INTEGER, PRIMARY KEY (owner, position))";
        }
    }
    return definitions;
}

/// Dates are kept as milliseconds since 1970.
QVariant toColumn(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().toMSecsSinceEpoch()) : value;
}

// A date column holds a plain integer, so only the attribute's type tells it from a number: 1000
// becomes one second past midnight UTC on 1 January 1970 for a date and stays 1000 for a number.
QVariant fromColumn(const QVariant& value, Type type)
{
    return type == Type::Date && value.isValid() ? QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC) : value;
}

// Appends to `records`, which may already hold other entities. After a failure, what was appended
// so far is still there.
bool readEntity(sql::Database& database, const StoredObject& prototype, std::vector<Record>& records)
{
    QHash<ObjectId, size_t> places;
    const auto& attributes = prototype.attributes();
    bool succeeded
        = database.execute("SELECT * FROM " + prototype.entityName(), {}, [&](const sql::Database::Row& row) {
              Record record{.entity = prototype.entityName(), .id = row[0].toLongLong()};
              for (int index = 0; index < std::ssize(attributes); ++index) {
                  // Column 0 is the id, so attribute 0 is in column 1. An unset attribute gets no
                  // entry.
                  if (const QVariant value = row.value(index + 1); value.isValid())
                      record.values.emplace_back(index, fromColumn(value, attributes[index]->type()));
              }
              // Before the push, the size is the index that this record is about to get.
              places.insert(record.id, records.size());
              records.push_back(std::move(record));
          });

    for (int index = 0; succeeded && index < std::ssize(prototype.relationships()); ++index) {
        const RelationshipBase& relationship = *prototype.relationships()[index];
        if (!relationship.isStored())
            continue;
        const QString query
            = "SELECT owner, target FROM " + linkTable(prototype, relationship) + " ORDER BY owner, position";
        succeeded = database.execute(query, {}, [&](const sql::Database::Row& row) {
            const auto place = places.constFind(row[0].toLongLong());
            // Link rows without an owner among the rows just read are passed over.
            if (place == places.cend())
                return;
            auto& links = records[*place].links;
            // Relationships are read one after another, so a list for this one can only be the
            // last. If owner 7 has the targets 3 and 5, the first row opens the list and the
            // second extends it to {3, 5}.
            if (links.empty() || links.back().first != index)
                links.emplace_back(index, std::vector<ObjectId>());
            links.back().second.push_back(row[1].toLongLong());
        });
    }
    return succeeded;
}

bool writeRow(sql::Database& database, const StoredObject& prototype, const Record& record)
{
    if (record.change == Record::Change::Deleted)
        return database.execute("DELETE FROM " + record.entity + " WHERE id = ?", {record.id});

    if (record.change == Record::Change::Inserted) {
        // The statement names no columns, so `row` needs one value for each, in table order. Two
        // attributes give `VALUES (?, ?, ?)`.
        const auto count = std::ssize(prototype.attributes());
        QVariantList row(count + 1);
        row[0] = record.id;
        for (const auto& [index, value] : record.values)
            row[index + 1] = toColumn(value);
        return database.execute(
            "INSERT INTO " + record.entity + " VALUES (?" + QString(", ?").repeated(count) + ')', row);
    }

    // One statement for each changed attribute. A record that changes only links has no values
    // here and succeeds at once.
    return std::ranges::all_of(record.values, [&](const auto& entry) {
        const QString column = quoted(*prototype.attributes()[entry.first]);
        return database.execute(
            "UPDATE " + record.entity + " SET " + column + " = ? WHERE id = ?", {toColumn(entry.second), record.id});
    });
}

bool writeLinks(sql::Database& database, const QString& table, ObjectId owner, const std::vector<ObjectId>& targets)
{
    const QString insertion = "INSERT INTO " + table + " VALUES (?, ?, ?)";
    // The old rows must go first: owner and position form the primary key, and the new positions
    // start again at 0. With no targets, this is all that happens.
    bool succeeded = database.execute("DELETE FROM " + table + " WHERE owner = ?", {owner});
    for (int position = 0; succeeded && position < std::ssize(targets); ++position)
        succeeded = database.execute(insertion, {owner, position, targets[position]});
    return succeeded;
}

// Links are written for every kind of change, deletions included, once the row has succeeded. They
// may name stored relationships only, as the others have no table.
bool writeRecord(sql::Database& database, const StoredObject& prototype, const Record& record)
{
    return writeRow(database, prototype, record) && std::ranges::all_of(record.links, [&](const auto& entry) {
        const QString table = linkTable(prototype, *prototype.relationships()[entry.first]);
        return writeLinks(database, table, record.id, entry.second);
    });
}

} // namespace

// Keeps a reference, so the model must outlive the store.
ObjectStore::ObjectStore(const ObjectModel& model)
    : m_model(model)
{
}

std::optional<Error> ObjectStore::open(const QString& path)
{
    const std::scoped_lock lock(m_writer.mutex, m_mainReader.mutex);
    m_path = path;
    const auto error = m_writer.database.open(path) ? prepareTables() : m_writer.database.error();
    if (error)
        m_writer.database.close();
    // Two in-memory connections would each see a database of their own, so the second is opened
    // for a file only. If it does not open, that is no error: main-thread reads then use the
    // writer.
    m_hasMainReader = !error && !path.isEmpty() && m_mainReader.database.open(path);
    return error;
}

// Expects the writer's database to be open and its mutex held.
std::optional<Error> ObjectStore::prepareTables()
{
    sql::Database& database = m_writer.database;
    if (database.value("PRAGMA quick_check") != QVariant("ok"))
        return Error{.domain = sql::kErrorDomain, .localizedDescription = "The store is damaged."};

    QStringList existing;
    const QStringList expected = tableDefinitions(m_model);
    const bool prepared = database.transaction([&] {
        const auto note = [&](const sql::Database::Row& row) { existing << row[0].toString(); };
        if (!database.execute("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid", {}, note))
            return false;
        return !existing.isEmpty()
            || std::ranges::all_of(expected, [&](const QString& table) { return database.execute(table); });
    });
    if (!prepared)
        return database.error();
    // `existing` is still empty when the tables have just been created, and comparing it then
    // would refuse every new store.
    if (!existing.isEmpty() && existing != expected)
        return Error{.domain = sql::kErrorDomain, .localizedDescription = "The store was made for another model."};

    // All entities draw their ids from one counter. An empty table counts as 0, and if the highest
    // id is 41, the next new object gets 42.
    for (const Entity& entity : m_model) {
        const ObjectId highest = database.value("SELECT max(id) FROM " + entity.name()).toLongLong();
        m_lastObjectId = std::max(m_lastObjectId.load(), highest);
    }
    return std::nullopt;
}

void ObjectStore::erase()
{
    const std::scoped_lock lock(m_writer.mutex, m_mainReader.mutex);
    // Raised under the writer's mutex, where `write` compares it, so a save that was waiting for
    // the mutex is refused.
    ++m_generation;
    m_hasMainReader = false;
    m_mainReader.database.close();
    m_writer.database.close();
    if (!m_path.isEmpty())
        sql::Database::removeFiles(m_path);
}

const Entity* ObjectStore::entity(QAnyStringView name) const
{
    const auto found
        = std::ranges::find_if(m_model, [name](const Entity& entity) { return QAnyStringView(entity.name()) == name; });
    return found == m_model.end() ? nullptr : &*found;
}

std::optional<Error> ObjectStore::read(
    const std::vector<const Entity*>& entities, Reader reader, std::vector<Record>& records)
{
    auto& [mutex, connection] = reader == Reader::Main && m_hasMainReader ? m_mainReader : m_writer;
    sql::Database& database = connection;
    const std::scoped_lock lock(mutex);
    // One transaction spans all the entities, so links and the objects they point to come from the
    // same state.
    const bool succeeded = database.transaction([&] {
        return std::ranges::all_of(
            entities, [&](const Entity* entity) { return readEntity(database, *entity->prototype, records); });
    });
    return succeeded ? std::nullopt : std::optional(database.error());
}

std::optional<Error> ObjectStore::write(const ChangeSet& changes)
{
    const std::scoped_lock lock(m_writer.mutex);
    if (changes.generation != m_generation)
        return Error{.domain = sql::kErrorDomain, .localizedDescription = "The store has been reset."};

    sql::Database& database = m_writer.database;
    const bool succeeded = database.transaction([&] {
        // Each record's entity must be in the model, as `entity` gives null for other names.
        return std::ranges::all_of(changes.records,
            [&](const Record& record) { return writeRecord(database, *entity(record.entity)->prototype, record); });
    });
    return succeeded ? std::nullopt : std::optional(database.error());
}

} // namespace vzt::radio
