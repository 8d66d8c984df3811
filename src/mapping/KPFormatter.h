#pragma once

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NumberFormat.h"

#include <QString>
#include <QVariant>

namespace vzt {

/// Converts between a field's text in the data and its value in the model. Parses share it across threads.
class KPFormatterDelegate {
public:
    virtual ~KPFormatterDelegate() = default;

    /// Both give an invalid value for what they cannot convert.
    virtual QVariant objectFromString(const QString& text) const = 0;
    virtual QVariant stringFromObject(const QVariant& object) const = 0;
};

class KPDateFormatter : public KPFormatterDelegate {
public:
    explicit KPDateFormatter(DateFormat format = {});

    QVariant objectFromString(const QString& text) const override;
    QVariant stringFromObject(const QVariant& object) const override;

    DateFormat formatter;
};

class KPNumberFormatter : public KPFormatterDelegate {
public:
    explicit KPNumberFormatter(NumberFormat format = {});

    QVariant objectFromString(const QString& text) const override;
    QVariant stringFromObject(const QVariant& object) const override;

    NumberFormat formatter;
};

} // namespace vzt
