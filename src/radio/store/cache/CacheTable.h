#pragma once

#include "platform/foundation/Clock.h"

#include <QImage>
#include <QVariant>

#include <functional>
#include <map>

namespace vzt::radio {

struct CacheTableDefinition {
    QString cacheId;
    Seconds expiryPeriod;
    /// How many files it keeps after a save. With 0 it lives in memory only.
    int storeToDisk = 0;
};

/// Its times are seconds since 1970. All but `contents` is kept in the table's index.
struct CacheEntry {
    bool isExpired() const { return expiry < clock::secondsSince1970(); }

    QString identifier;
    double accessed = 0;
    double expiry = 0;
    /// When it was last stored or refreshed; 0 for long ago.
    double requested = 0;
    /// The name of its file; empty in a table without files.
    QString filepath;
    /// Where an item's image came from, and when its playlist had last changed by then.
    QString url, lmtime;
    /// The decoded object. A picture is a `QImage`.
    QVariant contents;
};

/// One named table of the cache, with a folder of its own when it keeps files.
class CacheTable {
public:
    /// Loads the index; a damaged one reads as empty. `needsSaving` is told of every change that it should outlast.
    CacheTable(CacheTableDefinition definition, const QString& cacheDirectory, std::function<void()> needsSaving);

    bool keepsFiles() const { return m_definition.storeToDisk > 0; }
    const QString& fullPathToCache() const { return m_directory; }
    static QString fileNameForItem(QString key) { return key.replace('/', '_') + ".cache"; }

    /// An entry is good until its key is stored again. Null when there is none.
    CacheEntry* getFileCacheForItem(const QString& key);
    CacheEntry& addObject(QVariant object, const QString& key);
    /// Null, and nothing is stored, when the bytes are no picture.
    CacheEntry* addImageData(const QByteArray& data, const QString& key);
    /// The same, for bytes already decoded into `image`.
    CacheEntry* addImage(const QImage& image, const QByteArray& data, const QString& key);
    CacheEntry& addTextData(const QString& text, const QString& key);
    /// These two fill `contents` from the file when they must. It stays invalid when that fails.
    CacheEntry* retrieveImageForItem(const QString& key, qreal scale = 1);
    CacheEntry* retrieveTextForItem(const QString& key);

    void queueSave();
    /// After a change, trims the files to the limit and writes the index. Artwork of presets, and what was read in the
    /// last five minutes, is never trimmed. The entries in memory stay.
    void save();
    /// Deletes the files that no entry names.
    void deleteUnknownFiles() const;

private:
    void load();
    QString pathForFile(const QString& name) const { return m_directory + '/' + name; }
    std::optional<QByteArray> fileOf(const CacheEntry& entry) const;
    void conditionallyWriteFileData(const QByteArray& data, CacheEntry& entry);
    void noteRead(CacheEntry& entry, QVariant contents);

    const CacheTableDefinition m_definition;
    const QString m_directory;
    const std::function<void()> m_needsSaving;
    std::map<QString, CacheEntry> m_items;
    bool m_isDirty = false;
};

/// The names of everything in a folder, hidden or not.
QStringList namesInDirectory(const QString& path);

} // namespace vzt::radio
