/*
 * Moves optional texts between attributes, archives, dictionaries and log lines, driven by short
 * lists of keys and fields. The lists for reading hold references, so the readers write straight
 * into the caller's object.
 */
#include "radio/catalogue/core/Fields.h"

#include "platform/foundation/Numbers.h"

namespace vzt::radio {

int integerIn(const OptionalText& text)
{
    return text ? intValue(*text) : 0;
}

OptionalText artworkPath(const Attributes& attributes)
{
    const auto path = attributes.find("path");
    // Host "img" and path "/a.jpg" give "img/a.jpg". A host without a path gives nothing.
    return path ? OptionalText(attributes.value("host") + *path) : std::nullopt;
}

void readPresent(const Attributes& attributes, std::initializer_list<FieldByKey> fields)
{
    for (const auto& [key, field] : fields) {
        // The test is for presence, not content, so a key with an empty value still replaces the
        // old text.
        if (auto value = attributes.find(key))
            field = std::move(value);
    }
}

void readAll(const Attributes& attributes, std::initializer_list<FieldByKey> fields)
{
    for (const auto& [key, field] : fields)
        field = attributes.find(key);
}

void readFlag(const Attributes& attributes, QAnyStringView key, bool& flag, int threshold)
{
    // With the default threshold of 0, "1" sets the flag and "0" clears it.
    if (const auto value = attributes.find(key))
        flag = integerIn(value) > threshold;
}

void encodeTexts(Coder& coder, std::initializer_list<ValueByKey> values)
{
    for (const auto& [key, value] : values)
        coder.encode(key.toString(), value);
}

void decodeTexts(const Coder& coder, std::initializer_list<FieldByKey> fields)
{
    // Assigns each field whatever the archive returns, so earlier values do not survive.
    for (const auto& [key, field] : fields)
        field = coder.string(key.toString());
}

QVariantMap dictionaryOf(std::initializer_list<ValueByKey> values)
{
    QVariantMap dictionary;
    for (const auto& [key, value] : values) {
        if (value)
            dictionary.insert(key.toString(), *value);
    }
    return dictionary;
}

QVariantMap dictionaryUpToFirstGap(std::initializer_list<ValueByKey> values)
{
    QVariantMap dictionary;
    for (const auto& [key, value] : values) {
        // The order of the list matters: with values for the first and third key only, just the
        // first is kept.
        if (!value)
            break;
        dictionary.insert(key.toString(), *value);
    }
    return dictionary;
}

Attributes attributesOf(const QVariantMap& dictionary)
{
    Attributes attributes;
    // Values pass through QVariant's text form, so the number 7 becomes "7".
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry)
        attributes.set(entry.key(), entry.value().toString());
    return attributes;
}

QString describe(const QString& className, const void* address, std::initializer_list<ValueByKey> values)
{
    QString text = '<' + className + ": 0x" + QString::number(quintptr(address), 16);
    for (const auto& [key, value] : values) {
        if (value)
            text += "; " + key.toString() + " = " + *value;
    }
    return text + '>';
}

} // namespace vzt::radio
