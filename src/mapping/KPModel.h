#pragma once

#include "platform/foundation/Object.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace vzt {

struct KPModelClass;

/// An object whose properties a schema can read and write by name.
///
/// A model class opens with `KP_MODEL` and lists its mapped properties in its source file; see KPModelClass.h. An
/// absent text is the null `QString`, so `isEmpty()` covers absent and empty, and `isNull()` tells them apart.
class KPModel : public Object {
public:
    virtual const KPModelClass& modelClass() const = 0;

    /// Through the property's getter. Invalid when the value is absent or there is no such property.
    QVariant valueForKey(const QString& propertyName) const;
    /// Through the property's setter. A value of the wrong kind counts as absent.
    void setValueForKey(const QVariant& value, const QString& propertyName);
};

/// A model as a property's value; several travel as a `QVariantList` of these. Null gives an invalid value.
QVariant modelValue(std::shared_ptr<KPModel> model);
std::shared_ptr<KPModel> modelIn(const QVariant& value);

/// The elements of a list that are `T`s.
template <class T>
std::vector<std::shared_ptr<T>> modelsIn(const QVariant& list)
{
    std::vector<std::shared_ptr<T>> models;
    const QVariantList elements = list.toList();
    for (const QVariant& element : elements) {
        if (auto model = std::dynamic_pointer_cast<T>(modelIn(element)))
            models.push_back(std::move(model));
    }
    return models;
}

} // namespace vzt

// clang-format off

/// Declares a model class's description, which its source file defines.
#define KP_MODEL \
    static const KPModelClass& staticModelClass(); \
    const KPModelClass& modelClass() const override { return staticModelClass(); } \
    static_assert(true)

/// A member `m_name` with its public getter and setter.
#define KP_PROPERTY(Type, name, setter) \
private: \
    Type m_##name{}; \
public: \
    Type name() const { return m_##name; } \
    void setter(Type value) { m_##name = std::move(value); } \
    static_assert(true)

/// The same for a list of shared objects, none of which is null.
#define KP_LIST(Element, name, setter) \
private: \
    std::vector<std::shared_ptr<Element>> m_##name; \
public: \
    const std::vector<std::shared_ptr<Element>>& name() const { return m_##name; } \
    void setter(std::vector<std::shared_ptr<Element>> value) { m_##name = std::move(value); } \
    static_assert(true)

// clang-format on
