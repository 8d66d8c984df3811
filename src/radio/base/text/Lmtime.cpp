#include "radio/base/text/Lmtime.h"

#include <QLocale>

#include <clocale>
#include <ctime>

namespace vzt::radio {

QString lmtimeFromDate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return QLocale::c().toString(local, u"ddd, dd MMM yyyy HH:mm:ss ") + local.timeZoneAbbreviation();
}

QDateTime dateFromLmtime(const QString& lmtime)
{
    static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray text = lmtime.toUtf8();
    std::tm fields = {};
    const QByteArray zone
        = QByteArray(strptime_l(text.constData(), "%a, %d %b %Y %H:%M:%S", &fields, english)).trimmed();
    if (zone == "GMT" || zone == "UTC")
        return QDateTime::fromSecsSinceEpoch(timegm(&fields));

    tzset();
    fields.tm_isdst = zone == tzname[1] && zone != tzname[0];
    return QDateTime::fromSecsSinceEpoch(mktime(&fields));
}

} // namespace vzt::radio
