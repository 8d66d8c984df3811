/*
 * Connects the face names used in the code with installed families, and picks a face by font key
 * and style. registerFaces tells ui::Font what stands behind each name, and the map in
 * vztFontMapForFontKey leads from key and style to such a name. Most of the sized functions go
 * through styledFont, which joins the two steps. A face name therefore has to be spelled the same
 * in the registration and in the map.
 */
#include "kit/theme/Fonts.h"

#include <array>

namespace vzt::fonts {

namespace {

constexpr const char* kProximaNovaKey = "ProximaNova";
constexpr const char* kModernKey = "VZTModern";
constexpr const char* kSocialFace = "TwitterFont";

// Unscoped, so that the values convert by themselves where a face is registered.
enum Weight { Light = 300, Regular = 400, SemiBold = 600, Bold = 700, Black = 900 };

// The order of the faces matters: light, regular, italic, bold, bold italic and, last, semibold.
QHash<QString, QString> stylesOf(const std::array<const char*, 6>& faces)
{
    return {{"Light", faces[0]}, {"Regular", faces[1]}, {"Italic", faces[2]}, {"Bold", faces[3]},
        {"BoldItalic", faces[4]}, {"SemiBold", faces[5]}};
}

// An unknown key or style is not caught here: the lookup gives an empty name, and the font is made
// with that.
ui::Font styledFont(const QString& fontKey, const QString& style, qreal size)
{
    return {vztFontNameForFontKey(fontKey, style), size};
}

/// The faces are a family's regular, italic, bold and bold italic.
void registerFamily(const QString& family, const QString& installedFamily, const std::array<const char*, 4>& faces)
{
    auto face = faces.begin();
    // Bold is the outer loop, so the faces are taken in the order regular, italic, bold, bold
    // italic.
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            ui::Font::registerFace(*face, {installedFamily, bold ? Bold : Regular, italic});
            // Moves on to the next face only here, after both registrations have used the same
            // one.
            ui::Font::registerFamilyMember(*face++, family, bold, italic);
        }
    }
}

} // namespace

void registerFaces()
{
    registerFamily(kHouseFamily, "Lato",
        {"ProximaNova-Regular", "ProximaNova-RegularIt", "ProximaNova-Bold", "ProximaNova-BoldIt"});
    // Rests on the same installed family as the house fonts, so the two differ in name but not in
    // shape.
    registerFamily("Helvetica Neue", "Lato",
        {"HelveticaNeue", "HelveticaNeue-Italic", "HelveticaNeue-Bold", "HelveticaNeue-BoldItalic"});
    registerFamily(kDyslexicFamily, "OpenDyslexic",
        {"OpenDyslexic-Regular", "OpenDyslexic-Italic", "OpenDyslexic-Bold", "OpenDyslexic-BoldItalic"});
    // These weights lie outside the four members of a family, so they are registered as single
    // faces and reached by name.
    ui::Font::registerFace("ProximaNova-Light", {"Lato", Light});
    ui::Font::registerFace("ProximaNova-Semibold", {"Lato", SemiBold});
    ui::Font::registerFace("VZTModernBold", {"Lato", Black});
    ui::Font::registerFace("CourierNewPSMT", {"monospace", Regular});
    ui::Font::registerFace("CourierNewPS-BoldMT", {"monospace", Bold});
    // Has no installed family: its letters stand for drawn symbols, A for the social glyph and B
    // for the clock.
    ui::Font::registerFace(kSocialFace, {.symbols = {{u'A', "glyph_social"}, {u'B', "glyph_clock"}}});
}

QString defaultFontName()
{
    return QStringLiteral("VZTFontDefaults");
}

QHash<QString, QString> vztFontMapForFontKey(const QString& fontKey)
{
    // Built once, on the first call, and never deleted, so it stays usable while other static
    // objects are destroyed at exit. Each key fills all six styles, repeating a face where it has
    // none of its own: the default key's Light is its regular face and its SemiBold the bold one.
    static const auto* const map = new QHash<QString, QHash<QString, QString>>{
        {defaultFontName(),
            stylesOf({"HelveticaNeue", "HelveticaNeue", "HelveticaNeue-Italic", "HelveticaNeue-Bold",
                "HelveticaNeue-BoldItalic", "HelveticaNeue-Bold"})},
        {kProximaNovaKey,
            stylesOf({"ProximaNova-Light", "ProximaNova-Regular", "ProximaNova-RegularIt", "ProximaNova-Bold",
                "ProximaNova-BoldIt", "ProximaNova-Semibold"})},
        {kModernKey,
            stylesOf({"VZTModernBold", "VZTModernBold", "VZTModernBold", "VZTModernBold", "VZTModernBold",
                "HelveticaNeue-Bold"})},
    };
    // An unknown key gives an empty map, which in turn makes the name lookups return an empty
    // string.
    return map->value(fontKey);
}

QString vztFontNameForFontKey(const QString& fontKey, const QString& style)
{
    return vztFontMapForFontKey(fontKey).value(style);
}

QString vztFontNameForStyle(const QString& style)
{
    return vztFontNameForFontKey(defaultFontName(), style);
}

ui::Font vztFontOfSize(qreal size, const QString& fontKey)
{
    return styledFont(fontKey, "Regular", size);
}

ui::Font lightVZTFontOfSize(qreal size, const QString& fontKey)
{
    return styledFont(fontKey, "Light", size);
}

ui::Font italicVZTFontOfSize(qreal size, const QString& fontKey)
{
    return styledFont(fontKey, "Italic", size);
}

ui::Font boldVZTFontOfSize(qreal size, const QString& fontKey)
{
    return styledFont(fontKey, "Bold", size);
}

ui::Font boldItalicVZTFontOfSize(qreal size, const QString& fontKey)
{
    return styledFont(fontKey, "BoldItalic", size);
}

ui::Font vztInterfaceFontOfSize(qreal size)
{
    // Names no key, so the interface font follows the default argument of vztFontOfSize.
    return vztFontOfSize(size);
}

ui::Font boldVZTInterfaceFontOfSize(qreal size)
{
    return boldVZTFontOfSize(size);
}

ui::Font proximaNovaFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "Regular", size);
}

ui::Font proximaNovaLightFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "Light", size);
}

ui::Font proximaNovaItalicFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "Italic", size);
}

ui::Font proximaNovaSemiBoldFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "SemiBold", size);
}

ui::Font proximaNovaBoldFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "Bold", size);
}

ui::Font proximaNovaBoldItalicFontOfSize(qreal size)
{
    return styledFont(kProximaNovaKey, "BoldItalic", size);
}

ui::Font vztModernBoldFontOfSize(qreal size)
{
    // This key has one face for all styles but SemiBold, which falls to HelveticaNeue-Bold.
    return styledFont(kModernKey, "Bold", size);
}

ui::Font socialFontOfSize(qreal size)
{
    // Goes straight to the face, past the map, as the symbols have no styles to choose from.
    return {kSocialFace, size};
}

} // namespace vzt::fonts
