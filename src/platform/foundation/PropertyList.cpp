/*
 * Converts between `QVariant` trees and property lists in XML or binary form, using libplist for
 * the formats themselves. Writing builds a node tree with `toNode` and serialises it; reading
 * parses bytes into a node tree and copies that out with `toValue`. Either direction gives nothing
 * at all if a single value inside cannot be converted. Before the library sees the input,
 * `fromXml` and `fromBinary` check the raw bytes for nesting that its recursion could not bear,
 * and binary lists also for keys it would stop the process on.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Files.h"

#include <QDateTime>

#include <plist/plist.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <memory>

namespace vzt::plist {
namespace {

/// Property lists count seconds from the start of 2001.
constexpr qint64 kEpoch = 978307200;
// Shared by the checks on raw bytes and by `toValue`, which counts the root as depth 0.
constexpr int kMaximumDepth = 256;

using Node = std::unique_ptr<void, decltype([](plist_t node) { plist_free(node); })>;

template <class T>
using Allocated = std::unique_ptr<T, decltype([](T* memory) { free(memory); })>;

/// The library reads and writes reals by the C locale's rules, which in many countries use a comma.
class PlainLocale {
public:
    PlainLocale()
    {
        // Made once and kept. `uselocale` changes the calling thread only, so other threads go on
        // with their own locale, and an instance must end on the thread that made it.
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
        // Returning here frees the unfinished array along with the elements already in it.
        if (!element)
            return nullptr;
        // The array takes over the element, hence `release`; keeping ownership here would free it
        // twice.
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

/// What a value of a given type becomes in a property list.
enum class Form { Boolean, Integer, Real, Text, Data, Date, Array, Dictionary, None };

// Decides for both `toNode` and `canHold`, so the check and the conversion agree on single values.
// An invalid variant falls to `None`.
Form formOf(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool: return Form::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Form::Integer;
    case QMetaType::Float:
    case QMetaType::Double: return Form::Real;
    case QMetaType::QString: return Form::Text;
    case QMetaType::QByteArray: return Form::Data;
    case QMetaType::QDateTime: return Form::Date;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return Form::Array;
    case QMetaType::QVariantHash:
    case QMetaType::QVariantMap: return Form::Dictionary;
    default: return Form::None;
    }
}

Node toNode(const QVariant& value)
{
    switch (formOf(value.typeId())) {
    case Form::Boolean: return Node(plist_new_bool(value.toBool()));
    // A negative number goes in as its 64-bit pattern and `toValue` casts it back: -1 is held as
    // 2^64 - 1.
    case Form::Integer: return Node(plist_new_uint(value.toLongLong()));
    case Form::Real: return Node(plist_new_real(value.toDouble()));
    // The library takes a C string, which would end at the first NUL. Dropping those characters
    // turns "a", NUL, "b" into "ab" instead of "a".
    case Form::Text: return Node(plist_new_string(value.toString().remove(QChar(0)).toUtf8().constData()));
    case Form::Data: return Node(plist_new_data(value.toByteArray().constData(), value.toByteArray().size()));
    case Form::Date: {
        // Unix time 978307260 becomes 60. Dates more than about 68 years from 2001 do not fit 32
        // bits and are held at the limit; fractions of a second are dropped.
        const qint64 seconds = value.toDateTime().toSecsSinceEpoch() - kEpoch;
        return Node(plist_new_date(int32_t(std::clamp<qint64>(seconds, INT32_MIN, INT32_MAX)), 0));
    }
    case Form::Array: return arrayNode(value.toList());
    case Form::Dictionary: return dictionaryNode(value.toMap());
    case Form::None: return nullptr;
    }
    return nullptr;
}

QVariant toValue(plist_t node, int depth);

QVariant arrayValue(plist_t array, int depth)
{
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    // The caller has to free the iterator. The elements still belong to the tree and must not be
    // freed here.
    const Allocated<void> owner(iterator);

    QVariantList values;
    for (;;) {
        plist_t element = nullptr;
        plist_array_next_item(array, iterator, &element);
        if (!element)
            return values;
        values.append(toValue(element, depth + 1));
        // An invalid value marks failure, so one unreadable element makes the whole list invalid,
        // and so on up to `parse`.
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
        // The library allocates a key for each step. After the last entry it is null, which `free`
        // accepts.
        const Allocated<char> keyOwner(key);
        if (!element)
            return values;
        // A repeated key replaces the value read before it.
        if (!values.insert(QString::fromUtf8(key), toValue(element, depth + 1))->isValid())
            return {};
    }
}

template <class T>
T scalar(plist_t node, void (*read)(plist_t, T*))
{
    // Starts at zero, so a reader that writes nothing still gives a defined value.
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
        // Copies the bytes, because `parse` frees the tree they point into.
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
    // Counts open containers from the tags alone, without parsing. An empty element such as
    // "<array/>" opens nothing, so "<array><array/></array>" reaches 1. The scan stops as soon as
    // the limit is passed.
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

/// The objects of a binary list as its trailer and offset table place them, for the checks that must come before the
/// library reads it. Every answer is bounded by the bytes, whatever they hold.
class BinaryObjects {
public:
    static constexpr int kDictionary = 0xd, kArray = 0xa, kSet = 0xc, kAsciiString = 0x5, kUtf16String = 0x6,
                         kInteger = 0x1;

    explicit BinaryObjects(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData()))
        , m_size(quint64(bytes.size()))
    {
        // With at least 40 bytes present, the three trailer reads below cannot fail, which is why
        // they are dereferenced unchecked. Shorter input leaves the list invalid.
        if (m_size < 8 + kTrailer)
            return;
        const uchar* trailer = m_data + m_size - kTrailer;
        m_offsetWidth = trailer[6];
        m_referenceWidth = trailer[7];
        m_objects = *number(m_size - kTrailer + 8, 8);
        m_top = *number(m_size - kTrailer + 16, 8);
        m_table = *number(m_size - kTrailer + 24, 8);
        // The widths are tested before one is used as divisor, and dividing avoids a product that
        // could overflow. A table at 100 in 140 bytes with offsets 2 wide has room for 20 objects
        // at most. This also bounds `count()` by the size of the input.
        m_isValid = m_offsetWidth >= 1 && m_offsetWidth <= 8 && m_referenceWidth >= 1 && m_referenceWidth <= 8
            && m_table < m_size && m_objects <= (m_size - m_table) / m_offsetWidth;
    }

    bool isValid() const { return m_isValid; }
    quint64 count() const { return m_objects; }
    quint64 top() const { return m_top; }
    quint64 referenceWidth() const { return m_referenceWidth; }
    quint64 size() const { return m_size; }
    const uchar* data() const { return m_data; }

    std::optional<quint64> number(quint64 at, quint64 width) const
    {
        // Compares with the bytes that remain, since `at + width` could wrap around.
        if (width < 1 || width > 8 || at > m_size || width > m_size - at)
            return std::nullopt;
        quint64 value = 0;
        // The highest byte comes first: 01 02 reads as 258.
        for (quint64 index = 0; index < width; ++index)
            value = value << 8 | m_data[at + index];
        return value;
    }

    std::optional<quint64> offsetOf(quint64 object) const
    {
        const auto at = object < m_objects ? number(m_table + object * m_offsetWidth, m_offsetWidth) : std::nullopt;
        // An offset outside the bytes counts as none, so a position from here can go straight to
        // `kindAt`, which does not check.
        return at && *at < m_size ? at : std::nullopt;
    }

    int kindAt(quint64 at) const { return m_data[at] >> 4; }

    /// Where the contents of the object at `at` start, and how many units it holds. A length above 14 follows the
    /// marker as an integer object of 2^N bytes.
    std::optional<std::pair<quint64, quint64>> extent(quint64 at) const
    {
        if (at >= m_size)
            return std::nullopt;
        // The marker 0xd3 is a dictionary of 3 entries starting at `at + 1`. For 0xaf 0x10 0x14
        // the width is 1 and the length 20, so the contents start at `at + 3`.
        const quint64 length = m_data[at] & 0xf;
        if (length != 0xf)
            return std::pair(at + 1, length);
        if (at + 1 >= m_size || m_data[at + 1] >> 4 != kInteger)
            return std::nullopt;
        // May come to as much as 2^15; `number` refuses anything over 8.
        const quint64 width = quint64(1) << (m_data[at + 1] & 0xf);
        const auto longer = number(at + 2, width);
        return longer ? std::optional(std::pair(at + 2 + width, *longer)) : std::nullopt;
    }

    /// The objects that a container refers to, a dictionary's keys first; nothing for any other object.
    std::vector<quint64> referencesOf(quint64 object) const
    {
        const auto at = offsetOf(object);
        const int kind = at ? kindAt(*at) : 0;
        const auto entries = kind == kDictionary || kind == kArray || kind == kSet ? extent(*at) : std::nullopt;
        const quint64 perEntry = kind == kDictionary ? 2 : 1;
        // A false length is caught here, before the loop collects references. `extent` never
        // places the contents beyond the end, so the subtraction cannot wrap.
        if (!entries || entries->second > (m_size - entries->first) / m_referenceWidth / perEntry)
            return {};
        std::vector<quint64> references;
        for (quint64 index = 0; index < entries->second * perEntry; ++index) {
            if (const auto reference = number(entries->first + index * m_referenceWidth, m_referenceWidth))
                references.push_back(*reference);
        }
        return references;
    }

private:
    static constexpr quint64 kTrailer = 32;

    const uchar* m_data;
    quint64 m_size;
    quint64 m_offsetWidth = 0, m_referenceWidth = 0, m_objects = 0, m_top = 0, m_table = 0;
    bool m_isValid = false;
};

/// Whether a dictionary of a binary list has a key with a NUL character in it, which the library stops the process on
/// when the key is read. Damage of any other kind is left for the library to refuse.
bool hasUnreadableKey(const BinaryObjects& list)
{
    const quint64 size = list.size();
    const uchar* data = list.data();
    const auto isUnreadable = [&](quint64 key) {
        const auto at = list.offsetOf(key);
        const auto string = at ? list.extent(*at) : std::nullopt;
        if (!string)
            return false;
        const int kind = list.kindAt(*at);
        // A UTF-16 length counts units of two bytes, an ASCII length single bytes.
        const quint64 unit = kind == BinaryObjects::kUtf16String ? 2 : 1;
        if ((kind != BinaryObjects::kAsciiString && kind != BinaryObjects::kUtf16String)
            || string->second > (size - string->first) / unit)
            return false;
        for (quint64 index = 0; index < string->second; ++index) {
            const quint64 start = string->first + index * unit;
            // In UTF-16 one zero byte is normal, as in 00 41 for "A"; only a unit with both bytes
            // zero is a NUL.
            if (data[start] == 0 && (unit == 1 || data[start + 1] == 0))
                return true;
        }
        return false;
    };

    // Goes through the object table instead of following references, so a list that holds itself
    // cannot trap this loop.
    for (quint64 object = 0; object < list.count(); ++object) {
        const auto at = list.offsetOf(object);
        if (!at || list.kindAt(*at) != BinaryObjects::kDictionary)
            continue;
        const auto entries = list.extent(*at);
        const quint64 width = list.referenceWidth();
        if (!entries || entries->second > (size - entries->first) / width)
            continue;
        // The keys' references come first, so the first `entries->second` of them are exactly the
        // keys.
        for (quint64 entry = 0; entry < entries->second; ++entry) {
            const auto key = list.number(entries->first + entry * width, width);
            if (key && isUnreadable(*key))
                return true;
        }
    }
    return false;
}

/// Whether the containers of a binary list nest deeper than any list is read, or hold themselves. The library builds
/// and frees the tree by recursion, so such a list must not reach it: it would run out of stack.
bool isTooDeep(const BinaryObjects& list)
{
    constexpr int kUnknown = -1, kOnPath = -2;
    // Holds the levels below each measured object, 0 for one without contents. Sizing it by
    // `count()` relies on `isValid()` having been checked.
    std::vector<int> heights(list.count(), kUnknown);
    // Each object is measured once, and the recursion goes no deeper than the deepest list that is read.
    const std::function<bool(quint64, int)> isTooDeepAt = [&](quint64 object, int depth) {
        // Answers three cases: past the limit is too deep, an object met again on its own path is
        // a cycle and also too deep, and a reference to no object is passed over.
        if (depth > kMaximumDepth || object >= heights.size() || heights[object] == kOnPath)
            return depth > kMaximumDepth || object < heights.size();
        if (heights[object] != kUnknown)
            return depth + heights[object] > kMaximumDepth;
        heights[object] = kOnPath;
        int height = 0;
        for (const quint64 reference : list.referencesOf(object)) {
            if (isTooDeepAt(reference, depth + 1))
                return true;
            // A child that was not too deep has its final height by now, so neither marker can
            // enter the maximum.
            if (reference < heights.size())
                height = std::max(height, heights[reference] + 1);
        }
        heights[object] = height;
        return false;
    };
    return isTooDeepAt(list.top(), 0);
}

std::optional<QByteArray> serialise(const QVariant& root, void (*write)(plist_t, char**, uint32_t*))
{
    const Node node = toNode(root);
    if (!node)
        return std::nullopt;

    // In force from here to the return, so that reals are written with a point.
    const PlainLocale locale;
    char* bytes = nullptr;
    uint32_t length = 0;
    write(node.get(), &bytes, &length);
    const Allocated<char> owner(bytes);
    // The bytes are copied before `owner` frees the library's buffer.
    return bytes ? std::optional(QByteArray(bytes, length)) : std::nullopt;
}

std::optional<QVariant> parse(const QByteArray& bytes, void (*read)(const char*, uint32_t, plist_t*))
{
    if (bytes.isEmpty())
        return std::nullopt;

    const PlainLocale locale;
    plist_t root = nullptr;
    read(bytes.constData(), uint32_t(bytes.size()), &root);
    // Frees the tree on return, which is possible because `toValue` keeps no pointers into it.
    const Node owner(root);
    const QVariant value = root ? toValue(root, 0) : QVariant();
    return value.isValid() ? std::optional(value) : std::nullopt;
}

} // namespace

bool canHold(const QVariant& root)
{
    // Lists are read in place: a copy of each would cost more than the check.
    switch (root.typeId()) {
    case QMetaType::QVariantList:
        // The type id has just been matched, which makes the cast valid. An empty list passes.
        return std::ranges::all_of(*static_cast<const QVariantList*>(root.constData()), canHold);
    case QMetaType::QVariantHash:
        return std::ranges::all_of(*static_cast<const QVariantHash*>(root.constData()), canHold);
    case QMetaType::QVariantMap:
        // Iterating over a Qt map visits its values, so keys are not examined.
        return std::ranges::all_of(*static_cast<const QVariantMap*>(root.constData()), canHold);
    default: return formOf(root.typeId()) != Form::None;
    }
}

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
    // Both checks rely on a plausible trailer and table. Without one they are skipped and the
    // library judges the bytes.
    if (const BinaryObjects list(bytes); list.isValid() && (hasUnreadableKey(list) || isTooDeep(list)))
        return std::nullopt;
    return parse(bytes, plist_from_bin);
}

bool writeFile(const QString& path, const QVariant& root)
{
    const auto xml = toXml(root);
    // If the conversion fails, `files::write` is not called and an existing file stays as it was.
    return xml && files::write(path, *xml);
}

std::optional<QVariant> readFile(const QString& path)
{
    // A file that cannot be read becomes empty text, which `fromXml` refuses for its missing end
    // tag.
    return fromXml(files::read(path).value_or(QByteArray()));
}

} // namespace vzt::plist
