#pragma once

#include "platform/foundation/Archive.h"
#include "platform/foundation/Xml.h"

#include <QString>

#include <initializer_list>
#include <optional>

/// The catalogue keeps values as the text that the service sent, and tells a missing value from an empty one.
namespace vzt::radio {

using OptionalText = std::optional<QString>;
/// The attributes of the element that describes an item, or a dictionary in the same form: `{{"id", "7"}}`.
using Attributes = xml::Attributes;

inline QString orEmpty(const OptionalText& text)
{
    return text.value_or(QString());
}

inline bool hasText(const OptionalText& text)
{
    return text && !text->isEmpty();
}

/// Two missing values are not the same.
inline bool sameText(const OptionalText& first, const OptionalText& second)
{
    return first && first == second;
}

/// The leading integer, or 0.
int integerIn(const OptionalText& text);
/// An artwork element's "host" followed by its "path"; the path alone when there is no host.
OptionalText artworkPath(const Attributes& attributes);

/// A text field and the key that it has in a dictionary or an archive.
struct FieldByKey {
    QAnyStringView key;
    OptionalText& field;
};

struct ValueByKey {
    QAnyStringView key;
    OptionalText value;
};

/// A missing key leaves its field as it is.
void readPresent(const Attributes& attributes, std::initializer_list<FieldByKey> fields);
/// A missing key clears its field.
void readAll(const Attributes& attributes, std::initializer_list<FieldByKey> fields);
/// Sets `flag` to whether the key's integer is above `threshold`, unless the key is missing.
void readFlag(const Attributes& attributes, QAnyStringView key, bool& flag, int threshold = 0);

/// Copies those of the optional `fields` that have a value in `source`.
template <class T, class... Fields>
void takeKnown(T& target, const T& source, Fields T::*... fields)
{
    ((source.*fields ? void(target.*fields = source.*fields) : void()), ...);
}

void encodeTexts(Coder& coder, std::initializer_list<ValueByKey> values);
void decodeTexts(const Coder& coder, std::initializer_list<FieldByKey> fields);

/// Missing values are left out.
QVariantMap dictionaryOf(std::initializer_list<ValueByKey> values);
/// Ends before the first missing value.
QVariantMap dictionaryUpToFirstGap(std::initializer_list<ValueByKey> values);
Attributes attributesOf(const QVariantMap& dictionary);

/// "<Class: 0x1234; key = value>" for the log, without the missing values.
QString describe(const QString& className, const void* address, std::initializer_list<ValueByKey> values);

} // namespace vzt::radio
