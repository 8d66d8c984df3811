/*
 * Runs SQL text on one SQLite connection and converts values between Qt variants and SQLite's
 * kinds. `execute` takes the compiled statement from a cache keyed by its text, binds the
 * parameters, steps through the rows and resets the statement for the next call; `value` and
 * `transaction` build on it. When it fails, `fail` copies the connection's error into `m_error`,
 * because later calls overwrite SQLite's own record. The cached statements belong to the
 * connection and are finalized before it closes.
 */
#include "platform/foundation/Sql.h"

#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vzt::sql {
namespace {

/// How long a writer waits for another connection's transaction.
constexpr int kBusyTimeoutMilliseconds = 5000;

int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return sqlite3_bind_null(statement, index);
    case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        // `text` is gone before the statement is stepped, so SQLite must take its own copy, which
        // SQLITE_TRANSIENT asks for.
        return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    // Booleans come here too: true is stored as 1 and read back by `column` as the number 1.
    default: return sqlite3_bind_int64(statement, index, value.toLongLong());
    }
}

QVariant column(sqlite3_stmt* statement, int index)
{
    const int type = sqlite3_column_type(statement, index);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_INTEGER)
        return qint64(sqlite3_column_int64(statement, index));
    if (type == SQLITE_FLOAT)
        return sqlite3_column_double(statement, index);

    // The pointer holds only until the next step or reset, so both results below copy the bytes.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
    const QByteArrayView bytes(data, sqlite3_column_bytes(statement, index));
    return type == SQLITE_TEXT ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes.toByteArray());
}

constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;
const char* const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

/// What a database holds is its owner's alone. SQLite would make a new file readable by everyone, and gives its
/// journals the access of their database, so the database is made here first; files that an earlier version left
/// readable are closed too.
void keepToOwner(const QByteArray& name)
{
    // Without O_TRUNC an existing database keeps its contents, and SQLite takes an empty file for
    // a new database.
    const int file = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, kOwnerReadWrite);
    if (file < 0)
        return;
    // The mode given to `open` counts only for a file that it creates; this covers one that was
    // there already.
    fchmod(file, kOwnerReadWrite);
    ::close(file);
    for (const char* suffix : kJournalSuffixes) {
        struct stat status { };
        if (const QByteArray journal = name + suffix; stat(journal.constData(), &status) == 0)
            chmod(journal.constData(), kOwnerReadWrite);
    }
}

} // namespace

bool Database::open(const QString& path)
{
    close();
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(path);
    if (!path.isEmpty())
        keepToOwner(name);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const bool opened = (sqlite3_open_v2(name.constData(), &m_connection, flags, nullptr) == SQLITE_OK || fail())
        && sqlite3_busy_timeout(m_connection, kBusyTimeoutMilliseconds) == SQLITE_OK
        && execute("PRAGMA journal_mode = WAL") && execute("PRAGMA synchronous = NORMAL");
    if (!opened)
        close();
    return opened;
}

void Database::close()
{
    // SQLite refuses to close a connection that still has statements. Both members are emptied on
    // the way, so closing twice does no harm.
    for (sqlite3_stmt* statement : std::exchange(m_statements, {}))
        sqlite3_finalize(statement);
    sqlite3_close(std::exchange(m_connection, nullptr));
}

void Database::removeFiles(const QString& path)
{
    // The journals go first: one left behind would be replayed into the next database of that name.
    for (const char* suffix : kJournalSuffixes)
        QFile::remove(path + suffix);
    QFile::remove(path);
}

bool Database::execute(
    const QString& statement, const QVariantList& parameters, const std::function<void(const Row&)>& handleRow)
{
    sqlite3_stmt* compiled = prepared(statement);
    if (!compiled)
        return fail();

    int status = SQLITE_OK;
    // SQLite counts parameters from one but columns from zero. The first failed binding ends the
    // loop, and the statement is then never stepped.
    for (int index = 0; index < parameters.size() && status == SQLITE_OK; ++index)
        status = bind(compiled, index + 1, parameters[index]);

    Row row(sqlite3_column_count(compiled));
    while ((status == SQLITE_OK || status == SQLITE_ROW) && (status = sqlite3_step(compiled)) == SQLITE_ROW) {
        for (int index = 0; index < row.size(); ++index)
            row[index] = column(compiled, index);
        // The statement is still in the middle of its run here, so `handleRow` must not execute
        // the same text again: it would get this same compiled statement and reset it.
        if (handleRow)
            handleRow(row);
    }

    const bool succeeded = status == SQLITE_DONE || fail();
    sqlite3_reset(compiled);
    // A reset keeps the bound values. Without this, a later call with fewer parameters would reuse
    // old ones instead of NULL.
    sqlite3_clear_bindings(compiled);
    return succeeded;
}

QVariant Database::value(const QString& statement, const QVariantList& parameters)
{
    QVariant result;
    return execute(statement, parameters, [&](const Row& row) { result = row.value(0); }) ? result : QVariant();
}

bool Database::transaction(const std::function<bool()>& work)
{
    // SQLite has no nested BEGIN, so a transaction inside `work` fails here without running its
    // own work.
    if (!execute("BEGIN"))
        return false;
    if (work() && execute("COMMIT"))
        return true;
    // Bypasses `execute` so that a failing rollback cannot replace the error that explains why the
    // work was undone.
    sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

sqlite3_stmt* Database::prepared(const QString& statement)
{
    sqlite3_stmt* compiled = m_statements.value(statement);
    if (!compiled && m_connection) {
        sqlite3_prepare_v2(m_connection, statement.toUtf8().constData(), -1, &compiled, nullptr);
        // Only statements that compiled are kept, so a text that failed is tried again next time,
        // for example once its table exists.
        if (compiled)
            m_statements.insert(statement, compiled);
    }
    return compiled;
}

// Always answers false, so that callers can write `succeeded || fail()`.
bool Database::fail()
{
    m_error = m_connection ? Error{kErrorDomain, sqlite3_errcode(m_connection), sqlite3_errmsg(m_connection), {}}
                           : Error{kErrorDomain, SQLITE_CANTOPEN, "The database is not open.", {}};
    return false;
}

} // namespace vzt::sql
