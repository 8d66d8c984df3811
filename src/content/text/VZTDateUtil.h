#pragma once

#include "platform/foundation/DateFormat.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vzt {

inline const QString VZTDateFormatFullDate = QStringLiteral("MMM d, h:mm a");
inline const QString VZTDateFormatOldFullDate = QStringLiteral("MMM d, yyyy, h:mm a");
inline const QString VZTDateFormatAMSymbol = QStringLiteral("am");
inline const QString VZTDateFormatPMSymbol = QStringLiteral("pm");
/// Letters that the icon fonts draw as marks.
inline const QString VZTDateFormatClockGlyph = QStringLiteral("B");
inline const QString VZTDateFormatTwitterGlyph = QStringLiteral("A");

/// The dates of feeds, the configuration and pushes. Days are those of the clock's time zone. Safe on any thread.
class VZTDateUtil {
public:
    /// Reads the four feed formats, or else the first run of five or more digits as milliseconds since 1970.
    static std::optional<QDateTime> dateFromString(const QString& text);
    /// By the first of the patterns that fits, in English, and in GMT unless the text names a zone.
    static std::optional<QDateTime> dateFromString(const QString& text, std::initializer_list<const char*> patterns);
    /// Reads "07:30PM" or "Sat". Only the clock time or the weekday of the result means anything.
    static std::optional<QDateTime> concreteDateFromRelativeString(const QString& text);

    /// In the device's locale and zone, with "am" or "pm" for the marker that ends one of the patterns above.
    static QString stringFromDate(const QDateTime& date, const QString& pattern);
    static DateFormat dateFormatterWithDateFormat(
        const QString& format, const QTimeZone& timeZone, const QString& locale);

    static bool isDateToday(const QDateTime& date);
    static bool isDateYesterday(const QDateTime& date);
    static QDateTime dateByAddingOneDay(const QDateTime& date);
    /// From 1 for Sunday to 7 for Saturday.
    static int weekdayOf(const QDateTime& date);
    static int hourOf(const QDateTime& date);
};

} // namespace vzt
