#pragma once

#include <QHash>
#include <QString>

QT_FORWARD_DECLARE_CLASS(QFont)

namespace vzt::ui {

/// What stands behind a face name.
struct FontFace {
    /// An installed family; empty for the system's.
    QString family = {};
    /// 300 is light, 400 regular, 600 semibold, 700 bold and 900 black.
    int weight = 400;
    bool italic = false;
    /// Makes it a symbol face: each of these characters is drawn as the named image, one em wide, in the text's colour.
    QHash<QChar, QString> symbols = {};
};

/// A face at a size in points. Fonts and their registry are safe on any thread.
class Font {
public:
    static constexpr qreal kDefaultSize = 17;

    /// No font. Text that has none is drawn in the system face at the default size.
    Font() = default;
    /// A face that nobody has registered keeps its name and is drawn in the system face.
    Font(const QString& faceName, qreal pointSize);

    static Font system(qreal pointSize = kDefaultSize);
    static Font boldSystem(qreal pointSize = kDefaultSize);
    static Font italicSystem(qreal pointSize = kDefaultSize);
    /// The face registered for a style of a family, else the system face of that style.
    static Font inFamily(const QString& family, bool bold, bool italic, qreal pointSize);

    static void registerFace(const QString& faceName, const FontFace& face);
    static bool isRegistered(const QString& faceName);
    /// Tells `inFamily`, and so HTML, which face is a family's bold or italic.
    static void registerFamilyMember(const QString& faceName, const QString& family, bool bold, bool italic);

    bool isNull() const { return m_faceName.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    const QString& fontName() const { return m_faceName; }
    qreal pointSize() const { return m_pointSize; }
    Font withSize(qreal pointSize) const { return {m_faceName, pointSize}; }
    FontFace face() const;

    qreal ascender() const;
    /// Negative: the distance from the baseline down to the bottom of the line.
    qreal descender() const;
    qreal capHeight() const;
    qreal lineHeight() const { return ascender() - descender(); }

    /// For a painter with `unitsPerPoint` units to the point. The size is rounded to whole units.
    QFont toQFont(qreal unitsPerPoint = 1) const;

    bool operator==(const Font&) const = default;

private:
    QString m_faceName;
    qreal m_pointSize = kDefaultSize;
};

} // namespace vzt::ui
