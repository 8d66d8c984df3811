#include "platform/foundation/Archive.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QtEndian>

#include <zlib.h>

// An archive is a binary property list followed by its CRC-32. The list has the root value under "top" and a table of
// objects under "objects". What a property list cannot hold exactly is a dictionary with one key that begins with "$";
// an ordinary key that begins so gets a second "$".

namespace vzt {
namespace {

using ObjectPointer = std::shared_ptr<Archivable>;

const QString kTopKey = QStringLiteral("top");
const QString kObjectsKey = QStringLiteral("objects");
const QString kClassKey = QStringLiteral("class");
const QString kFieldsKey = QStringLiteral("fields");
const QString kReferenceTag = QStringLiteral("$object");
const QString kDateTag = QStringLiteral("$date");
const QString kNullTag = QStringLiteral("$null");
const QString kNothingTag = QStringLiteral("$nothing");

constexpr int kMaximumDepth = 512;
constexpr qsizetype kChecksumSize = sizeof(quint32);

QByteArray checksumOf(QByteArrayView bytes)
{
    QByteArray checksum(kChecksumSize, 0);
    qToBigEndian(quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size())), checksum.data());
    return checksum;
}

class Encoder {
public:
    QVariantMap document(const QVariant& root)
    {
        const QVariant top = encode(root);
        return {{kTopKey, top}, {kObjectsKey, m_objects}};
    }

private:
    QVariant encode(const QVariant& value)
    {
        if (const auto object = archivedObject(value))
            return QVariantMap{{kReferenceTag, indexOf(object)}};

        switch (value.typeId()) {
        case QMetaType::UnknownType: return QVariantMap{{kNothingTag, true}};
        case QMetaType::Nullptr: return QVariantMap{{kNullTag, true}};
        case QMetaType::QDateTime:
            if (!value.toDateTime().isValid())
                return encode({});
            return QVariantMap{{kDateTag, value.toDateTime().toMSecsSinceEpoch()}};
        case QMetaType::QVariantList: return encodeList(value.toList());
        case QMetaType::QVariantHash:
        case QMetaType::QVariantMap: return encodeMap(value.toMap());
        default: return value;
        }
    }

    QVariantList encodeList(QVariantList values)
    {
        for (QVariant& value : values)
            value = encode(value);
        return values;
    }

    QVariantMap encodeMap(const QVariantMap& values)
    {
        QVariantMap encoded;
        for (auto entry = values.begin(); entry != values.end(); ++entry)
            encoded.insert(entry.key().startsWith('$') ? '$' + entry.key() : entry.key(), encode(entry.value()));
        return encoded;
    }

    qsizetype indexOf(const ObjectPointer& object)
    {
        const auto [entry, isNew] = m_indexes.try_emplace(object, m_objects.size());
        const qsizetype index = entry->second;
        if (isNew) {
            m_objects.append(QVariant());
            Coder coder;
            object->encodeWithCoder(coder);
            const QVariantMap fields = encodeMap(coder.fields());
            m_objects[index] = QVariantMap{{kClassKey, object->archiveClassName()}, {kFieldsKey, fields}};
        }
        return index;
    }

    QVariantList m_objects;
    /// Holds its keys, so that a temporary object's address is not met again as another's.
    std::map<ObjectPointer, qsizetype> m_indexes;
};

class Decoder {
public:
    Decoder(const QVariantMap& document, const ArchiveClasses& classes)
        : m_top(document.value(kTopKey))
        , m_records(document.value(kObjectsKey).toList())
        , m_objects(m_records.size())
        , m_classes(classes)
    {
    }

    QVariant root()
    {
        const QVariant value = decode(m_top, 0);
        return m_hasFailed ? QVariant() : value;
    }

private:
    QVariant fail()
    {
        m_hasFailed = true;
        return {};
    }

