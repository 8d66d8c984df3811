#pragma once

#include <QString>

#include <optional>

namespace vzt {

enum class NumberStyle { Plain, Decimal, Currency, Percent, Scientific, SpellOut };

/// Reads and writes numbers as a locale does. Cheap to make, and safe on any thread.
struct NumberFormat {
    /// `Plain` writes whole numbers without separators.
    NumberStyle style = NumberStyle::Plain;
    /// Empty for the device's locale.
    QString locale;

    QString format(double number) const;
    /// Nothing unless the whole text is a number in this style.
    std::optional<double> parse(const QString& text) const;
};

} // namespace vzt
