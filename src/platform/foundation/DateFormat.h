#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace vzt {

/// Reads and writes dates by a Unicode date pattern, zone names included. Cheap to make, and safe on any thread.
struct DateFormat {
    /// For dates that machines exchange.
    static constexpr const char* kFixedEnglish = "en_US_POSIX";

    QString pattern;
    /// Empty for the device's locale.
    QString locale;
    /// For writing, and for reading text that names no zone. Invalid for the clock's zone.
    QTimeZone timeZone;

    /// "Jul 6, 2026, 8:00 AM", as the device's locale writes it.
    static DateFormat mediumDateAndShortTime();

    /// Empty for an invalid date.
    QString format(const QDateTime& date) const;
    /// Nothing unless the whole text fits the pattern.
    std::optional<QDateTime> parse(const QString& text) const;
};

/// "m:ss", as players show a time: 65 is "1:05", 3725 is "62:05", and a negative count "0:00".
QString minutesAndSeconds(qint64 seconds);

} // namespace vzt
