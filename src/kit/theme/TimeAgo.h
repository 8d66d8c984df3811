#pragma once

#include "kit/theme/Colors.h"
#include "platform/ui/text/AttributedString.h"

#include <QDateTime>

namespace vzt {

/// "Just now", "12m ago" or "1h, 5m ago", and from three hours on the date itself. No-break spaces keep it on one
/// line, except for a date that is a year old. Empty for an invalid date.
QString timeAgo(const QDateTime& date);
/// The clock of the social font for a date less than three hours old, else nothing.
QString timeAgoGlyph(const QDateTime& date);
/// Glyph and text, styled for a list. The given attributes are laid over the usual ones.
ui::AttributedString timeAgoForDate(const QDateTime& date, const ui::TextAttributes& glyphAttributes = {},
    const ui::TextAttributes& textAttributes = {}, const QColor& textColor = colors::storyDate());

/// Fills in a template such as "%%d%@m ago": "%@" takes the plural marker, and the translation of that the value.
QString stringFromFormat(const QString& format, int value);
/// What tells the plural forms of Russian apart; empty in other languages.
QString getLocaleFormatUnderscoresWithValue(double value);

} // namespace vzt
