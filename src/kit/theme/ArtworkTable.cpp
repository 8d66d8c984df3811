// Every image of the application: its name, its size in points, and its layers.

#include "kit/theme/Artwork.h"
#include "kit/theme/ArtworkLayers.h"
#include "kit/theme/Fonts.h"

#include <QPainter>

namespace vzt::artwork {

namespace {

constexpr QColor kWhite = colors::white();
constexpr QColor kNavy = colors::mainDarkBlue();
constexpr QColor kGrey = colors::MDGreyColor();
constexpr QColor kRed = colors::alertRed();
// Black at 140 of 255, about 55 percent, so a picture beneath shows through.
constexpr QColor kShade{0, 0, 0, 140};

/// An icon alone, in the middle of a square of `box` points if that is given.
Recipe glyph(const QString& name, const QColor& color, qreal side, qreal box = 0)
{
    // A side of 17 in a box of 20 gives a 20 point image with a margin of 1.5 around the icon.
    // Without a box the image is as large as the icon.
    return {QSizeF(side, side).expandedTo({box, box}), {icon(name, color, side)}};
}

/// A white icon on a disc.
Recipe roundel(const QString& name, const QColor& color, qreal diameter, const QColor& outline = {})
{
    // Half the icon's side is rounded and then doubled, which makes the side even, and with an
    // even diameter the margins come out whole. A diameter of 30 gives 7.8, then 8, then an icon
    // of 16 with 7 on each side.
    return {{diameter, diameter}, {disc(color, 0, outline), icon(name, kWhite, 2 * qRound(diameter * 0.26))}};
}

Recipe playRoundel(qreal diameter)
{
    // The triangle's weight lies to the left of its box, so it is moved right by a fiftieth of the
    // diameter. For 36 that is 0.72 with an icon of 24, and drawCentered then rounds the position
    // to a whole pixel.
    return {{diameter, diameter},
        {disc(kShade, 0, kWhite), moved(diameter * 0.02, 0, icon("play-fill", kWhite, qRound(diameter * 0.66)))}};
}

Recipe cross(const QColor& color, qreal side)
{
    // Two diagonals, which stroke keeps inside the square together with their caps.
    return {{side, side}, {stroke(color, 2, {{0, 0}, {1, 1}}), stroke(color, 2, {{1, 0}, {0, 1}})}};
}

/// Reads on any ground.
Recipe closeRoundel(const QColor& color, qreal diameter, qreal box)
{
    // A diameter of 40 gives a cross of 16, and in a box of 50 it starts at 17. A diameter of 24
    // gives 4.8, then 5, then a cross of 10.
    const qreal side = 2 * qRound(diameter * 0.2);
    // The shadow needs room, so a box no larger than the disc gets a flat disc.
    Recipe recipe{{box, box}, {box > diameter ? raisedDisc(color, diameter) : disc(color)}};
    // The loop's range refers to a member of the temporary recipe, which keeps that recipe alive
    // until the loop ends.
    for (const Layer& line : cross(kWhite, side).layers)
        recipe.layers.push_back(within({(box - side) / 2, (box - side) / 2, side, side}, line));
    return recipe;
}

Recipe chevron(const QColor& color, const QSizeF& size, qreal width, Qt::ArrowType direction)
{
    // Shares of the size, in drawing order with the tip in the middle. A left arrow of 12 by 21
    // with a width of 2 runs from (11, 1) through (1, 10.5) to (11, 20). Another arrow type makes
    // at() throw.
    const std::map<Qt::ArrowType, std::vector<QPointF>> points{
        {Qt::LeftArrow, {{1, 0}, {0, 0.5}, {1, 1}}},
        {Qt::RightArrow, {{0, 0}, {1, 0.5}, {0, 1}}},
        {Qt::UpArrow, {{0, 1}, {0.5, 0}, {1, 1}}},
        {Qt::DownArrow, {{0, 0}, {0.5, 1}, {1, 0}}},
    };
    return {size, {stroke(color, width, points.at(direction))}};
}

/// Meant to be stretched, with caps of 8 points.
Recipe stretchable(const QColor& color, qreal radius = 0, const QColor& outline = {})
{
    // 18 is two caps of 8 and 2 points between them. The radius has to stay within a cap, or the
    // stretching would distort the corners.
    return {{18, 18}, {plate(color, radius, outline)}};
}

Recipe pill(const QColor& color, const QSizeF& size)
{
    // Half the height as radius makes the ends semicircles: 8 for a pill of 26 by 16.
    return {size, {plate(color, size.height() / 2)}};
}

/// Adds `name` in one colour, and `name` + "Selected" in another.
void addPair(Table& table, const QString& name, const QColor& normal, const QColor& selected,
    const std::function<Recipe(const QColor&)>& recipe)
{
    // The recipe function is called twice here and not kept, so callers may pass lambdas that
    // capture their locals by reference.
    table[name] = recipe(normal);
    table[name + "Selected"] = recipe(selected);
}

void addBrand(Table& table)
{
    table["AppIcon"] = {{128, 128}, {drawing("emblem")}};
    table["splash_vztnewslogo"] = {{320, 350}, {drawing("splash")}};
    table["vzt_logo"] = {{124, 24}, {drawing("logo")}};
    table["tarnwick_mark"] = glyph("bricks", kNavy, 16);
    table["ic_bestReadsBigStory"] = roundel("collection-fill", colors::MDGreen(), 28);
    // The limit of 19.5 is wider than the image, so the drawing may reach past the sides, where it
    // is cut off. The height of 23 limits it as well.
    table["ic_vzt"] = {{15, 23}, {drawing("mark", 19.5)}};
    table[kVZTDefaultImage]
        = {{384, 216}, {fade({228, 235, 247}, {207, 218, 238}), drawing("mark", 96, {176, 192, 221})}};
    // The same ground and mark as the default image, but square, with the mark limited to half the
    // side: 160 of 320, and 62.5 of 125.
    for (const auto& [name, side] : {std::pair("default_image_v6.jpeg", 320.0), {"default_image_v6_small.jpeg", 125.0}})
        table[name]
            = {{side, side}, {fade({228, 235, 247}, {207, 218, 238}), drawing("mark", side / 2, {176, 192, 221})}};
    table["glyph_social"] = glyph("chat-quote-fill", colors::black(), 18, 20);
    table["glyph_clock"] = glyph("clock", colors::black(), 17, 20);
}

void addBars(Table& table)
{
    // Both names get a copy of one recipe. References into a std::map stay valid while it grows,
    // so the chained assignment can add two keys.
    table["navbar"] = table["navbarLandscape"] = stretchable(kWhite);
    table["navbar_dr"] = stretchable(colors::black());
    table["labelBackground"] = stretchable(colors::clear());
    addPair(table, "ic_nav_backArrow", kAccent, kAccentLight, [](auto& color) {
        return chevron(color, {12, 21}, 2, Qt::LeftArrow);
    });
    // With a line width of 2 in a height of 16, the three lines lie at 1, 8 and 15.
    addPair(table, "ic_menu", kAccent, kAccentLight, [](auto& color) {
        return Recipe{{22, 16},
            {stroke(color, 2, {{0, 0}, {1, 0}}), stroke(color, 2, {{0, 0.5}, {1, 0.5}}),
                stroke(color, 2, {{0, 1}, {1, 1}})}};
    });
    addPair(table, "ic_nav_share", kAccent, kAccentLight, [](auto& color) { return glyph("box-arrow-up", color, 22); });
    table["ic_nav_shareWhite"] = glyph("box-arrow-up", kWhite, 22);
    // Not made by addPair, because the selected star changes its icon as well as its colour.
    table["ic_nav_star"] = glyph("star", kAccent, 22);
    table["ic_nav_starSelected"] = glyph("star-fill", kGold, 22);
    table["ic_inbox"] = glyph("inbox", kAccent, 24);
    table["ic_red_oval"] = pill(kRed, {26, 16});

    // The ticker's badge asks for these three by name and stretches them with caps of 8, so their
    // radius of 3 stays unstretched.
    table["btn_breakingNews"] = stretchable(kRed, 3);
    table["btn_developing"] = stretchable(colors::developingSeperator(), 3);
    table["btn_liveVideo"] = stretchable(kWhite, 3, colors::liveLabel());
    // The sizes of this arrow and of the triangle below match kArrowSize and kPlayMarkSize in
    // VZTTickerIndicatorView.cpp, which lays them out without asking the images. Change both
    // places together.
    table["ic_breakingNewsArrow"] = chevron(kWhite, {4, 8}, 1.25, Qt::RightArrow);
    table["ic_liveVideoArrow"] = {{8, 10}, {triangle(colors::liveLabel())}};

    table["BrowserBackOn"] = chevron(kWhite, {12, 21}, 2, Qt::LeftArrow);
    table["BrowserForwardOn"] = chevron(kWhite, {12, 21}, 2, Qt::RightArrow);
    // The box equals the diameter, so this disc is flat and needs no margin.
    addPair(table, "ic_close", {112, 112, 120}, kAccent, [](auto& color) { return closeRoundel(color, 24, 24); });
    table["mail-icon"] = glyph("envelope", kAccent, 30);
    table["safari-icon"] = glyph("globe2", kAccent, 30);
}

void addSideMenu(Table& table)
{
    table["btn_seg_selected"] = stretchable(kNavy, 4);
    // The plain and selected icons share a side of 16, so a change of state alters the colour
    // alone.
    table["ic_radio"] = glyph("broadcast", kNavy, 16);
    table["ic_radio_selected"] = glyph("broadcast", kWhite, 16);
    table["ic_sponsor"] = glyph("compass-fill", kNavy, 16);
    table["ic_search"] = glyph("search", kGrey, 15);
    table["ic_settings"] = glyph("gear-fill", kNavy, 21);
    table["ic_reorder"] = glyph("list", kGrey, 22);
}

/// A golden line that runs once around the corner button. At both ends of its run there is none of it.
Layer orbit(qreal progress)
{
    return [progress](QPainter& painter, const QRectF& rect) {
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. A quarter
        // turn is therefore the top, and subtracting the eased time runs clockwise from there. The
        // cubic starts and ends slowly, and the clamp holds an end that has not started or has
        // already arrived.
        const auto angleAt = [](qreal time) {
            constexpr int kFullTurn = 360 * 16;
            time = std::clamp(time, 0.0, 1.0);
            return qRound(kFullTurn * (0.25 - time * time * (3 - 2 * time)));
        };
        // The head arrives at two thirds of the progress, and the tail sets out at one third. At
        // 0.5 their times are 0.75 and 0.25, which give -3420 and 540, an arc of 247.5 degrees. At
        // 0 and at 1 the two coincide.
        const int head = angleAt(progress * 1.5);
        const int tail = angleAt(progress * 1.5 - 0.5);
        painter.setPen(QPen(kGold, 2, Qt::SolidLine, Qt::RoundCap));
        // Skipped when empty, so that the round cap leaves no dot. The circle of 36 with a pen of
        // 2 stays within the button's disc of 40.
        if (head != tail)
            painter.drawArc(ui::centered({36, 36}, rect), tail, head - tail);
    };
}

void addHomeScreenButton(
    Table& table, const QString& name, const QString& title, const QString& iconName, const QColor& color)
{
    const auto button = [&](const QColor& fill, const QColor& ink, const QColor& titleColor) {
        // The disc of 62 ends 31 below the middle, and the title is centred 45 below it, which
        // leaves 14 from the disc's edge to the title's centre.
        return Recipe{{92, 112},
            {disc(fill, 62), icon(iconName, ink, 28), moved(0, 45, caption(title, fonts::radioTitle(), titleColor))}};
    };
    // The selected form puts a white icon on a disc of the button's own colour, and the title
    // takes that colour too.
    table[name] = button(colors::alertCenterSeperatorColor(), color, kGrey);
    table[name + "Selected"] = button(color, kWhite, color);
}

void addCircleMenu(Table& table)
{
    // Counted inclusively, so there are 61 frames, btmnav_00000 to btmnav_00060. The first and the
    // last show no golden line, which lets the animation begin and end on the plain button.
    constexpr int kLastFrame = 60;
    for (int frame = 0; frame <= kLastFrame; ++frame) {
        // The cast to qreal matters: dividing the integers would give 0 for each frame before the
        // last.
        table[QString::asprintf("btmnav_%05d", frame)]
            = {{50, 50}, {raisedDisc(kNavy, 40), moved(0, 1, drawing("mark", 24)), orbit(qreal(frame) / kLastFrame)}};
    }
    // The same disc of 40 in a box of 50 as the frames above, so that one can replace the other in
    // place.
    table["btn_close_nav"] = closeRoundel(kNavy, 40, 50);
    table["btn_closedr_nav"] = closeRoundel(colors::dailyRewindBackgroundColor(), 40, 50);
    table["circle_bckgrnd"] = {{310, 310}, {disc(kWhite)}};

    // The menu sets these two off its centre line, and puts the unread count in the middle of the second.
    table["logo_01"] = {{150, 40}, {moved(4.5, 5, drawing("logo", 134))}};
    // The icon's centre lies at (45, 13), so it ends at 25, and the words are centred at 58. The
    // space between them is left for the count.
    table["msg_newitems_line"] = {{96, 72},
        {moved(-3, -23, icon("inbox", kAccent, 24)), moved(-3, 22, caption("new items", fonts::nowPlaying(), kGrey))}};
    table["ic_red_oval_nav"] = pill(kRed, {34, 20});

    addHomeScreenButton(table, "topStories", "top stories", "newspaper", kAccent);
    addHomeScreenButton(table, "bestReads", "best reads", "book-half", {76, 148, 48});
    addHomeScreenButton(table, "dailyRewind", "daily rewind", "rewind-fill", colors::watchAppDailyRewindColor());

    // The fade covers the whole image, and two glows lie over it. In 188 by 334 the light one is
    // centred at (28.2, 66.8) with a radius of 169.2, and the second brings the top colour back at
    // the lower right.
    const auto haze = [](const QColor& top, const QColor& bottom, const QColor& light) {
        return Recipe{{188, 334}, {fade(top, bottom), glow(light, {0.15, 0.2}, 0.9), glow(top, {0.9, 0.75}, 0.7)}};
    };
    table["blur_topstories"] = haze({120, 158, 222}, {52, 88, 152}, {226, 235, 250});
    table["blur_bestreads"] = haze({150, 200, 128}, {58, 122, 84}, {232, 243, 220});
    table["blur_dailyrewind"] = haze({58, 54, 84}, {20, 20, 26}, {138, 66, 62});
}

void addItemActions(Table& table)
{
    // Three sizes of five images each, such as "sm_share_default". Through roundel the icons come
    // out at 16, 22 and 34 points.
    for (const auto& [prefix, diameter] : {std::pair<QString, qreal>{"sm_", 30}, {"md_", 44}, {"lg_", 64}}) {
        table[prefix + "share_default"] = roundel("box-arrow-up", kAccent, diameter);
        table[prefix + "share_pressed"] = roundel("box-arrow-up", kAccentLight, diameter);
        table[prefix + "fav_default"] = roundel("star", kAccent, diameter);
        table[prefix + "fav_pressed"] = roundel("star-fill", kAccentLight, diameter);
        table[prefix + "fav_selected"] = roundel("star-fill", kGold, diameter);
    }
    // The unselected forms have a translucent ground, so the white outline marks the edge of the
    // disc.
    table["lg_bg_share_default"] = roundel("box-arrow-up", kShade, 64, kWhite);
    table["lg_bg_fav_default"] = roundel("star", kShade, 64, kWhite);
    table["lg_bg_fav_selected"] = roundel("star-fill", kGold, 64, kWhite);
}

void addSections(Table& table)
{
    table["ic_channel_arrow"] = chevron(kGrey, {7, 12}, 2, Qt::RightArrow);
    table["ic_playSectionHeader"] = glyph("play-circle", kAccent, 22);
    table["ic_carousel_video"] = playRoundel(36);
    table["ic_carousel_slideshow"] = roundel("images", kShade, 36, kWhite);
    table["pageDot"] = {{7, 7}, {disc(colors::borderBlue())}};
    table["pageDotSelected"] = {{7, 7}, {disc(kAccent)}};
    table["slideshowbox"] = stretchable(kWhite, 3, colors::borderBlue());
    table["slideshowbox_dr"] = stretchable(colors::charcoal(), 3, colors::dailyRewindBackgroundColor());
    // The icon has the left 14 points to itself and the remaining 8 stay empty, as a space before
    // whatever follows the image.
    table["white_up_arrow"] = {{22, 14}, {within({0, 0, 14, 14}, icon("arrow-up", kWhite))}};
    table["ic_thumbPlay"] = playRoundel(30);
    addPair(table, "ic_drMoveToTop", colors::navLightGrey(), kAccentLight,
        [](auto& color) { return glyph("arrow-up-circle", color, 24); });

    // The endings tell the colour of the icon, not of the ground: "_white" is drawn in white.
    for (const auto& [ending, color] : {std::pair<QString, QColor>{"_black", colors::DRKGrey()}, {"_white", kWhite}}) {
        table["bs_article" + ending] = glyph("file-text", color, 16);
        table["bs_video" + ending] = glyph("play-btn", color, 16);
        table["bs_slideshow" + ending] = glyph("images", color, 16);
    }
    // An icon of 14 in a box of 16, so it takes as much space as the article, video and slideshow
    // icons.
    table["bs_external_link"] = glyph("box-arrow-up-right", colors::DRKGrey(), 14, 16);
    table["bs_external_link_white"] = glyph("box-arrow-up-right", kWhite, 14, 16);
}

void addVideoScreens(Table& table)
{
    const auto drawerHeader = [](const QColor& fill) {
        // The border fills the last half point of the height, from 31.5 to 32, which is one pixel
        // at scale 2.
        return Recipe{{32, 32}, {plate(fill), within({0, 31.5, 32, 0.5}, plate(colors::borderBlue()))}};
    };
    // The plate covers all 84 points, and the shadow darkens its last 3 from nothing to 12 percent
    // black. It has to come after the plate to be seen.
    table["video_bar_tile_wshadow"] = {{32, 84},
        {plate(colors::alertCenterHeaderBackgroundColor()),
            within({0, 81, 32, 3}, fade(colors::clear(), colors::withWhite(0, 0.12)))}};
    table["dr_videoButtonBackground"] = {{1024, 84}, {fade(colors::DRKGrey(), colors::charcoal())}};
    table["watchmoreBackground"] = drawerHeader(colors::alertCenterHeaderBackgroundColor());
    table["watchmoreBackground_vidonly"] = drawerHeader(kWhite);
    table["btn_upNextBackground_videoplayer"] = {{52, 20}, {plate(kAccent, 3)}};
    table["btn_upNextBackground"] = {{52, 20}, {plate(kRed, 3)}};
    table["ic_thumbPlay_video_cta"] = playRoundel(16);
    table["ic_thumbplay_lg"] = playRoundel(52);
    table["ic_close_videoplayer"] = cross(kGrey, 14);
    // The tips of both arrows are drawn in the same 16 by 9 box, so one can take the other's place
    // without a shift.
    addPair(table, "ic_downArrow", kAccent, kAccentLight, [](auto& color) {
        return chevron(color, {16, 9}, 2, Qt::DownArrow);
    });
    addPair(table, "ic_upArrow", kAccent, kAccentLight, [](auto& color) {
        return chevron(color, {16, 9}, 2, Qt::UpArrow);
    });
    addPair(
        table, "ic_moveToTop", kAccent, kAccentLight, [](auto& color) { return glyph("arrow-up-circle", color, 24); });
}

void addPlayerControls(Table& table)
{
    // Icons from 16 to 28 points share this box, so exchanging play for pause, or maximize for
    // minimize, does not change the button's size.
    constexpr qreal kButtonSide = 36;
    const auto addControl = [&](const QString& name, const QString& iconName, qreal side) {
        addPair(
            table, name, kWhite, kAccentLight, [&](auto& color) { return glyph(iconName, color, side, kButtonSide); });
    };
    addControl("btn_playVideo", "play-fill", 28);
    addControl("btn_pauseVideo", "pause-fill", 28);
    addControl("btn_maximizeVideo", "arrows-angle-expand", 16);
    addControl("btn_minimizeVideo", "arrows-angle-contract", 16);
    addControl("btn_liveAudioOnly", "volume-up-fill", 22);
    // The number is centred inside the circular arrow and takes the same colour, so both change
    // together when selected.
    addPair(table, "btn_30secRewindVideo", kWhite, kAccentLight, [&](auto& color) {
        return Recipe{{kButtonSide, kButtonSide},
            {icon("arrow-counterclockwise", color, 28), caption("30", fonts::proximaNovaBoldFontOfSize(9), color)}};
    });
    // Here the plain name is the filled icon and the ending marks the other state, the reverse of
    // what addPair does.
    table["btn_closed_caption"] = glyph("badge-cc-fill", kWhite, 22, kButtonSide);
    table["btn_closed_caption_unselected"] = glyph("badge-cc", kWhite, 22, kButtonSide);
    table["videoControlBackground"] = stretchable(colors::withWhite(0, 0.65), 4);
    // Rounded ends of 1.5 points leave a straight middle of 8, and both halves of the track have
    // the same size.
    table["slider_minimum"] = pill(kAccentLight, {11, 3});
    table["slider_maximum"] = pill(colors::withWhite(1, 0.35), {11, 3});
    // A disc of 14 in 22 leaves 4 points on each side for the blurred shadow.
    table["btn_scrubber"] = {{22, 22}, {raisedDisc(kWhite, 14)}};
    table["fullscreen_airplay_available"] = glyph("cast", kWhite, 20, 24);
    table["fullscreen_airplay_active"] = glyph("cast", kAccentLight, 20, 24);
}

void addInbox(Table& table)
{
    // The name goes in the middle, so "star" gives vzt_inbox_starcircle and
    // vzt_inbox_starcircle_press. darker(135) divides the brightness by 1.35, which leaves about
    // 74 percent for the pressed form.
    const auto addAction = [&](const QString& name, const QString& iconName, const QColor& color) {
        table["vzt_inbox_" + name + "circle"] = roundel(iconName, color, 40);
        table["vzt_inbox_" + name + "circle_press"] = roundel(iconName, color.darker(135), 40);
    };
    addAction("star", "star-fill", colors::alertCenterFollowUp());
    addAction("stop", "bell-slash-fill", kGrey);
    addAction("delete", "trash3", colors::alertCenterButtomBarDeleteButtonColor());
    addAction("share", "box-arrow-up", kAccent);
    // A side of 14 in a box of 16 puts both marks in the same space as the logo below.
    table["vzt_inbox_saved"] = glyph("star-fill", kGold, 14, 16);
    table["vzt_inbox_followup"] = glyph("bell-fill", colors::alertCenterFollowUp(), 14, 16);
    table["vzt_inbox_vztlogo"] = {{16, 16}, {drawing("emblem")}};
    // An empty circle and a ticked one of equal size. The icon itself changes, so the two are
    // listed one by one.
    table["vzt_inbox_selection"] = glyph("circle", colors::grey(), 22);
    table["vzt_inbox_selectionSelected"] = glyph("check-circle-fill", kAccent, 22);
    table["vzt_inbox_disclosure"] = chevron(colors::grey(), {8, 13}, 2, Qt::RightArrow);
    table["vzt_inbox_filter"] = chevron(colors::charcoal(), {11, 7}, 1.5, Qt::DownArrow);
    table["vzt_inbox_empty"] = glyph("inbox", colors::grey(), 64);
    table["btn_closeGreyNew"] = cross(kGrey, 16);
    table["btn_closeGrey"] = cross(colors::grey(), 16);
}

void addTutorial(Table& table)
{
    // Begins with navy at alpha 0 and ends with navy at 15 percent, so only the opacity changes
    // along the way.
    table["btm_navfade_blue"] = {{8, 6}, {fade(colors::withAlpha(kNavy, 0), colors::withAlpha(kNavy, 0.15))}};
    table["btn_Back_coachmarks_os7"] = {{52, 20}, {plate({104, 120, 148}, 3)}};
    addCoachMarks(table);
}

void addRadio(Table& table)
{
    constexpr QColor kInk = colors::darkGrey();
    // Unlike roundel, the pair varies the colour of the disc and keeps the icon's. For 64 the icon
    // is 2 * 17 = 34, and the play icon is moved 2 points right to look centred, which the
    // symmetrical pause icon does not need.
    const auto addRoundel = [&](const QString& name, const QString& iconName, qreal diameter, qreal nudge) {
        addPair(table, name, kWhite, colors::navLightGrey(), [&](auto& color) {
            return Recipe{{diameter, diameter},
                {disc(color), moved(nudge, 0, icon(iconName, kInk, 2 * qRound(diameter * 0.27)))}};
        });
    };
    addRoundel("btn_radioPlay", "play-fill", 64, 2);
    addRoundel("btn_radioPause", "pause-fill", 64, 0);
    // A bare disc of the same 64 points as play and pause, which leaves its middle free.
    table["btn_radioBusy"] = {{64, 64}, {disc(kWhite)}};
    addPair(
        table, "btn_radioSkip", kWhite, kGrey, [](auto& color) { return glyph("skip-forward-fill", color, 28, 44); });
    // The three small buttons share a box of 36, although the skip icon is drawn at 20 and the
    // others at 26.
    addPair(table, "btn_radioPlaySmall", kWhite, kGrey, [](auto& color) { return glyph("play-fill", color, 26, 36); });
    addPair(
        table, "btn_radioPauseSmall", kWhite, kGrey, [](auto& color) { return glyph("pause-fill", color, 26, 36); });
    addPair(table, "btn_radioSkipSmall", kWhite, kGrey,
        [](auto& color) { return glyph("skip-forward-fill", color, 20, 36); });
    table["radio_artPlaceholder"]
        = {{240, 240}, {plate(colors::DRKGrey(), 8), icon("broadcast", colors::MDGreyColor(), 96)}};
}

} // namespace

const Table& table()
{
    // Built on the first call. C++ lets one thread initialise a local static while others wait,
    // and afterwards the table is read through const alone. It is not deleted, so it stays usable
    // while other statics are destroyed at exit.
    static const auto* const table = [] {
        auto* images = new Table;
        // The functions write by assignment, so if two of them used the same name, the later one
        // in this list would win.
        for (const auto add : {addBrand, addBars, addSideMenu, addCircleMenu, addItemActions, addSections,
                 addVideoScreens, addPlayerControls, addInbox, addTutorial, addRadio})
            add(*images);
        return images;
    }();
    return *table;
}

} // namespace vzt::artwork
