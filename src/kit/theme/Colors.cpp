/*
 * Computes greys, see-through colours and random ones, and looks up a programme's colour by its
 * name.
 */
#include "kit/theme/Colors.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>

namespace vzt::colors {

QColor withWhite(qreal level, qreal alpha)
{
    const auto grey = float(std::clamp(level, 0.0, 1.0));
    return withAlpha(QColor::fromRgbF(grey, grey, grey), alpha);
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

QColor randomColor()
{
    // The masks keep the hue below 1, and saturation and value between 0.5 and 127 / 256 + 0.5,
    // about 0.996.
    const auto share = [](quint32 mask) { return float(QRandomGenerator::global()->generate() & mask) / 256; };
    return QColor::fromHsvF(share(0xff), share(0x7f) + 0.5f, share(0x7f) + 0.5f).toRgb();
}

QColor showColorForShowName(const QString& name)
{
    // Keys must be in lower case, since the name is lowered before the lookup.
    static const QHash<QString, QColor> programmes{
        {"morning tide", {204, 112, 12}},
        {"the evening report", {36, 59, 107}},
        {"out there", {63, 125, 78}},
        {"bay weekend", {31, 138, 158}},
        {"close up", {106, 61, 171}},
    };
    return programmes.value(name.toLower(), black());
}

} // namespace vzt::colors
