#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Files.h"

#include <QDateTime>

#include <plist/plist.h>

#include <clocale>
#include <memory>

namespace vzt::plist {
namespace {

/// Property lists count seconds from the start of 2001.
constexpr qint64 kEpoch = 978307200;
constexpr int kMaximumDepth = 256;

using Node = std::unique_ptr<void, decltype([](plist_t node) { plist_free(node); })>;

template <class T>
using Allocated = std::unique_ptr<T, decltype([](T* memory) { free(memory); })>;

/// The library reads and writes reals by the C locale's rules, which in many countries use a comma.
class PlainLocale {
public:
    PlainLocale()
    {
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
        m_previous = uselocale(plain);
    }
    ~PlainLocale() { uselocale(m_previous); }

private:
    locale_t m_previous;
};

Node toNode(const QVariant& value);

Node arrayNode(const QVariantList& values)
{
    Node array(plist_new_array());
    for (const QVariant& value : values) {
        Node element = toNode(value);
        if (!element)
            return nullptr;
        plist_array_append_item(array.get(), element.release());
    }
    return array;
}

Node dictionaryNode(const QVariantMap& values)
{
    Node dictionary(plist_new_dict());
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        Node element = toNode(entry.value());
        if (!element)
            return nullptr;
        plist_dict_set_item(dictionary.get(), entry.key().toUtf8().constData(), element.release());
    }
    return dictionary;
}

Node toNode(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return Node(plist_new_bool(value.toBool()));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Node(plist_new_uint(value.toLongLong()));
    case QMetaType::Float:
    case QMetaType::Double: return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString: return Node(plist_new_string(value.toString().remove(QChar(0)).toUtf8().constData()));
    case QMetaType::QByteArray:
        return Node(plist_new_data(value.toByteArray().constData(), value.toByteArray().size()));
    case QMetaType::QDateTime: {
        const qint64 seconds = value.toDateTime().toSecsSinceEpoch() - kEpoch;
        return Node(plist_new_date(int32_t(std::clamp<qint64>(seconds, INT32_MIN, INT32_MAX)), 0));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return arrayNode(value.toList());
    case QMetaType::QVariantHash:
    case QMetaType::QVariantMap: return dictionaryNode(value.toMap());
    default: return nullptr;
    }
}

QVariant toValue(plist_t node, int depth);

QVariant arrayValue(plist_t array, int depth)
{
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    const Allocated<void> owner(iterator);

    QVariantList values;
    for (;;) {
        plist_t element = nullptr;
        plist_array_next_item(array, iterator, &element);
        if (!element)
            return values;
        values.append(toValue(element, depth + 1));
        if (!values.last().isValid())
            return {};
    }
}

QVariant dictionaryValue(plist_t dictionary, int depth)
{
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    const Allocated<void> owner(iterator);

    QVariantMap values;
    for (;;) {
        char* key = nullptr;
        plist_t element = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &element);
        const Allocated<char> keyOwner(key);
        if (!element)
            return values;
        if (!values.insert(QString::fromUtf8(key), toValue(element, depth + 1))->isValid())
            return {};
    }
}

template <class T>
T scalar(plist_t node, void (*read)(plist_t, T*))
{
    T value{};
    read(node, &value);
    return value;
}

QVariant toValue(plist_t node, int depth)
{
    if (depth > kMaximumDepth)
        return {};

    uint64_t length = 0;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: return scalar(node, plist_get_bool_val) != 0;
    case PLIST_UINT: return qint64(scalar(node, plist_get_uint_val));
    case PLIST_REAL: return scalar(node, plist_get_real_val);
    case PLIST_STRING: return QString::fromUtf8(plist_get_string_ptr(node, &length));
    case PLIST_DATA: {
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return QDateTime::fromSecsSinceEpoch(kEpoch + seconds, Qt::UTC);
    }
    case PLIST_ARRAY: return arrayValue(node, depth);
    case PLIST_DICT: return dictionaryValue(node, depth);
    default: return {};
    }
}

/// The library frees a tree by recursion, so an absurdly deep one must not be built at all.
bool isTooDeep(const QByteArray& xml)
{
    int depth = 0;
    for (qsizetype at = xml.indexOf('<'); at >= 0 && depth <= kMaximumDepth; at = xml.indexOf('<', at + 1)) {
        const QByteArrayView tag = QByteArrayView(xml).sliced(at + 1);
        if (tag.startsWith("/dict") || tag.startsWith("/array"))
            --depth;
        else if ((tag.startsWith("dict") && !tag.startsWith("dict/"))
            || (tag.startsWith("array") && !tag.startsWith("array/")))
            ++depth;
    }
    return depth > kMaximumDepth;
}

