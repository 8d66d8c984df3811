/*
 * Writes the library's log lines through Qt's info output, behind one atomic switch for the
 * process that `print` checks before formatting anything.
 */
#include "networking/KPNLogger.h"

#include <QtDebug>

#include <atomic>

namespace vzt::KPNLogger {
namespace {

std::atomic<bool> isEnabled = false;

} // namespace

bool enabled()
{
    return isEnabled;
}

void setEnabled(bool enabled)
{
    isEnabled = enabled;
}

void print(const char* format, const QString& argument)
{
    if (isEnabled)
        qInfo().noquote() << QString::fromUtf8(format).replace("%@", argument);
}

} // namespace vzt::KPNLogger
