#include "radio/base/text/Lmtime.h"

#include <QLocale>

namespace vzt::radio {

QString lmtimeFromDate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return QLocale::c().toString(local, u"ddd, dd MMM yyyy HH:mm:ss ") + local.timeZoneAbbreviation();
}

} // namespace vzt::radio
