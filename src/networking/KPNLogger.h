#pragma once

#include <QString>

/// The library's log. It is off at the start, and safe on any thread.
namespace vzt::KPNLogger {

bool enabled();
void setEnabled(bool enabled);
/// `argument` takes the place of "%@".
void print(const char* format, const QString& argument = {});

} // namespace vzt::KPNLogger
