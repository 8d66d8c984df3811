/*
 * Formats and parses numbers through ICU, opening a formatter for each call and closing it when
 * the call ends. Errors collect in one status, which decides between a result and nothing.
 */
#include "platform/foundation/NumberFormat.h"

#include "platform/foundation/Device.h"

#include <unicode/unum.h>

namespace vzt {
namespace {

using Formatter = std::unique_ptr<UNumberFormat, decltype(&unum_close)>;

UNumberFormatStyle icuStyle(NumberStyle style)
{
    switch (style) {
    case NumberStyle::Decimal: return UNUM_DECIMAL;
    case NumberStyle::Currency: return UNUM_CURRENCY;
    case NumberStyle::Percent: return UNUM_PERCENT;
    case NumberStyle::Scientific: return UNUM_SCIENTIFIC;
    case NumberStyle::SpellOut: return UNUM_SPELLOUT;
    case NumberStyle::Plain: break;
    }
    // Of the styles used here, only this one takes the pattern given to `unum_open`. With "#",
    // 1234.6 is written as 1235.
    return UNUM_PATTERN_DECIMAL;
}

/// Every call that is handed a failed status does nothing, so one check at the end is enough.
Formatter open(const NumberFormat& format, UErrorCode& status)
{
    const QByteArray locale = (format.locale.isEmpty() ? device::localeIdentifier() : format.locale).toUtf8();
    return {unum_open(icuStyle(format.style), u"#", -1, locale.constData(), nullptr, &status), unum_close};
}

} // namespace

QString NumberFormat::format(double number) const
{
    UErrorCode status = U_ZERO_ERROR;
    const Formatter formatter = open(*this, status);
    std::array<char16_t, 512> text;
    // Text longer than the buffer sets a failed status and so gives an empty string.
    const int length = unum_formatDouble(formatter.get(), number, text.data(), text.size(), nullptr, &status);
    return U_SUCCESS(status) ? QString::fromUtf16(text.data(), length) : QString();
}

std::optional<double> NumberFormat::parse(const QString& text) const
{
    UErrorCode status = U_ZERO_ERROR;
    const Formatter formatter = open(*this, status);
    int32_t end = 0;
    const double number = unum_parseDouble(formatter.get(), QStringView(text).utf16(), text.size(), &end, &status);
    // "12ab" stops at 2 of 4 characters and gives nothing. Empty text fails on `end > 0`.
    return U_SUCCESS(status) && end > 0 && end == text.size() ? std::optional(number) : std::nullopt;
}

} // namespace vzt
