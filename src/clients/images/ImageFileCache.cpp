/*
 * Keeps each picture as one file named after its address and lets the file system hold the index:
 * the modification time gives a picture's age, the access time its last use. A read refuses files
 * past the lifetime and refreshes the access time of the others. A write stamps both times, adds
 * to the running total and trims when that total is unknown or over budget.
 */
#include "clients/images/ImageFileCache.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace vzt {
namespace {

constexpr Seconds kLifetime = 7 * 24h;

void stamp(const QString& path, QFile::FileTime which)
{
    QFile file(path);
    if (file.open(QFile::ReadOnly))
        file.setFileTime(clock::now(), which);
}

} // namespace

ImageFileCache::ImageFileCache(QString directory, qint64 budget)
    : m_directory(std::move(directory))
    , m_budget(budget)
{
}

std::optional<QByteArray> ImageFileCache::read(const Url& url)
{
    const QString path = pathOf(url);
    const QFileInfo file(path);
    if (!file.exists() || clock::since(file.lastModified()) > kLifetime)
        return std::nullopt;
    auto data = files::read(path);
    stamp(path, QFile::FileAccessTime);
    return data;
}

void ImageFileCache::write(const Url& url, const QByteArray& data)
{
    const QString path = pathOf(url);
    if (data.size() > m_budget || !files::write(path, data))
        return;
    stamp(path, QFile::FileModificationTime);
    stamp(path, QFile::FileAccessTime);
    // Replacing a file adds its full size again and a removal subtracts nothing, so the total errs
    // upward: 5 MB written twice to one address counts as 10 MB until the next trim.
    if (m_size)
        *m_size += data.size();
    if (!m_size || *m_size > m_budget)
        trim();
}

void ImageFileCache::remove(const Url& url)
{
    QFile::remove(pathOf(url));
}

QString ImageFileCache::pathOf(const Url& url) const
{
    return m_directory + '/' + QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Sha256).toHex();
}

void ImageFileCache::trim()
{
    QFileInfoList entries = QDir(m_directory).entryInfoList(QDir::Files, QDir::Unsorted);
    qint64 size = 0;
    for (const QFileInfo& entry : entries)
        size += entry.size();

    if (size > m_budget) {
        // Going well below the budget spares the next writes a scan each.
        const qint64 target = m_budget * 3 / 4;
        std::ranges::sort(entries, {}, [](const QFileInfo& entry) { return entry.lastRead().toMSecsSinceEpoch(); });
        for (const QFileInfo& entry : entries) {
            // A file that cannot be removed still counts. With a budget of 100 MB, a folder of 104
            // MB is cut to 75 MB or less.
            if (size > target && QFile::remove(entry.filePath()))
                size -= entry.size();
        }
    }
    m_size = size;
}

} // namespace vzt
