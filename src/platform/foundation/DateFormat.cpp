#include "platform/foundation/DateFormat.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"

#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace vzt {
namespace {

icu::UnicodeString toIcu(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size())};
}

icu::TimeZone* newIcuZone(const QTimeZone& zone)
{
    // Qt calls a fixed offset "UTC+02:00", and ICU "GMT+02:00".
    QString name = QString::fromLatin1(zone.id());
    if (name.startsWith("UTC") && name != "UTC")
        name.replace("UTC", "GMT");
    return icu::TimeZone::createTimeZone(toIcu(name));
}

/// Formatters are slow to make and have state, so they are kept and lent to one thread at a time.
template <class Use>
void withFormatter(const DateFormat& format, Use use)
{
    static std::mutex mutex;
    static auto& formatters = *new std::map<std::pair<QString, QString>, std::unique_ptr<icu::SimpleDateFormat>>;

    const QString locale = format.locale.isEmpty() ? device::localeIdentifier() : format.locale;
    const std::lock_guard lock(mutex);
    auto& formatter = formatters[{format.pattern, locale}];
    if (!formatter) {
        UErrorCode status = U_ZERO_ERROR;
        auto made
            = std::make_unique<icu::SimpleDateFormat>(toIcu(format.pattern), icu::Locale(qPrintable(locale)), status);
        if (U_FAILURE(status))
            return;
        formatter = std::move(made);
    }
    formatter->adoptTimeZone(newIcuZone(format.timeZone.isValid() ? format.timeZone : clock::timeZone()));
    use(*formatter);
}

} // namespace

DateFormat DateFormat::mediumDateAndShortTime()
{
    const std::unique_ptr<icu::DateFormat> styled(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale(qPrintable(device::localeIdentifier()))));
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get()))
        simple->toPattern(pattern);
    return {QString::fromUtf16(pattern.getBuffer(), pattern.length())};
}

QString DateFormat::format(const QDateTime& date) const
{
    icu::UnicodeString text;
    if (date.isValid())
        withFormatter(
            *this, [&](icu::SimpleDateFormat& formatter) { formatter.format(UDate(date.toMSecsSinceEpoch()), text); });
    return QString::fromUtf16(text.getBuffer(), text.length());
}

std::optional<QDateTime> DateFormat::parse(const QString& text) const
{
    const QString trimmed = text.trimmed();
    icu::ParsePosition position;
    UDate milliseconds = 0;
    UErrorCode status = U_ZERO_ERROR;
    withFormatter(*this, [&](icu::SimpleDateFormat& formatter) {
        // The formatter forgives a missing zero; the calendar does not forgive the 36th of July.
        const std::unique_ptr<icu::Calendar> calendar(formatter.getCalendar()->clone());
        calendar->clear();
        calendar->setLenient(false);
        formatter.parse(toIcu(trimmed), *calendar, position);
        milliseconds = calendar->getTime(status);
    });

    if (U_SUCCESS(status) && !trimmed.isEmpty() && position.getIndex() == trimmed.size())
        return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::UTC);

    // Where a zone's long name is expected, servers often send its abbreviation, which ICU then refuses.
    if (pattern.contains("zzzz"))
        return DateFormat{QString(pattern).replace("zzzz", "z"), locale, timeZone}.parse(text);
    return std::nullopt;
}

QString minutesAndSeconds(qint64 seconds)
{
    const qint64 whole = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

} // namespace vzt
