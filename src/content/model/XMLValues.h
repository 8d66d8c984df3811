#pragma once

#include <QVariant>

/// Reading XML that was converted to nested dictionaries, where an element that occurs once is no list.
namespace vzt::xmlValues {

/// The dictionaries of the child elements called `name`, in document order.
inline QList<QVariantMap> elements(const QVariantMap& parent, const QString& name)
{
    const QVariant value = parent.value(name);
    QList<QVariantMap> found;
    for (const QVariant& element : value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value}) {
        if (element.typeId() == QMetaType::QVariantMap)
            found.append(element.toMap());
    }
    return found;
}

inline QVariantMap firstElement(const QVariantMap& parent, const QString& name)
{
    return elements(parent, name).value(0);
}

} // namespace vzt::xmlValues
