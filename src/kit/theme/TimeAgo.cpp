/*
 * Turns a date into a short age in English or Russian, or into a written date once it is three
 * hours away. `timeAgo` picks the wording by distance, and its counted forms go through
 * `stringFromFormat`, which adds a plural marker, looks up the translation and only then puts in
 * the number. `timeAgoForDate` joins that text to a clock glyph and styles the two separately.
 */
#include "kit/theme/TimeAgo.h"

#include "content/text/VZTDateUtil.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"

#include <cmath>

namespace vzt {

namespace {

constexpr Seconds kJustNow = 5s;
constexpr Seconds kRecent = 3h;
constexpr Seconds kYear = 365 * 24h;
constexpr qreal kGlyphSize = 12;

QString unbreakable(QString text)
{
    return text.replace(u' ', QChar::Nbsp);
}

bool readerPrefersRussian()
{
    return device::language() == "ru";
}

QString translated(QString key)
{
    // The underscores are plural markers, part of the key only. A key that is not listed comes
    // back unchanged, as "%dh" does.
    static const QHash<QString, QString> russian{
        {"Just now", "Только что"},
        {"A minute ago", "Минуту назад"},
        {"%d seconds ago", "%d секунд назад"},
        {"%d _seconds ago", "%d секунды назад"},
        {"%d __seconds ago", "%d секунду назад"},
        {"%dm ago", "%d мин назад"},
        {"%d_m ago", "%d мин назад"},
        {"%d__m ago", "%d мин назад"},
        {"%d_h ago", "%d часа назад"},
        {"%d__h ago", "%d час назад"},
        // These stand in a pattern that stays English.
        {"%d_h", "%dh"},
        {"%d__h", "%dh"},
        {"%d_m", "%dm"},
        {"%d__m", "%dm"},
    };
    // The keys are written with plain spaces, so no-break spaces must go before the lookup.
    // `unbreakable` puts them back.
    key.replace(QChar::Nbsp, u' ');
    return unbreakable(readerPrefersRussian() ? russian.value(key, key) : key);
}

QString hoursAgo(int hours, int minutes)
{
    if (minutes == 0)
        return stringFromFormat("%%d%@h ago", hours);
    // 65 minutes arrive as 1 and 5 and give "1h, 5m ago".
    return unbreakable("%1, %2 ago").arg(stringFromFormat("%%d%@h", hours), stringFromFormat("%%d%@m", minutes));
}

} // namespace

QString timeAgo(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const Seconds age = clock::since(date);
    const Seconds distance = std::chrono::abs(age);
    // Tests the signed age, so a date over a year ahead falls through to the next test. It must
    // come first, since that test would catch old dates too.
    if (age >= kYear)
        return VZTDateUtil::stringFromDate(date, VZTDateFormatOldFullDate);
    if (distance >= kRecent)
        return unbreakable(VZTDateUtil::stringFromDate(date, VZTDateFormatFullDate));

    const int minutes = int(distance / 1min);
    if (distance < kJustNow)
        return translated("Just now");
    if (distance < 1min)
        return stringFromFormat("%%d %@seconds ago", int(distance.count()));
    if (distance < 2min)
        return translated("A minute ago");
    return distance < 1h ? stringFromFormat("%%d%@m ago", minutes) : hoursAgo(minutes / 60, minutes % 60);
}

QString timeAgoGlyph(const QDateTime& date)
{
    return date.isValid() && clock::since(date) < kRecent ? VZTDateFormatClockGlyph : QString();
}

ui::AttributedString timeAgoForDate(const QDateTime& date, const ui::TextAttributes& glyphAttributes,
    const ui::TextAttributes& textAttributes, const QColor& textColor)
{
    const ui::TextAttributes usualGlyph{.font = fonts::socialFontOfSize(kGlyphSize), .color = QColor(Qt::red)};
    const ui::TextAttributes usualText{.font = fonts::storyDate(), .color = textColor};

    const QString glyph = timeAgoGlyph(date);
    const QString text = glyph.isEmpty() ? timeAgo(date) : glyph + QChar(QChar::Nbsp) + timeAgo(date);
    ui::AttributedString result(text, usualText.merged(textAttributes));
    // Covers the glyph alone; the space after it keeps the text's font.
    result.addAttributes(usualGlyph.merged(glyphAttributes), {0, int(glyph.size())});
    return result;
}

QString stringFromFormat(const QString& format, int value)
{
    // In Russian, "%%d%@m ago" with 21 becomes "%d__m ago", then "%d мин назад", then "21 мин
    // назад".
    const QString key = QString(format).replace("%@", getLocaleFormatUnderscoresWithValue(value)).replace("%%", "%");
    return translated(key).replace("%d", QString::number(value));
}

QString getLocaleFormatUnderscoresWithValue(double value)
{
    if (!readerPrefersRussian() || std::fmod(std::nearbyint(value), 100) == 11)
        return {};
    const double lastDigit = std::fmod(std::floor(value), 10);
    if (lastDigit == 1)
        return QStringLiteral("__");
    return lastDigit >= 2 && lastDigit <= 4 ? QStringLiteral("_") : QString();
}

} // namespace vzt
