/*
 * Renders log events as text, each richer layout prefixing the line of the simpler one.
 */
#include "radio/base/log/RQLogLayout.h"

#include "platform/foundation/DateFormat.h"
#include "radio/base/text/Format.h"

namespace vzt::radio {

QString RQLogLayout::toString(const RQLogEvent& event) const
{
    return event.message;
}

QString RQSimpleLoggerLayout::toString(const RQLogEvent& event) const
{
    return stringWithFormat("(%@) %@: %@", {event.loggerName, nameForLogLevel(event.level), event.message});
}

QString RQComplexLoggerLayout::toString(const RQLogEvent& event) const
{
    // Seconds become whole milliseconds, the rest cut off: 1.2345 gives 1234. `logTimeOffset` is
    // not added, so the line shows the device's own time.
    const auto time = QDateTime::fromMSecsSinceEpoch(qint64(event.logTime * 1000), Qt::UTC);
    return stringWithFormat("%@ [%@] %@",
        {DateFormat{"yyyy-MM-dd:HH:mm:ss(zzz)"}.format(time), event.threadName, RQSimpleLoggerLayout::toString(event)});
}

} // namespace vzt::radio
