/*
 * Turns JSON bytes into models and models into compact JSON, leaving the mapping of each object to
 * the inherited dictionary operations. Reading parses the whole document, walks to the key path,
 * then maps an array element by element and anything else as one model. Writing gathers one
 * dictionary per model and checks the finished tree before Qt encodes it.
 */
#include "mapping/KPJSONModelSerializer.h"

#include <QJsonDocument>
#include <QStringList>

#include <cmath>

namespace vzt {
namespace {

const char kReadFailure[] = "Failed to deserialize JSON from NSData, inspect underlying error details.";
const char kWriteFailure[] = "Failed to serialize JSON to NSData, inspect underlying error details.";

/// Qt would write a value that JSON cannot hold as null or as some text, and so lose it unnoticed.
bool isValidJSON(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList: return std::ranges::all_of(value.toList(), isValidJSON);
    case QMetaType::QVariantMap: return std::ranges::all_of(value.toMap().values(), isValidJSON);
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QStringList: return true;
    // An invalid variant, a date or another non-number becomes NAN here and fails, as do real NaN
    // and infinity.
    default: return std::isfinite(kp::realIn(value).value_or(NAN));
    }
}

QJsonValue valueAtKeyPath(const QJsonDocument& document, const QString& keyPath)
{
    QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // Empty parts are skipped, so an empty path yields the root. A step into something that is no
    // object continues from an empty one: "a.b" on {"a": 5} ends as undefined.
    for (const QString& key : keyPath.split('.', Qt::SkipEmptyParts))
        value = value.toObject().value(key);
    return value;
}

} // namespace

KPMapped<QVariant> KPJSONModelSerializer::deserializeFromData(
    const QByteArray& data, const KPModelClass& rootClass, const QString& objectRootKeyPath) const
{
    if (data.isEmpty())
        return {};

    QJsonParseError fault;
    const auto document = QJsonDocument::fromJson(data, &fault);
    if (fault.error != QJsonParseError::NoError)
        return {.error = serializationError(kReadFailure, Error{"JSON", fault.error, fault.errorString()})};

    const QJsonValue root = valueAtKeyPath(document, objectRootKeyPath);
    if (root.isArray())
        return deserializeFromArray(root.toArray(), rootClass);
    auto [object, error] = deserializeFromDictionary(root, rootClass);
    return {modelValue(std::move(object)), std::move(error)};
}

KPMapped<QVariant> KPJSONModelSerializer::deserializeFromArray(
    const QJsonArray& array, const KPModelClass& rootClass) const
{
    QVariantList models;
    std::optional<Error> lastError;
    for (const QJsonValue& element : array) {
        // Skipped elements leave no gap, so positions in the result can differ from those in the
        // array.
        if (!element.isObject())
            continue;
        auto [object, error] = deserializeFromDictionary(element, rootClass);
        if (object)
            models.append(modelValue(std::move(object)));
        // An error does not stop the loop: models already read are kept, and a later error
        // replaces an earlier one.
        if (error)
            lastError = std::move(error);
    }
    return {models, std::move(lastError)};
}

KPMapped<std::optional<QByteArray>> KPJSONModelSerializer::serializeToData(const QVariant& modelOrList) const
{
    const Error notJSON = serializationError(kWriteFailure, Error{.domain = KPDataErrorDomain});
    const bool isList = modelOrList.typeId() == QMetaType::QVariantList;

    QVariantList dictionaries;
    for (const QVariant& element : isList ? modelOrList.toList() : QVariantList{modelOrList}) {
        const auto model = modelIn(element);
        if (!model)
            return {.error = notJSON};
        auto [dictionary, error] = serializeToDictionary(*model);
        if (!dictionary)
            return {.error = std::move(error)};
        dictionaries.append(*dictionary);
    }

    // A single model has left exactly one dictionary by now, so first() has an element to return;
    // an empty list takes the other branch and becomes [].
    const QVariant root = isList ? QVariant(dictionaries) : dictionaries.first();
    if (!isValidJSON(root))
        return {.error = notJSON};
    return {QJsonDocument::fromVariant(root).toJson(QJsonDocument::Compact)};
}

} // namespace vzt
