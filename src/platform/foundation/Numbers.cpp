/*
 * Reads integers, reals and booleans from text, and from variants by way of the text readers when
 * they hold a string. The sign is split off first and applied last, so the digit loops see
 * magnitudes only.
 */
#include "platform/foundation/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vzt {
namespace {

using Limits = std::numeric_limits<qint64>;

struct SignedText {
    bool isNegative = false;
    QStringView magnitude;
};

SignedText splitSign(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const bool isNegative = trimmed.startsWith('-');
    // Takes off one sign at most, so "+-5" leaves "-5", which reads as 0.
    return {isNegative, trimmed.mid(isNegative || trimmed.startsWith('+') ? 1 : 0)};
}

bool isDigit(QChar character)
{
    return character >= '0' && character <= '9';
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

int intValue(const QString& text)
{
    // Reads 64 bits first, so "3000000000" gives 2147483647 instead of wrapping.
    return int(std::clamp<qint64>(longLongValue(text), INT_MIN, INT_MAX));
}

qint64 longLongValue(const QString& text)
{
    const auto [isNegative, magnitude] = splitSign(text);
    qint64 value = 0;
    for (const QChar character : magnitude) {
        if (!isDigit(character))
            break;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, character.digitValue(), &value))
            return isNegative ? Limits::min() : Limits::max();
    }
    return isNegative ? -value : value;
}

double doubleValue(const QString& text)
{
    const auto [isNegative, magnitude] = splitSign(text);
    // Without this, `from_chars` would accept "inf", "nan" or a second minus.
    if (magnitude.isEmpty() || !(isDigit(magnitude.front()) || magnitude.front() == '.'))
        return 0;

    const QByteArray bytes = magnitude.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.begin(), bytes.end(), value);
    if (error == std::errc::result_out_of_range) {
        const QByteArray number = bytes.left(end - bytes.begin()).toLower();
        // An out-of-range result leaves `value` unset, so the text decides: "1e-400" becomes 0 and
        // "1e400" the largest double. Without an exponent, a whole part of 0 means too small.
        const bool isTiny = number.contains("e-") || (!number.contains('e') && longLongValue(number) == 0);
        value = isTiny ? 0 : std::numeric_limits<double>::max();
    }
    return isNegative ? -value : value;
}

bool boolValue(const QString& text)
{
    const QStringView magnitude = splitSign(text).magnitude;
    const auto first
        = std::find_if(magnitude.begin(), magnitude.end(), [](QChar character) { return character != '0'; });
    // "007" is true by its 7; "0.5" is false, as the first character after the zeros is the point.
    return first != magnitude.end() && QStringView(u"YyTt123456789").contains(*first);
}

qint64 integerOf(const QVariant& value)
{
    if (isText(value))
        return longLongValue(value.toString());
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return value.toLongLong();

    const double real = value.toDouble();
    // The limit rounds to 2^63 as a double, so the strict comparison keeps the cast in range.
    // Reals are cut toward zero: 2.7 gives 2. NaN fails the comparison and becomes 0.
    if (std::abs(real) < double(Limits::max()))
        return qint64(real);
    return std::isnan(real) ? 0 : real < 0 ? Limits::min() : Limits::max();
}

double doubleOf(const QVariant& value)
{
    return isText(value) ? doubleValue(value.toString()) : value.toDouble();
}

bool boolOf(const QVariant& value)
{
    return isText(value) ? boolValue(value.toString()) : value.toDouble() != 0;
}

} // namespace vzt
