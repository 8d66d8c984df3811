/*
 * Gives models access to their properties by name, resolves those names through a chain of class
 * descriptions, and converts loosely typed variants to text, numbers and truth values. Reads and
 * writes look the property up first and then call its stored getter or setter, so an unknown name
 * reads as invalid and a write to it does nothing.
 */
#include "mapping/KPModel.h"

#include "mapping/KPModelClass.h"

#include <QLocale>

#include <cmath>

namespace vzt {

QVariant KPModel::valueForKey(const QString& propertyName) const
{
    const auto* property = modelClass().property(propertyName);
    return property ? property->getter(*this) : QVariant();
}

void KPModel::setValueForKey(const QVariant& value, const QString& propertyName)
{
    const auto* property = modelClass().property(propertyName);
    if (property && !property->readonly())
        property->setter(*this, value);
}

QVariant modelValue(std::shared_ptr<KPModel> model)
{
    return model ? QVariant::fromValue(model) : QVariant();
}

std::shared_ptr<KPModel> modelIn(const QVariant& value)
{
    // The type must match exactly: a variant holding a shared_ptr to a derived class gives null.
    // modelValue stores the base pointer type expected here.
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<KPModel>>())
        return nullptr;
    return *static_cast<const std::shared_ptr<KPModel>*>(value.constData());
}

bool KPModelClass::isKindOf(const KPModelClass& other) const
{
    return this == &other || (base && base->isKindOf(other));
}

const KPModelFieldAttributes* KPModelClass::property(const QString& propertyName) const
{
    if (const auto* inherited = base ? base->property(propertyName) : nullptr)
        return inherited;
    const auto found = std::ranges::find(properties, propertyName, &KPModelFieldAttributes::propertyName);
    return found == properties.end() ? nullptr : &*found;
}

QMap<QString, KPModelFieldAttributes> KPModelFieldAttributesFactory::fieldAttributesForClass(
    const KPModelClass& modelClass)
{
    QMap<QString, KPModelFieldAttributes> attributes;
    for (const KPModelClass* declaring = &modelClass; declaring; declaring = declaring->base) {
        // Walking from the class towards its root lets insert overwrite, so a base's property
        // replaces a derived one of the same name, in agreement with property().
        for (const auto& property : declaring->properties)
            attributes.insert(property.propertyName, property);
    }
    return attributes;
}

namespace kp {
namespace {

bool isInteger(int type)
{
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt
        || type == QMetaType::ULongLong || type == QMetaType::Long || type == QMetaType::Short;
}

bool isReal(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

} // namespace

std::optional<QString> textIn(const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        const QString text = value.toString();
        // A null QString means absent in a model, so text that is present but null becomes the
        // empty, non-null string.
        return text.isNull() ? QStringLiteral("") : text;
    }
    if (isInteger(type))
        return value.toString();
    // Fixed notation avoids exponents, and the shortest form drops needless digits: 2.50 becomes
    // "2.5", and 1e21 is written out in full.
    if (isReal(type))
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return std::nullopt;
}

std::optional<qint64> integerIn(const QVariant& value)
{
    const int type = value.typeId();
    if (isInteger(type))
        return value.toLongLong();
    if (!isReal(type) || std::isnan(value.toDouble()))
        return std::nullopt;

    using Limits = std::numeric_limits<qint64>;
    const double real = value.toDouble();
    // double(max) rounds up to 2^63, which qint64 cannot hold, so that bound is tested with >=
    // before the cast, which would be undefined out of range. 1e300 gives the maximum, -1e300 the
    // minimum, and -2.7 gives -2.
    return real >= double(Limits::max()) ? Limits::max() : qint64(std::max(real, double(Limits::min())));
}

std::optional<double> realIn(const QVariant& value)
{
    const int type = value.typeId();
    return isInteger(type) || isReal(type) ? std::optional(value.toDouble()) : std::nullopt;
}

std::optional<bool> truthIn(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const auto number = realIn(value);
    return number ? std::optional(*number != 0) : std::nullopt;
}

} // namespace kp
} // namespace vzt
