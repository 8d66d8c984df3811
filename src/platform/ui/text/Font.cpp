/*
 * Resolves face names to Qt fonts and to metrics through one registry shared by the whole process.
 * A Font holds just a name and a size, and looks the face up when it is asked for metrics or a
 * QFont, so registering a face again also affects fonts that already exist. Metrics are measured
 * once for each face and then scaled by the point size.
 */
#include "platform/ui/text/Font.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace vzt::ui {

namespace {

const QString kSystemFamily = QStringLiteral("Lato");
constexpr qreal kLargestPointSize = 1000;
/// Metrics come in whole pixels, so they are taken once from a large font and scaled.
constexpr int kMeasuringPixelSize = 1000;
/// The share of a font's line gap that goes above the text, which leaves capitals in the middle of the line.
constexpr qreal kLeadingAbove = 0.75;

/// As shares of the point size.
struct Metrics {
    qreal ascent;
    qreal descent;
    qreal capHeight;
};

// The registry is seeded with these names and the system fonts look them up, so both must get them
// from here.
QString systemFaceName(bool bold, bool italic)
{
    if (bold)
        return italic ? QStringLiteral("System-BoldItalic") : QStringLiteral("System-Bold");
    return italic ? QStringLiteral("System-Italic") : QStringLiteral("System");
}

struct Registry {
    Registry()
    {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true})
                faces.insert(systemFaceName(bold, italic), {.weight = bold ? 700 : 400, .italic = italic});
        }
    }

    // Guards the three maps below. It isn't recursive, so code that holds it must not call face()
    // or metricsOf().
    std::mutex mutex;
    QHash<QString, FontFace> faces;
    QHash<QString, Metrics> metrics;
    std::map<std::tuple<QString, bool, bool>, QString> familyMembers;
};

Registry& registry()
{
    // Never deleted, so fonts used while other statics are being destroyed still find it.
    static auto* const registry = new Registry;
    return *registry;
}

QFont makeQFont(const FontFace& face, int pixelSize)
{
    QFont font(face.family.isEmpty() ? kSystemFamily : face.family, -1, face.weight, face.italic);
    // Qt accepts only pixel sizes above 0, and a tiny font may have been rounded down to 0.
    font.setPixelSize(std::max(pixelSize, 1));
    // Unhinted text has the same measure at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

Metrics metricsOf(const QString& faceName)
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    if (const auto known = fonts.metrics.constFind(faceName); known != fonts.metrics.constEnd())
        return *known;

    const QFontMetricsF measured(makeQFont(fonts.faces.value(faceName), kMeasuringPixelSize));
    // A negative line gap counts as none. An ascent of 900, a descent of 200 and a gap of 100 give
    // 975 and 225, so a 20 point font has an ascender of 19.5 and a descender of -4.5.
    const qreal leading = std::max(measured.leading(), 0.0);
    const qreal ascent = measured.ascent() + leading * kLeadingAbove;
    const qreal descent = measured.descent() + leading * (1 - kLeadingAbove);
    return *fonts.metrics.insert(faceName,
        {ascent / kMeasuringPixelSize, descent / kMeasuringPixelSize, measured.capHeight() / kMeasuringPixelSize});
}

} // namespace

Font::Font(const QString& faceName, qreal pointSize)
    : m_faceName(faceName)
    , m_pointSize(pointSize > 0 ? std::min(pointSize, kLargestPointSize) : kDefaultSize)
{
}

Font Font::system(qreal pointSize)
{
    return {systemFaceName(false, false), pointSize};
}

Font Font::boldSystem(qreal pointSize)
{
    return {systemFaceName(true, false), pointSize};
}

Font Font::italicSystem(qreal pointSize)
{
    return {systemFaceName(false, true), pointSize};
}

Font Font::inFamily(const QString& family, bool bold, bool italic, qreal pointSize)
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    const auto member = fonts.familyMembers.find({family, bold, italic});
    // An unknown member falls back to the system face of the same weight and slant, and the family
    // name is lost.
    return {member != fonts.familyMembers.end() ? member->second : systemFaceName(bold, italic), pointSize};
}

void Font::registerFace(const QString& faceName, const FontFace& face)
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    fonts.faces.insert(faceName, face);
    // Dropped under the same lock as the insert, so no thread can pair the new face with metrics
    // of the old one.
    fonts.metrics.remove(faceName);
}

bool Font::isRegistered(const QString& faceName)
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    return fonts.faces.contains(faceName);
}

void Font::registerFamilyMember(const QString& faceName, const QString& family, bool bold, bool italic)
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    // A later face for the same family, weight and slant replaces the earlier one. The face itself
    // need not be registered yet.
    fonts.familyMembers[{family, bold, italic}] = faceName;
}

FontFace Font::face() const
{
    auto& fonts = registry();
    const std::lock_guard lock(fonts.mutex);
    return fonts.faces.value(m_faceName);
}

qreal Font::ascender() const
{
    return metricsOf(m_faceName).ascent * m_pointSize;
}

qreal Font::descender() const
{
    // Metrics hold the descent as a positive share, while callers get it as a negative distance
    // from the baseline.
    return -metricsOf(m_faceName).descent * m_pointSize;
}

qreal Font::capHeight() const
{
    return metricsOf(m_faceName).capHeight * m_pointSize;
}

QFont Font::toQFont(qreal unitsPerPoint) const
{
    // face() has released the lock by the time the font is made. The size is rounded to whole
    // pixels, so 13 points at 1.5 units each become 20, while the metrics above stay unrounded.
    return makeQFont(face(), qRound(m_pointSize * unitsPerPoint));
}

} // namespace vzt::ui
