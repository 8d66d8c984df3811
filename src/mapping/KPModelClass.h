#pragma once

#include "mapping/KPModel.h"

#include <QMap>

#include <limits>

/// How a model class makes its properties known. In its source file:
///
///     KP_MODEL_CLASS(VZTLogo, KPModel, KP_FIELD(name, setName), KP_FIELD(url, setUrl))
///
/// Properties are typed, so a setter only ever sees its own type: a number given for a text arrives as its decimal
/// text, and null or any other mismatch as the type's empty value. A `QVariant` property takes anything.
namespace vzt {

enum class KPPropertyType { Object, Protocol, Int, Boolean, Double, Float, Long, Short, UnsignedInt, Structure };
enum class KPSetterType { Assign, Retain, Copy };

/// What is known of one declared property.
struct KPModelFieldAttributes {
    QString propertyName;
    KPPropertyType propertyType = KPPropertyType::Object;
    KPSetterType setterType = KPSetterType::Assign;
    /// Set when the property holds one model. A function, because classes may refer to each other.
    const KPModelClass& (*propertyClass)() = nullptr;
    /// Set when the property is declared by an interface alone: whether a value implements it.
    bool (*propertyProtocol)(const QVariant&) = nullptr;
    QVariant (*getter)(const KPModel&) = nullptr;
    /// Null for a read-only property.
    void (*setter)(KPModel&, const QVariant&) = nullptr;

    bool readonly() const { return !setter; }
};

struct KPModelClass {
    QString name;
    const KPModelClass* base = nullptr;
    std::shared_ptr<KPModel> (*create)() = nullptr;
    /// Those that the class itself declares.
    std::vector<KPModelFieldAttributes> properties;

