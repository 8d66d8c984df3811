/*
 * Parses the dates of feeds and answers calendar questions about them. Parsing tries patterns in
 * order and takes the first that fits; the general form then falls back to milliseconds. Questions
 * about days and hours first convert the date to the clock's time zone, so the zone in which a
 * date arrives does not change the answer.
 */
#include "content/text/VZTDateUtil.h"

#include "platform/foundation/Clock.h"

#include <QRegularExpression>

namespace vzt {
namespace {

QDateTime local(const QDateTime& date)
{
    return date.toTimeZone(clock::timeZone());
}

std::optional<QDateTime> firstReading(
    const QString& text, std::initializer_list<const char*> patterns, const QTimeZone& timeZone)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const char* pattern : patterns) {
        if (auto date = DateFormat{pattern, "en_US", timeZone}.parse(text))
            return date;
    }
    return std::nullopt;
}

std::optional<QDateTime> dateFromMilliseconds(const QString& text)
{
    // Longer runs of digits mean dates beyond the year 9999, where calendar arithmetic overflows.
    constexpr double kLatest = 253402300799999;
    thread_local const QRegularExpression digits(R"((\d{5,}))");

    bool isNumber = false;
    // Without a match the captured text is empty and the conversion fails. A double takes runs of
    // digits too long for `qint64`, which are then cut to the limit before the cast, where they
    // would overflow.
    const double milliseconds = digits.match(text).captured(1).toDouble(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::min(milliseconds, kLatest)), Qt::UTC);
}

} // namespace

std::optional<QDateTime> VZTDateUtil::dateFromString(const QString& text)
{
    const auto date = dateFromString(text,
        {"MM/d/yyyy HH:mm:ss 'GMT'", "d MMM yyyy HH:mm:ss 'GMT'", "EEE, d MMM yyyy HH:mm:ss zzzz",
            "d MMM yyyy HH:mm:ss zzzz"});
    return date ? date : dateFromMilliseconds(text);
}

std::optional<QDateTime> VZTDateUtil::dateFromString(const QString& text, std::initializer_list<const char*> patterns)
{
    return firstReading(text, patterns, QTimeZone::utc());
}

std::optional<QDateTime> VZTDateUtil::concreteDateFromRelativeString(const QString& text)
{
    // Such texts name no zone, so they are read in the clock's.
    return firstReading(text, {"hh:mma", "EEE"}, clock::timeZone());
}

QString VZTDateUtil::stringFromDate(const QDateTime& date, const QString& pattern)
{
    if (!date.isValid() || !pattern.endsWith('a'))
        return DateFormat{pattern}.format(date);
    constexpr int kNoon = 12;
    const QString& symbol = hourOf(date) < kNoon ? VZTDateFormatAMSymbol : VZTDateFormatPMSymbol;
    // For 15:05 the pattern "h:mm a" loses its "a" and gives "3:05 ", to which "pm" is added.
    return DateFormat{pattern.chopped(1)}.format(date) + symbol;
}

DateFormat VZTDateUtil::dateFormatterWithDateFormat(
    const QString& format, const QTimeZone& timeZone, const QString& locale)
{
    return {format, locale, timeZone};
}

bool VZTDateUtil::isDateToday(const QDateTime& date)
{
    return local(date).date() == clock::now().date();
}

bool VZTDateUtil::isDateYesterday(const QDateTime& date)
{
    // A date is yesterday's if the same time one calendar day later is today. Adding a day instead
    // of 24 hours keeps this right when daylight saving changes.
    return isDateToday(dateByAddingOneDay(date));
}

QDateTime VZTDateUtil::dateByAddingOneDay(const QDateTime& date)
{
    return local(date).addDays(1);
}

int VZTDateUtil::weekdayOf(const QDateTime& date)
{
    // Qt counts from Monday as 1 to Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 =
    // 7.
    return local(date).date().dayOfWeek() % Qt::Sunday + 1;
}

int VZTDateUtil::hourOf(const QDateTime& date)
{
    return local(date).time().hour();
}

} // namespace vzt
