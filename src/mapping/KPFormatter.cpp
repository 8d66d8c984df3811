/*
 * Adapts the date and number formats to the two-way conversion that fields use, turning failed
 * parses and unsuitable values into invalid variants.
 */
#include "mapping/KPFormatter.h"

#include "mapping/KPModelClass.h"

namespace vzt {

KPDateFormatter::KPDateFormatter(DateFormat format)
    : formatter(std::move(format))
{
}

QVariant KPDateFormatter::objectFromString(const QString& text) const
{
    // Empty text does not reach the parser and counts as no date.
    const auto date = text.isEmpty() ? std::nullopt : formatter.parse(text);
    return date ? QVariant(*date) : QVariant();
}

QVariant KPDateFormatter::stringFromObject(const QVariant& object) const
{
    return object.typeId() == QMetaType::QDateTime ? QVariant(formatter.format(object.toDateTime())) : QVariant();
}

KPNumberFormatter::KPNumberFormatter(NumberFormat format)
    : formatter(std::move(format))
{
}

QVariant KPNumberFormatter::objectFromString(const QString& text) const
{
    const auto number = formatter.parse(text);
    return number ? QVariant(*number) : QVariant();
}

QVariant KPNumberFormatter::stringFromObject(const QVariant& object) const
{
    // Integers and reals both pass, but a bool or numeric text such as "12" gives an invalid
    // value.
    const auto number = kp::realIn(object);
    return number ? QVariant(formatter.format(*number)) : QVariant();
}

} // namespace vzt
