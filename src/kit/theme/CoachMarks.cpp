// The tutorial's pages: a sketch of a screen over the upper half's gradient, and words in the white lower half.

#include "kit/theme/Artwork.h"
#include "kit/theme/ArtworkLayers.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/Display.h"

#include <QPainter>

#include <map>

namespace vzt::artwork {

namespace {

using Layers = std::vector<Layer>;

// Sketches are laid out in these units whatever the screen. page() scales and centres the result,
// so a layer has to stay within 220 by 230.
constexpr QSizeF kSketchSize{220, 230};
constexpr qreal kBarsAroundPage = 60;
constexpr qreal kTextMargin = 32;
// Ten units below the picture or player, which ends at 36 + 88 = 124.
constexpr qreal kFirstRowTop = 134;
constexpr qreal kRowHeight = 30;

// The two bars reach from top + 2 to top + 18, which centres them on the mark, 20 units high,
// beside them.
void addRow(Layers& layers, qreal top, const Layer& mark, const QColor& ink)
{
    layers.push_back(within({12, top, 20, 20}, mark));
    layers.push_back(within({42, top + 2, 160, 6}, plate(ink, 3)));
    layers.push_back(within({42, top + 12, 104, 6}, plate(ink, 3)));
}

Layers screenSketch(const QColor& ground, const QColor& barInk)
{
    // Layers are painted in order, so the ground comes first and whatever the callers push later
    // lies over it.
    return {plate(ground, 12, colors::withWhite(0.5, 0.5)), within({12, 9, 18, 18}, icon("list", barInk)),
        within({100, 8, 20, 20}, drawing("emblem")), within({190, 9, 18, 18}, icon("inbox", barInk))};
}

/// A home screen: a picture over three headlines, and the corner button.
Layers homeSketch(bool isDark, const QString& pictureIcon)
{
    const QRectF picture(12, 36, 196, 88);
    const QRectF cornerButton(168, 178, 50, 50);
    Layers layers = screenSketch(isDark ? colors::charcoal() : colors::white(), isDark ? kAccentLight : kAccent);
    layers.push_back(within(picture, isDark ? fade({138, 66, 62}, {58, 54, 84}) : fade(kAccentLight, kAccent)));
    layers.push_back(within(picture, icon(pictureIcon, colors::white(), 40)));
    const QColor ink = isDark ? colors::dailyRewindBackgroundColor() : colors::bkgndLTBlue();
    for (int row = 0; row < 3; ++row)
        addRow(layers, kFirstRowTop + row * kRowHeight, disc(ink), ink);
    // Pushed after the rows because they overlap: the button's area starts at x = 168, and the
    // upper bar of the third headline runs to 202.
    layers.push_back(within(cornerButton, raisedDisc(colors::mainDarkBlue(), 36)));
    layers.push_back(within(cornerButton, drawing("mark", 22)));
    return layers;
}

Layers inboxSketch()
{
    const Layers marks{
        drawing("emblem"), icon("star-fill", kGold, 18), icon("bell-fill", colors::alertCenterFollowUp(), 18)};
    Layers layers = screenSketch(colors::white(), kAccent);
    // Overlaps the upper right corner of the inbox icon, so it has to follow the layers of the
    // bar.
    layers.push_back(within({200, 7, 10, 10}, disc(colors::alertRed())));
    // With no picture above them, the rows start three heights further up: their tops run from 134
    // - 90 = 44 to 134 + 60 = 194. The three marks come round twice.
    for (int row = 0; row < 6; ++row)
        addRow(layers, kFirstRowTop + (row - 3) * kRowHeight, marks[row % marks.size()], colors::bkgndLTBlue());
    return layers;
}

Layers watchAndReadSketch()
{
    const QRectF player(12, 36, 196, 88);
    Layers layers = screenSketch(colors::white(), kAccent);
    layers.push_back(within(player, fade(colors::dailyRewindBackgroundColor(), colors::charcoal())));
    layers.push_back(within(player, icon("play-circle", colors::white(), 36)));
    // Lies along the player's bottom edge, from 121 to 124, and covers 120 of its 196 units, like
    // a video partly played.
    layers.push_back(within({12, 121, 120, 3}, plate(kAccentLight)));
    for (int line = 0; line < 7; ++line) {
        const QRectF words(12, kFirstRowTop + 2 + line * 12, line % 4 == 2 ? 130 : 196, 6);
        layers.push_back(within(words, plate(colors::bkgndLTBlue(), 3)));
    }
    return layers;
}

// The page takes its size from the display at the time of this call and keeps it in the recipe.
// The drawing layer captures its own copy of the sketch, so it does not depend on the caller's
// list living on.
Recipe page(const Layers& sketch, const QString& title, const QString& text)
{
    const QSizeF size = display::size() - QSizeF(0, kBarsAroundPage);
    // For a display 660 high the page is 600 and the half 300, so the title starts at 300 + 45 =
    // 345 and the text at 385.
    const qreal half = qRound(size.height() / 2);
    const qreal textWidth = size.width() - 2 * kTextMargin;
    const qreal titleTop = half + qRound(half * 0.15);

    // On a short screen the sketch shrinks, to leave some gradient above and below it.
    const Layer scaledSketch = [=](QPainter& painter, const QRectF& rect) {
        // Shrinking starts once the half is below 270. At 200 the scale is 160 / 230, about 0.7,
        // which leaves 20 above and 20 below; at 300 it stays 1.
        const qreal scale = std::min(1.0, (half - 40) / kSketchSize.height());
        // The move comes before the scaling, so its offsets count in page units and not in
        // shrunken sketch units.
        painter.translate(qRound((rect.width() - kSketchSize.width() * scale) / 2),
            qRound((half - kSketchSize.height() * scale) / 2));
        painter.scale(scale, scale);
        for (const Layer& layer : sketch)
            layer(painter, {{}, kSketchSize});
    };
    return {size,
        {scaledSketch,
            within(
                {kTextMargin, titleTop, textWidth, 40}, caption(title, fonts::eveningEdition(), colors::titleHeader())),
            within(
                {kTextMargin, titleTop + 40, textWidth, 110}, caption(text, fonts::bodyCopy(), colors::bodyCopy()))}};
}

} // namespace

namespace {

/// What each page says, drawn under its sketch.
struct PageWords {
    // Both the key of the page's sketch in addCoachMarks and the start of its artwork's name.
    const char* name;
    const char* title;
    const char* text;
};

constexpr PageWords kPageWords[] = {
    {"topstories", "top stories",
        "The news that matters now, all day long. Tap the button in the corner to move between your home screens."},
    {"dailyrewind", "daily rewind",
        "Catch up in the evening. The day’s best videos play one after another, in the order you choose."},
    {"alertcenter", "your inbox",
        "Breaking news and saved stories in one place. Tap the star on a story to keep it and follow what happens."},
    {"watchread", "watch and read",
        "Start a story’s video and go on reading. It keeps playing at the top of the page while you scroll."},
};

} // namespace

void addCoachMarks(Table& table)
{
    const std::map<QString, Layers> sketches
        = {{"topstories", homeSketch(false, "newspaper")}, {"dailyrewind", homeSketch(true, "play-circle")},
            {"alertcenter", inboxSketch()}, {"watchread", watchAndReadSketch()}};
    // Pages are drawn for the screen at hand, so tall and short screens can share them.
    for (const PageWords& words : kPageWords) {
        // at() throws for a name without a sketch, so a new entry in kPageWords needs one in the
        // map above.
        const Recipe recipe = page(sketches.at(words.name), words.title, words.text);
        table[words.name + QString("_coachmark_screen")] = table[words.name + QString("_coachmark_screen-568h")]
            = recipe;
    }
}

// Compares only the start of the name, so the -568h variant finds the same words as the plain one.
// An unknown name gives an empty result.
CoachMarkWords coachMarkWords(const QString& name)
{
    for (const PageWords& words : kPageWords) {
        if (name.startsWith(words.name + QString("_coachmark_screen")))
            return {words.title, words.text};
    }
    return {};
}

} // namespace vzt::artwork
