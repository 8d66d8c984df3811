/*
 * Holds a fixed table of advertisers and makes their pictures and pages from templates. Each
 * template names its placeholders in braces, and one function fills them from an advertiser's
 * fields. Pages are returned as filled HTML, while banners and thumbnails are filled as SVG and
 * then painted into a PNG. Nothing is cached, so each call draws again. Painting the banner's text
 * needs a QGuiApplication to exist.
 */
#include "tools/newsroom/ads/Advertisers.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace vzt::newsroom::ads {

namespace {

// Pixels to a point along each side, so a banner of 320 x 50 becomes 960 x 150 pixels.
constexpr int kScale = 3;

// The emblem goes in first, because it can hold {accent} and {dark} placeholders of its own, which
// the later steps then fill. Words are escaped for HTML and SVG, but the emblem and the colours go
// in as they are. A placeholder that the template lacks is passed over.
QString filled(QString text, const Advertiser& advertiser)
{
    return text.replace("{emblem}", advertiser.emblem)
        .replace("{dark}", advertiser.dark)
        .replace("{light}", advertiser.light)
        .replace("{accent}", advertiser.accent)
        .replace("{name}", advertiser.name.toHtmlEscaped())
        .replace("{slogan}", advertiser.slogan.toHtmlEscaped())
        .replace("{action}", advertiser.callToAction.toHtmlEscaped())
        .replace("{headline}", advertiser.headline.toHtmlEscaped())
        .replace("{story}", advertiser.story.toHtmlEscaped());
}

// Lays `shapes` over a diagonal gradient, in coordinates that run up to `size`. The shapes may
// hold placeholders, since `filled` runs on the whole SVG.
QByteArray png(const QString& shapes, const QSize& size, const Advertiser& advertiser)
{
    const QString svg = QStringLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %1 %2">
<defs><linearGradient id="ground" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>
<rect width="%1" height="%2" fill="url(#ground)"/>%3</svg>)svg")
                            .arg(QString::number(size.width()), QString::number(size.height()), shapes);
    // The pixels start uninitialised and the format has no transparency, so the ground rectangle
    // has to cover them all.
    QImage image(size * kScale, QImage::Format_RGB32);
    QPainter painter(&image);
    // Given no bounds, the renderer fits the view box to the whole image, and this is what applies
    // `kScale`.
    QSvgRenderer(filled(svg, advertiser).toUtf8()).render(&painter);
    // Painting has to end before the image is read for saving.
    painter.end();

    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
std::span<const Advertiser> advertisers()
{
    // The values follow the order of the struct's fields, with the dark, light and accent colours
    // just before the emblem. An id goes into paths and queries unescaped, so it must be plain
    // letters.
    static const Advertiser all[] = {
        {"lantern", "Lantern Coffee", "Roasted on the quay every morning", "Find a café",
            "Five small changes that make a better cup of coffee at home",
            "Buy less, and buy it more often. Grind just before you brew, let the kettle rest for half a minute, warm "
            "the cup, and weigh what you use. Or come down to the quay, where the first roast is ready at six.",
            "#33190d", "#7a4420", "#ffc566",
            R"(<path d="M20 42h50v20a22 22 0 0 1-22 22h-6a22 22 0 0 1-22-22z" fill="#fff"/>
<g fill="none" stroke-width="5" stroke-linecap="round"><path d="M70 49h4a9 9 0 0 1 0 19h-6M18 90h56" stroke="#fff"/>
<path d="M33 33c-6-8 6-10 0-19M46 33c-6-8 6-10 0-19M59 33c-6-8 6-10 0-19" stroke="{accent}"/></g>)"},
        {"tidewater", "Tidewater Cycles", "Free tune-up with every new bike", "Book a ride",
            "The three coast roads that every cyclist should ride once",
            "Start with the lighthouse loop, which is flat and ends at a bakery. The salt marsh causeway is best at "
            "low tide, and the climb to Gannet Head is worth every bend. We lend maps, helmets and advice.",
            "#06403f", "#12867c", "#ffe27a",
            R"(<g fill="none" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round">
<g stroke="#fff"><circle cx="22" cy="62" r="17"/><circle cx="78" cy="62" r="17"/></g>
<path d="M22 62l15-25h33L48 62zM48 62L34 29M28 28h13M78 62L66 24h10" stroke="{accent}"/></g>)"},
        {"gull", "Gull & Anchor Books", "Two floors of stories by the harbour", "Browse",
            "Ten novels our booksellers could not put down this year",
            "We asked everyone behind the counter for the one book that made them miss their stop. The list has two "
            "shipwrecks, a family of beekeepers and a very polite ghost. All ten are on the table by the door.",
            "#45122b", "#97304f", "#ffd9a8",
            R"(<path d="M48 46C38 38 22 38 10 42v42c12-4 28-4 38 3zM52 46c10-8 26-8 38-4v42c-12-4-28-4-38 3z" fill="#fff"/>
<path d="M28 20q13-9 22 7q9-16 22-7" fill="none" stroke="{accent}" stroke-width="5" stroke-linecap="round"
stroke-linejoin="round"/>)"},
        {"ferries", "Marrow Bay Ferries", "The islands are 20 minutes away", "Timetable",
            "How to spend a perfect day on the islands without a car",
            "Take the first boat out, walk the cliff path while the seals are still on the rocks, and have lunch at "
            "the old pilot house. Boats return every half hour until dusk, and bicycles travel free.",
            "#0c2550", "#2467b5", "#8fe0ff",
            R"(<path d="M10 56h80L78 74H22zM26 36h44l6 16H22z" fill="#fff"/><path d="M42 20h14l2 13H41z" fill="{accent}"/>
<g fill="{dark}"><circle cx="35" cy="44" r="3"/><circle cx="48" cy="44" r="3"/><circle cx="61" cy="44" r="3"/></g>
<path d="M10 84q10-8 20 0t20 0t20 0t20 0" fill="none" stroke="{accent}" stroke-width="5" stroke-linecap="round"/>)"},
    };
    return all;
}

// In the scaled group three units make a point. The name starts at 192 / 3 = 64, and the label is
// centred at 831 / 3 = 277, the middle of the button: 242 + 70 / 2.
QByteArray bannerOf(const Advertiser& advertiser)
{
    // Drawn at three times the size, because letters are spaced in whole units.
    return png(R"svg(<circle cx="14" cy="25" r="42" fill="#fff" fill-opacity="0.1"/>
<g transform="translate(10 6) scale(0.38)">{emblem}</g>
<rect x="242" y="13" width="70" height="24" rx="12" fill="{accent}"/>
<g font-family="Lato" transform="scale(0.33333)">
<text x="192" y="69" font-size="48" font-weight="900" fill="#fff">{name}</text>
<text x="192" y="115" font-size="32" fill="{accent}">{slogan}</text>
<text x="831" y="87" font-size="33" font-weight="bold" text-anchor="middle" fill="{dark}">{action}</text></g>)svg",
        {320, 50}, advertiser);
}

