/*
 * Keeps each entry as a file whose name is a hash of the key and whose extended attribute holds
 * the expiry. A store writes a staged file without the lock, then takes the lock to rename it into
 * place, set its expiry, adjust the running usage and trim. Lookups that read the expiry hold the
 * same mutex, so they never see a file between its rename and its attribute. The mutex must stay
 * recursive, because locked methods call others that lock it again.
 */
#include "networking/cache/KPDiskCache.h"

#include "networking/KPNLogger.h"
#include "platform/foundation/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vzt {
namespace {

constexpr qsizetype kHashedKeyLength = 256;
const QString kExpirationAttribute = QStringLiteral("com.kpdiskcache.expiration");
/// The attribute counts seconds from the start of 2001, UTC.
constexpr double kReferenceDateSince1970 = 978'307'200;
/// Marks a file that is still being written.
const QString kStagedSuffix = QStringLiteral(".staged");

std::filesystem::path nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

qint64 sizeOfFileAtPath(const QString& path)
{
    return QFileInfo(path).size();
}

/// A missing or senseless attribute reads as the reference date, which has long passed.
QDateTime expirationDateForFileAtPath(const QString& path)
{
    constexpr double kLargestSeconds = 1e12;
    const QByteArray bytes = files::attribute(path, kExpirationAttribute).value_or(QByteArray());
    double seconds = bytes.size() == sizeof(double) ? qFromLittleEndian<double>(bytes.constData()) : 0;
    // Written as a negated `<` so that NaN, for which every comparison is false, is also replaced
    // by 0. The limit keeps the milliseconds within what `llround` can return.
    if (!(std::abs(seconds) < kLargestSeconds))
        seconds = 0;
    return QDateTime::fromMSecsSinceEpoch(std::llround((seconds + kReferenceDateSince1970) * 1000), Qt::UTC);
}

void setExpirationDate(const QDateTime& date, const QString& path)
{
    QByteArray bytes(sizeof(double), 0);
    // One minute past the start of 2001 is 978,307,260,000 ms, which is stored as 60.0; reading
    // adds the offset back.
    qToLittleEndian<double>(date.toMSecsSinceEpoch() / 1000.0 - kReferenceDateSince1970, bytes.data());
    files::setAttribute(path, kExpirationAttribute, bytes);
}

QFileInfoList directoryContentsAtPath(const QString& path)
{
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
}

/// The files that trimming may delete, oldest first.
QStringList sortedPathsOfFilesByDateForDirectoryAtPath(const QString& path)
{
    std::vector<std::pair<std::filesystem::file_time_type, QString>> dated;
    for (const QFileInfo& entry : directoryContentsAtPath(path)) {
        // Finished files have purely numeric names. Staged files carry a suffix and are passed
        // over, so trimming cannot delete one that another thread is still writing.
        if (!entry.suffix().isEmpty() || !entry.isFile())
            continue;
        std::error_code failure;
        // This is the time of writing, so trimming goes by the age of the entry and not by its
        // last use.
        const auto date = std::filesystem::last_write_time(nativePath(entry.filePath()), failure);
        if (!failure)
            dated.emplace_back(date, entry.filePath());
    }
    // Pairs compare by date first and by path when the dates are equal.
    std::ranges::sort(dated);

    QStringList paths;
    for (const auto& [date, filePath] : dated)
        paths.append(filePath);
    return paths;
}

} // namespace

std::shared_ptr<KPDiskCache> KPDiskCache::withDiskPath(
    const QString& path, ArchiveClasses classes, quint32 diskCapacity)
{
    auto cache = make<KPDiskCache>(path, std::move(classes), diskCapacity);
    // The folder can be tested only after the cache is made, since `setUp` is what creates it.
    return QFileInfo(path).isDir() ? cache : nullptr;
}

QString KPDiskCache::fileNameForKey(const QString& key)
{
    if (key.isEmpty())
        return {};
    // The arithmetic wraps at 32 bits. For "a" it gives 5381 * 33 + 97 = 177670, which is the file
    // name. Only the first 256 UTF-16 units count, so longer keys that share them also share a
    // file. Changing any of this orphans the files already stored.
    quint32 hash = 5381;
    for (const QChar unit : QStringView(key).left(kHashedKeyLength))
        hash = hash * 33 + unit.unicode();
    return QString::number(hash);
}

KPDiskCache::KPDiskCache(QString path, ArchiveClasses classes, quint32 diskCapacity)
    : m_location(std::move(path))
    , m_classes(std::move(classes))
    , m_diskCapacity(diskCapacity)
{
}

void KPDiskCache::setUp()
{
    // Usage is summed here once and then adjusted by each store and removal. Nothing is trimmed
    // yet: a folder already over capacity shrinks at the next store or `setDiskCapacity`.
    KPCache::setUp();
    if (!createCacheDirectoryIfNeeded())
        return;
    for (const QFileInfo& entry : directoryContentsAtPath(m_location)) {
        // What an interrupted write left behind would never be trimmed.
        if (entry.fileName().contains(kStagedSuffix))
            files::remove(entry.filePath());
        else
            m_currentDiskUsage += entry.size();
    }
}

QString KPDiskCache::diskPathForKey(const QString& key) const
{
    return key.isEmpty() ? QString() : m_location + '/' + fileNameForKey(key);
}

quint32 KPDiskCache::diskCapacity() const
{
    const std::lock_guard lock(m_mutex);
    return m_diskCapacity;
}

void KPDiskCache::setDiskCapacity(quint32 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_diskCapacity = bytes;
    reduceCurrentDiskUsageIfNeeded();
}