/// Whether a dictionary of a binary list has a key with a NUL character in it, which the library stops the process on
/// when the key is read. Damage of any other kind is left for the library to refuse.
bool hasUnreadableKey(const QByteArray& bytes)
{
    constexpr qsizetype kTrailer = 32;
    constexpr int kDictionary = 0xd, kAsciiString = 0x5, kUtf16String = 0x6, kInteger = 0x1;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto size = quint64(bytes.size());
    if (size < 8 + kTrailer)
        return false;

    const auto number = [&](quint64 at, quint64 width) -> std::optional<quint64> {
        if (width < 1 || width > 8 || at > size || width > size - at)
            return std::nullopt;
        quint64 value = 0;
        for (quint64 index = 0; index < width; ++index)
            value = value << 8 | data[at + index];
        return value;
    };
    const uchar* trailer = data + size - kTrailer;
    const quint64 offsetWidth = trailer[6], referenceWidth = trailer[7];
    const quint64 objects = *number(size - kTrailer + 8, 8), table = *number(size - kTrailer + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || referenceWidth < 1 || referenceWidth > 8 || table >= size
        || objects > (size - table) / offsetWidth)
        return false;

    const auto offsetOf = [&](quint64 object) {
        return object < objects ? number(table + object * offsetWidth, offsetWidth) : std::nullopt;
    };
    // A length above 14 follows the marker as an integer object of 2^N bytes.
    const auto extent = [&](quint64 at) -> std::optional<std::pair<quint64, quint64>> {
        if (at >= size)
            return std::nullopt;
        const quint64 length = data[at] & 0xf;
        if (length != 0xf)
            return std::pair(at + 1, length);
        if (at + 1 >= size || data[at + 1] >> 4 != kInteger)
            return std::nullopt;
        const quint64 width = quint64(1) << (data[at + 1] & 0xf);
        const auto longer = number(at + 2, width);
        return longer ? std::optional(std::pair(at + 2 + width, *longer)) : std::nullopt;
    };
    const auto isUnreadable = [&](quint64 key) {
        const auto at = offsetOf(key);
        const auto string = at ? extent(*at) : std::nullopt;
        if (!string)
            return false;
        const int kind = data[*at] >> 4;
        const quint64 unit = kind == kUtf16String ? 2 : 1;
        if ((kind != kAsciiString && kind != kUtf16String) || string->second > (size - string->first) / unit)
            return false;
        for (quint64 index = 0; index < string->second; ++index) {
            const quint64 start = string->first + index * unit;
            if (data[start] == 0 && (unit == 1 || data[start + 1] == 0))
                return true;
        }
        return false;
    };

    for (quint64 object = 0; object < objects; ++object) {
        const auto at = offsetOf(object);
        if (!at || *at >= size || data[*at] >> 4 != kDictionary)
            continue;
        const auto entries = extent(*at);
        if (!entries || entries->second > (size - entries->first) / referenceWidth)
            continue;
        for (quint64 entry = 0; entry < entries->second; ++entry) {
            const auto key = number(entries->first + entry * referenceWidth, referenceWidth);
            if (key && isUnreadable(*key))
                return true;
        }
    }
    return false;
}

std::optional<QByteArray> serialise(const QVariant& root, void (*write)(plist_t, char**, uint32_t*))
{
    const Node node = toNode(root);
    if (!node)
        return std::nullopt;

    const PlainLocale locale;
    char* bytes = nullptr;
    uint32_t length = 0;
    write(node.get(), &bytes, &length);
    const Allocated<char> owner(bytes);
    return bytes ? std::optional(QByteArray(bytes, length)) : std::nullopt;
}

std::optional<QVariant> parse(const QByteArray& bytes, void (*read)(const char*, uint32_t, plist_t*))
{
    if (bytes.isEmpty())
        return std::nullopt;

    const PlainLocale locale;
    plist_t root = nullptr;
    read(bytes.constData(), uint32_t(bytes.size()), &root);
    const Node owner(root);
    const QVariant value = root ? toValue(root, 0) : QVariant();
    return value.isValid() ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<QByteArray> toXml(const QVariant& root)
{
    return serialise(root, plist_to_xml);
}

std::optional<QVariant> fromXml(const QByteArray& xml)
{
    // The library accepts a document that ends between two elements, which is what a cut file looks like.
    if (!xml.trimmed().endsWith("</plist>") || isTooDeep(xml))
        return std::nullopt;
    return parse(xml, plist_from_xml);
}

std::optional<QByteArray> toBinary(const QVariant& root)
{
    return serialise(root, plist_to_bin);
}

std::optional<QVariant> fromBinary(const QByteArray& bytes)
{
    if (hasUnreadableKey(bytes))
        return std::nullopt;
    return parse(bytes, plist_from_bin);
}

bool writeFile(const QString& path, const QVariant& root)
{
    const auto xml = toXml(root);
    return xml && files::write(path, *xml);
}

std::optional<QVariant> readFile(const QString& path)
{
    return fromXml(files::read(path).value_or(QByteArray()));
}

} // namespace vzt::plist