    QVariant decode(const QVariant& value, int depth)
    {
        if (m_hasFailed || depth > kMaximumDepth)
            return fail();
        if (value.typeId() == QMetaType::QVariantMap)
            return decodeMap(value.toMap(), depth);
        if (value.typeId() != QMetaType::QVariantList)
            return value;

        QVariantList values = value.toList();
        for (QVariant& element : values)
            element = decode(element, depth + 1);
        return values;
    }

    QVariant decodeMap(const QVariantMap& values, int depth)
    {
        if (values.contains(kReferenceTag))
            return decodeObject(values[kReferenceTag].toLongLong(), depth);
        if (values.contains(kDateTag))
            return QDateTime::fromMSecsSinceEpoch(values[kDateTag].toLongLong(), Qt::UTC);
        if (values.contains(kNullTag))
            return QVariant::fromValue(nullptr);
        if (values.contains(kNothingTag))
            return {};

        QVariantMap decoded;
        for (auto entry = values.begin(); entry != values.end(); ++entry)
            decoded.insert(entry.key().mid(entry.key().startsWith('$') ? 1 : 0), decode(entry.value(), depth + 1));
        return decoded;
    }

    QVariant decodeObject(qint64 index, int depth)
    {
        if (index < 0 || index >= m_records.size())
            return fail();

        ObjectPointer& object = m_objects[index];
        if (!object) {
            const QVariantMap record = m_records.at(index).toMap();
            object = m_classes.create(record[kClassKey].toString());
            if (!object)
                return fail();
            const Coder coder(decode(record[kFieldsKey], depth + 1).toMap());
            if (m_hasFailed)
                return {};
            object->decodeWithCoder(coder);
            if (auto replacement = object->replacementAfterDecoding())
                object = std::move(replacement);
        }
        return archived(object);
    }

    QVariant m_top;
    QVariantList m_records;
    std::vector<ObjectPointer> m_objects;
    const ArchiveClasses& m_classes;
    bool m_hasFailed = false;
};

} // namespace

QVariant archived(std::shared_ptr<Archivable> object)
{
    return object ? QVariant::fromValue(std::move(object)) : QVariant();
}

std::shared_ptr<Archivable> archivedObject(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<ObjectPointer>() ? value.value<ObjectPointer>() : nullptr;
}

Coder::Coder(QVariantMap fields)
    : m_fields(std::move(fields))
{
}

void Coder::encode(const QString& key, const QVariant& value)
{
    if (value.isValid())
        m_fields.insert(key, value);
}

std::optional<QString> Coder::string(const QString& key) const
{
    const QVariant found = value(key);
    return found.typeId() == QMetaType::QString ? std::optional(found.toString()) : std::nullopt;
}

ArchiveClasses& ArchiveClasses::add(const QString& className, Factory factory)
{
    m_factories.insert(className, std::move(factory));
    return *this;
}

std::shared_ptr<Archivable> ArchiveClasses::create(const QString& className) const
{
    const auto factory = m_factories.find(className);
    return factory == m_factories.end() ? nullptr : (*factory)();
}

std::optional<QByteArray> archive::toData(const QVariant& root)
{
    auto data = plist::toBinary(Encoder().document(root));
    if (data)
        data->append(checksumOf(*data));
    return data;
}

QVariant archive::fromData(const QByteArray& data, const ArchiveClasses& classes)
{
    if (data.size() <= kChecksumSize)
        return {};
    const auto list = QByteArray::fromRawData(data.constData(), data.size() - kChecksumSize);
    if (!data.endsWith(checksumOf(list)))
        return {};
    return Decoder(plist::fromBinary(list).value_or(QVariant()).toMap(), classes).root();
}

bool archive::writeFile(const QString& path, const QVariant& root)
{
    const auto data = toData(root);
    return data && files::write(path, *data);
}

QVariant archive::readFile(const QString& path, const ArchiveClasses& classes)
{
    return fromData(files::read(path).value_or(QByteArray()), classes);
}

} // namespace vzt