// The emblem's 100 units shrink to 58, so it runs from 21 to 79 across and from 20 to 78 down. The
// PNG has 300 x 300 pixels.
QByteArray thumbnailOf(const Advertiser& advertiser)
{
    return png(R"svg(<circle cx="50" cy="50" r="41" fill="#fff" fill-opacity="0.1"/>
<g transform="translate(21 20) scale(0.58)">{emblem}</g>)svg",
        {100, 100}, advertiser);
}

// Only the exact placeholder names are replaced, so the braces of the style rules stay. The emblem
// goes in as inline SVG and needs no picture request.
QByteArray pageOf(const Advertiser& advertiser)
{
    return filled(R"(<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>{name}</title>
<style>body{margin:0;font:17px/1.5 Lato,sans-serif;color:#333}main{padding:8px 24px}h1{margin:8px 0 0}
header{padding:36px 24px;text-align:center;color:#fff;background:linear-gradient(135deg,{light},{dark})}
header p{margin:0;color:{accent}}h2{line-height:1.2;color:{dark}}</style>
<header><svg width="110" height="110" viewBox="0 0 100 100">{emblem}</svg><h1>{name}</h1><p>{slogan}</p></header>
<main><h2>{headline}</h2><p>{story}</p></main>)",
        advertiser)
        .toUtf8();
}

} // namespace vzt::newsroom::ads
