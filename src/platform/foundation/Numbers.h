#pragma once

#include <QString>
#include <QVariant>

/// Lenient reading of numbers: leading white space is skipped, reading stops at the first foreign character ("12ab" is
/// 12), text without a number is 0, and what is too large saturates.
namespace vzt {

int intValue(const QString& text);
qint64 longLongValue(const QString& text);
double doubleValue(const QString& text);
/// True when the first character after blanks, a sign and zeros is one of "YyTt" or a digit from 1 to 9.
bool boolValue(const QString& text);

/// The same for a value that may be a number, a boolean or a text. Anything else is 0.
qint64 integerOf(const QVariant& value);
double doubleOf(const QVariant& value);
bool boolOf(const QVariant& value);

} // namespace vzt
