#pragma once

#include "platform/foundation/Error.h"

#include <QHash>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace vzt::sql {

inline const QString kErrorDomain = QStringLiteral("SQL");

/// One connection to a database, for one thread at a time. Values are always bound, never written into a statement.
///
/// A value is invalid for NULL, or a whole number, a real, a `QString` or a `QByteArray`.
class Database {
public:
    using Row = QVariantList;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { close(); }

    /// Makes the file when it is missing; an empty path gives a database in memory. Connections that read a file never
    /// wait for one that writes it. The file and its journals are for their owner alone.
    bool open(const QString& path);
    void close();
    /// Deletes a database that nobody has open, with its journals.
    static void removeFiles(const QString& path);

    /// Runs one statement, with a parameter for each "?", and hands over each row of its result.
    bool execute(const QString& statement, const QVariantList& parameters = {},
        const std::function<void(const Row&)>& handleRow = {});
    /// The first column of the result's last row. Invalid when there is none, or the statement fails.
    QVariant value(const QString& statement, const QVariantList& parameters = {});
    /// Keeps everything that `work` did, or nothing when it answers false or the commit fails.
    bool transaction(const std::function<bool()>& work);

    /// Why the latest failure happened.
    const Error& error() const { return m_error; }

private:
    sqlite3_stmt* prepared(const QString& statement);
    bool fail();

    sqlite3* m_connection = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    Error m_error;
};

} // namespace vzt::sql