qint64 KPDiskCache::currentDiskUsage() const
{
    const std::lock_guard lock(m_mutex);
    return m_currentDiskUsage;
}

void KPDiskCache::setCurrentDiskUsage(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    // Removing a file that somebody else put here must not take the total below nothing.
    m_currentDiskUsage = std::max<qint64>(bytes, 0);
}

bool KPDiskCache::hasObjectForKey(const QString& key)
{
    // An empty key gives an empty path, which does not exist, so it is answered with false.
    return QFileInfo::exists(diskPathForKey(key));
}

void KPDiskCache::removeObjectForKey(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    if (hasObjectForKey(key))
        removeItemAtPath(diskPathForKey(key));
}

bool KPDiskCache::isObjectCurrentForKey(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    // Overrides the base version to read just the attribute, which spares loading and decoding the
    // contents.
    return hasObjectForKey(key) && clock::since(expirationDateForFileAtPath(diskPathForKey(key))) <= 0s;
}

QVariant KPDiskCache::objectForKey(const QString& key, bool ignoreExpiration)
{
    // Or the removal of an expired entry could strike the fresh one that has just replaced it.
    const std::lock_guard lock(m_mutex);
    return KPCache::objectForKey(key, ignoreExpiration);
}

KPCache::Item KPDiskCache::cacheItemForKey(const QString& key)
{
    // Held across both reads so that the contents and the expiry belong to the same store.
    const std::lock_guard lock(m_mutex);
    if (!hasObjectForKey(key))
        return nullptr;
    const QString path = diskPathForKey(key);
    const auto contents = files::read(path);
    return make<KPCacheItem>(contents ? objectForContents(*contents) : QVariant(), expirationDateForFileAtPath(path));
}

std::optional<Error> KPDiskCache::clear()
{
    const std::lock_guard lock(m_mutex);
    std::error_code failure;
    // This also takes staged files of stores in progress. Such a store then fails at its rename
    // and reports a refusal.
    std::filesystem::remove_all(nativePath(m_location), failure);
    if (failure) {
        KPNLogger::print(
            "Error when attempting to delete cache directory: %@", QString::fromStdString(failure.message()));
        return Error{"FailedToDeleteCacheDirectory", failure.value(),
            QStringLiteral("Failed to delete the cache directory at '%1'").arg(m_location)};
    }
    m_currentDiskUsage = 0;
    // Stores write straight into the folder, so it has to exist again before the lock is released.
    createCacheDirectoryIfNeeded();
    return std::nullopt;
}

bool KPDiskCache::addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error)
{
    const auto contents = contentsForObject(item->object());
    if (!contents)
        return refuse(error, "The object cannot be archived");

    const QString path = diskPathForKey(key);
    // The random part keeps two threads that store the same key from writing into one staged file.
    // Staging in the cache folder itself lets the rename replace the old entry in one step,
    // without copying.
    const QString stagedPath = path + '-' + QUuid::createUuid().toString(QUuid::Id128) + kStagedSuffix;
    if (!files::write(stagedPath, *contents))
        return refuse(error, "The cache file could not be written");

    const std::lock_guard lock(m_mutex);
    if (!moveIntoPlace(stagedPath, path, item->expirationDate())) {
        files::remove(stagedPath);
        return refuse(error, "The cache file could not be replaced");
    }
    reduceCurrentDiskUsageIfNeeded();
    // Trimming may have deleted the new file too, for example when it alone exceeds the capacity.
    // The answer is then false, with no error set.
    return hasObjectForKey(key);
}

std::optional<QByteArray> KPDiskCache::contentsForObject(const QVariant& object) const
{
    return archive::toData(object);
}

QVariant KPDiskCache::objectForContents(const QByteArray& contents) const
{
    return archive::fromData(contents, m_classes);
}

bool KPDiskCache::createCacheDirectoryIfNeeded() const
{
    return !m_location.isEmpty() && QDir().mkpath(m_location);
}

bool KPDiskCache::moveIntoPlace(const QString& stagedPath, const QString& path, const QDateTime& expirationDate)
{
    // Both sizes must be read before the rename, which removes one file and replaces the other.
    // Putting 140 bytes over 100 gives a growth of 40; with no earlier file, whose size reads as
    // 0, it is 140.
    const qint64 growth = sizeOfFileAtPath(stagedPath) - sizeOfFileAtPath(path);
    std::error_code failure;
    std::filesystem::rename(nativePath(stagedPath), nativePath(path), failure);
    if (failure)
        return false;
    // The renamed file has no expiry of its own yet and would read as expired, so the caller must
    // hold the mutex until this is done.
    setExpirationDate(expirationDate, path);
    setCurrentDiskUsage(m_currentDiskUsage + growth);
    return true;
}

void KPDiskCache::removeItemAtPath(const QString& path)
{
    // The size has to be taken before the file goes, as a missing file measures 0.
    setCurrentDiskUsage(m_currentDiskUsage - sizeOfFileAtPath(path));
    files::remove(path);
}

void KPDiskCache::reduceCurrentDiskUsageIfNeeded()
{
    if (m_currentDiskUsage <= m_diskCapacity)
        return;
    // With a capacity of 100 and files of 30, 40 and 50 bytes from oldest to newest, the usage of
    // 120 drops to 90 after the first deletion and the loop ends.
    for (const QString& path : sortedPathsOfFilesByDateForDirectoryAtPath(m_location)) {
        removeItemAtPath(path);
        if (m_currentDiskUsage < m_diskCapacity)
            return;
    }
}

} // namespace vzt