    bool isKindOf(const KPModelClass& other) const;
    /// A property of the class or its bases. Of two with one name, the base's wins.
    const KPModelFieldAttributes* property(const QString& propertyName) const;
};

namespace KPModelFieldAttributesFactory {
/// The properties of the class and of its bases, by name.
QMap<QString, KPModelFieldAttributes> fieldAttributesForClass(const KPModelClass& modelClass);
} // namespace KPModelFieldAttributesFactory

namespace kp {

/// Each gives nothing for a value of another kind.
std::optional<QString> textIn(const QVariant& value);
std::optional<qint64> integerIn(const QVariant& value);
std::optional<double> realIn(const QVariant& value);
std::optional<bool> truthIn(const QVariant& value);

/// Converts between a property's type and the values that serializers pass.
template <class T>
struct Value {
    static std::optional<T> read(const QVariant& value)
    {
        if constexpr (std::is_same_v<T, QVariant>) {
            return value;
        } else if constexpr (std::is_same_v<T, QString>) {
            return textIn(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return truthIn(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return realIn(value);
        } else if constexpr (std::is_integral_v<T>) {
            const auto number = integerIn(value);
            if (!number || std::in_range<T>(*number))
                return number;
            return *number < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        } else {
            return value.metaType() == QMetaType::fromType<T>() ? std::optional(value.value<T>()) : std::nullopt;
        }
    }

    static QVariant write(const T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            return value.isNull() ? QVariant() : QVariant(value);
        } else if constexpr (requires { value.isValid(); }) {
            return value.isValid() ? QVariant::fromValue(value) : QVariant();
        } else if constexpr (requires { value.empty(); }) {
            return value.empty() ? QVariant() : QVariant::fromValue(value);
        } else {
            return QVariant::fromValue(value);
        }
    }

    static void describe(KPModelFieldAttributes& attributes)
    {
        using enum KPPropertyType;
        attributes.propertyType = std::is_same_v<T, int> ? Int
            : std::is_same_v<T, bool>                    ? Boolean
            : std::is_same_v<T, double>                  ? Double
            : std::is_same_v<T, float>                   ? Float
            : std::is_same_v<T, long>                    ? Long
            : std::is_same_v<T, short>                   ? Short
            : std::is_same_v<T, unsigned>                ? UnsignedInt
            : std::is_aggregate_v<T>                     ? Structure
                                                         : Object;
        attributes.setterType = std::is_trivially_copyable_v<T> ? KPSetterType::Assign : KPSetterType::Copy;
    }
};

template <class T>
struct Value<std::optional<T>> {
    static std::optional<std::optional<T>> read(const QVariant& value) { return {Value<T>::read(value)}; }
    static QVariant write(const std::optional<T>& value) { return value ? QVariant::fromValue(*value) : QVariant(); }
    static void describe(KPModelFieldAttributes& attributes) { attributes.setterType = KPSetterType::Copy; }
};

template <class T>
struct Value<std::shared_ptr<T>> {
    static std::optional<std::shared_ptr<T>> read(const QVariant& value)
    {
        return std::dynamic_pointer_cast<T>(modelIn(value));
    }
    static QVariant write(const std::shared_ptr<T>& value)
    {
        return modelValue(std::dynamic_pointer_cast<KPModel>(value));
    }
    static void describe(KPModelFieldAttributes& attributes)
    {
        attributes.setterType = KPSetterType::Retain;
        if constexpr (std::is_base_of_v<KPModel, T>) {
            attributes.propertyClass = &T::staticModelClass;
        } else {
            attributes.propertyType = KPPropertyType::Protocol;
            attributes.propertyProtocol = [](const QVariant& value) { return *read(value) != nullptr; };
        }
    }
};

template <class T>
struct Value<std::vector<std::shared_ptr<T>>> {
    static std::optional<std::vector<std::shared_ptr<T>>> read(const QVariant& value) { return modelsIn<T>(value); }
    static QVariant write(const std::vector<std::shared_ptr<T>>& models)
    {
        QVariantList values;
        for (const auto& model : models)
            values.append(modelValue(model));
        return values.isEmpty() ? QVariant() : QVariant(values);
    }
    static void describe(KPModelFieldAttributes& attributes) { attributes.setterType = KPSetterType::Copy; }
};

template <class Model, auto getter, auto setter = nullptr>
KPModelFieldAttributes property(const char* name)
{
    using Type = std::remove_cvref_t<std::invoke_result_t<decltype(getter), const Model&>>;
    KPModelFieldAttributes attributes{.propertyName = QString::fromLatin1(name)};
    Value<Type>::describe(attributes);
    attributes.getter
        = [](const KPModel& model) { return Value<Type>::write((static_cast<const Model&>(model).*getter)()); };
    if constexpr (!std::is_null_pointer_v<decltype(setter)>) {
        attributes.setter = [](KPModel& model, const QVariant& value) {
            (static_cast<Model&>(model).*setter)(Value<Type>::read(value).value_or(Type{}));
        };
    }
    return attributes;
}

template <class Model, class Base>
const KPModelClass* describeClass(const char* name, std::vector<KPModelFieldAttributes> properties)
{
    auto* modelClass = new KPModelClass{.name = QString::fromLatin1(name), .properties = std::move(properties)};
    modelClass->create = []() -> std::shared_ptr<KPModel> { return make<Model>(); };
    if constexpr (requires { Base::staticModelClass(); })
        modelClass->base = &Base::staticModelClass();
    return modelClass;
}

} // namespace kp
} // namespace vzt

/// Defines what `KP_MODEL` declared. Descriptions are never freed, because workers may still parse while the process
/// ends.
#define KP_MODEL_CLASS(Class, Base, ...)                                                                               \
    const KPModelClass& Class::staticModelClass()                                                                      \
    {                                                                                                                  \
        using Model [[maybe_unused]] = Class;                                                                          \
        static const KPModelClass* const description = kp::describeClass<Class, Base>(#Class, {__VA_ARGS__});          \
        return *description;                                                                                           \
    }

#define KP_FIELD(name, setter) kp::property<Model, &Model::name, &Model::setter>(#name)
#define KP_READONLY_FIELD(name) kp::property<Model, &Model::name>(#name)
/// For a property whose getter has another name.
#define KP_NAMED_FIELD(name, getter, setter) kp::property<Model, &Model::getter, &Model::setter>(#name)
