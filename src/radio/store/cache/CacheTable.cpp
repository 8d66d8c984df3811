/*
 * Keeps objects by key in a map and, for tables that store to disk, puts pictures and texts in
 * files beside an index. Construction loads the index but no contents; a file is read when its
 * entry is first retrieved, and the decoded result then stays in memory. Storing file data or
 * reading an entry marks the table dirty and calls the owner's callback. The later save drops
 * surplus files and rewrites the index from what is left. Entries without a file are not indexed,
 * so they do not outlast the process.
 */
#include "radio/store/cache/CacheTable.h"

#include "platform/foundation/Files.h"
#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"

#include <QDir>

namespace vzt::radio {
namespace {

constexpr QLatin1String kIndexName("index.dat");
constexpr QLatin1String kIndexRoot("cacheroot");
constexpr Seconds kRecentlyRead = 300s;

// A station's identifier goes to the station presets as it is. The rest is looked up among the
// playlist presets, where an identifier without the "playlists/" prefix is taken for an album id
// and turned into its URI first.
bool isNeededForCache(const QString& identifier)
{
    const DevicePresetList& presets = *DevicePresetsModel::sharedPresets().presets;
    if (identifier.startsWith("stations/"))
        return bool(presets.presetStationForSid(identifier));
    return bool(presets.presetPlaylistForUri(
        identifier.startsWith("playlists/") ? identifier : RQAlbum::uriFromId(identifier)));
}

// Optional fields at their default are left out. entryFromIndex reads a missing field back as 0 or
// an empty string, so the two functions must agree on the names.
QVariantMap indexEntryOf(const CacheEntry& entry)
{
    QVariantMap fields = {{"identifier", entry.identifier}, {"accessed", entry.accessed}, {"expiry", entry.expiry},
        {"filepath", entry.filepath}};
    if (entry.requested != 0)
        fields.insert("requested", entry.requested);
    if (!entry.url.isEmpty())
        fields.insert("url", entry.url);
    if (!entry.lmtime.isEmpty())
        fields.insert("lmtime", entry.lmtime);
    return fields;
}

CacheEntry entryFromIndex(const QVariantMap& fields)
{
    // A name with a slash would lead out of the table's folder.
    const QString file = fields["filepath"].toString();
    return {.identifier = fields["identifier"].toString(),
        .accessed = fields["accessed"].toDouble(),
        .expiry = fields["expiry"].toDouble(),
        .requested = fields["requested"].toDouble(),
        .filepath = file.contains('/') ? QString() : file,
        .url = fields["url"].toString(),
        .lmtime = fields["lmtime"].toString()};
}

} // namespace

// Leaving out "." and ".." matters to deleteUnknownFiles, which would otherwise take the folder
// itself and its parent for unknown files.
QStringList namesInDirectory(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// m_definition must stay declared before m_directory: the path is built from the member, as the
// argument has been moved from by then.
CacheTable::CacheTable(
    CacheTableDefinition definition, const QString& cacheDirectory, std::function<void()> needsSaving)
    : m_definition(std::move(definition))
    , m_directory(cacheDirectory + '/' + m_definition.cacheId)
    , m_needsSaving(std::move(needsSaving))
{
    if (keepsFiles())
        load();
}

void CacheTable::load()
{
    QDir().mkpath(m_directory);
    // Only the description of an entry is restored here, not its contents. A record without an
    // identifier is skipped, and of two with the same identifier the later one wins.
    for (const QVariant& fields : archive::readFile(pathForFile(kIndexName)).toMap().value(kIndexRoot).toList()) {
        if (const CacheEntry entry = entryFromIndex(fields.toMap()); !entry.identifier.isEmpty())
            m_items[entry.identifier] = entry;
    }
}

CacheEntry* CacheTable::getFileCacheForItem(const QString& key)
{
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : &found->second;
}

// Builds the entry anew, so url, lmtime, requested and filepath fall back to their defaults even
// if the key was present; a caller that needs them sets them on the returned reference. With a
// period of 600 seconds, an object stored at 1000 expires at 1600.
CacheEntry& CacheTable::addObject(QVariant object, const QString& key)
{
    const double now = clock::secondsSince1970();
    return m_items[key] = {.identifier = key,
               .accessed = now,
               .expiry = now + m_definition.expiryPeriod.count(),
               .contents = std::move(object)};
}

CacheEntry* CacheTable::addImageData(const QByteArray& data, const QString& key)
{
    return addImage(QImage::fromData(data), data, key);
}

CacheEntry* CacheTable::addImage(const QImage& image, const QByteArray& data, const QString& key)
{
    // Checked before addObject, so an entry already stored under the key survives bytes that are
    // no picture.
    if (image.isNull())
        return nullptr;
    CacheEntry& entry = addObject(image, key);
    conditionallyWriteFileData(data, entry);
    return &entry;
}

CacheEntry& CacheTable::addTextData(const QString& text, const QString& key)
{
    CacheEntry& entry = addObject(text, key);
    conditionallyWriteFileData(text.toUtf8(), entry);
    return entry;
}

void CacheTable::conditionallyWriteFileData(const QByteArray& data, CacheEntry& entry)
{
    if (!keepsFiles())
        return;
    // "stations/12" becomes "stations_12.cache". The slash has to go, since entryFromIndex
    // discards a file name that contains one.
    entry.filepath = fileNameForItem(entry.identifier);
    files::write(pathForFile(entry.filepath), data);
    queueSave();
}

std::optional<QByteArray> CacheTable::fileOf(const CacheEntry& entry) const
{
    return entry.filepath.isEmpty() ? std::nullopt : files::read(pathForFile(entry.filepath));
}

// An entry can come back without a usable picture: when its file is gone or does not decode,
// contents stays invalid and the access time is unchanged. A picture that was read stays in memory
// at the scale last asked for.
CacheEntry* CacheTable::retrieveImageForItem(const QString& key, qreal scale)
{
    CacheEntry* entry = getFileCacheForItem(key);
    if (!entry)
        return nullptr;
    QImage image = entry->contents.isValid() ? entry->contents.value<QImage>()
                                             : QImage::fromData(fileOf(*entry).value_or(QByteArray()));
    if (!image.isNull()) {
        image.setDevicePixelRatio(scale);
        noteRead(*entry, image);
    }
    return entry;
}

CacheEntry* CacheTable::retrieveTextForItem(const QString& key)
{
    CacheEntry* entry = getFileCacheForItem(key);
    if (entry && entry->contents.isValid())
        noteRead(*entry, entry->contents);
    else if (const auto bytes = entry ? fileOf(*entry) : std::nullopt)
        noteRead(*entry, QString::fromUtf8(*bytes));
    return entry;
}

// The contents come by value because retrieveTextForItem passes the entry's own contents back in.
// A mere read makes the table dirty too, as save ranks entries by their access time.
void CacheTable::noteRead(CacheEntry& entry, QVariant contents)
{
    entry.contents = std::move(contents);
    entry.accessed = clock::secondsSince1970();
    queueSave();
}

void CacheTable::queueSave()
{
    if (!keepsFiles())
        return;
    m_isDirty = true;
    m_needsSaving();
}

void CacheTable::save()
{
    // The flag is cleared as it is read, so of several saves requested for one change only the
    // first does the work.
    if (!std::exchange(m_isDirty, false))
        return;

    struct Candidate {
        const CacheEntry* entry;
        bool needed;
    };
    std::vector<Candidate> kept;
    const double recently = clock::secondsSince1970() - kRecentlyRead.count();
    for (const auto& [key, entry] : m_items) {
        if (!entry.filepath.isEmpty())
            kept.push_back({&entry, entry.accessed >= recently || isNeededForCache(key)});
    }
    // Sorted in descending order: needed entries first, and within each group the most recently
    // read first. What may be trimmed therefore gathers at the back.
    std::ranges::stable_sort(kept, std::greater(),
        [](const Candidate& candidate) { return std::pair(candidate.needed, candidate.entry->accessed); });
    // With a limit of 2, a needed A, and B and C last read at 900 and 800, the order is A, B, C
    // and C's file goes. Three needed entries under the same limit all stay, so the limit can be
    // exceeded.
    for (; std::ssize(kept) > m_definition.storeToDisk && !kept.back().needed; kept.pop_back())
        QFile::remove(pathForFile(kept.back().entry->filepath));

    QVariantList index;
    for (const Candidate& candidate : kept)
        index.append(indexEntryOf(*candidate.entry));
    archive::writeFile(pathForFile(kIndexName), QVariantMap{{kIndexRoot, index}});
}

void CacheTable::deleteUnknownFiles() const
{
    // The index has no entry of its own and must be listed, or it would be deleted as unknown.
    QSet<QString> known = {kIndexName};
    for (const auto& [key, entry] : m_items)
        known.insert(entry.filepath);
    for (const QString& name : namesInDirectory(m_directory)) {
        if (known.contains(name))
            continue;
        RQ_INFO(CacheManager, "Deleting unknown cache file(%@)", pathForFile(name));
        RQStorage::deletePath(pathForFile(name));
    }
}

} // namespace vzt::radio
