#include "platform/ui/images/Image.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/Screen.h"
#include "tests/support/ui/TestWindow.h"

#include <QPainter>

namespace vzt::ui {
namespace {

/// 10 points square: a red left edge of 2 points, blue for the next 6, then nothing.
const QByteArray kDrawing = R"(<svg width="10" height="10">
    <rect width="8" height="10" fill="#00f"/><rect width="2" height="10" fill="#f00"/></svg>)";

QColor colorAt(const Image& image, qreal x)
{
    return image.pixels().pixelColor(int(x * image.scale()), image.pixels().height() / 2);
}

TEST(Image, NamedArtworkIsMadeOnceAtTheScreensScale)
{
    int made = 0;
    Image::addProvider(
        [&](const QString& name) { return name == "flag" ? (++made, Image::fromSvg(kDrawing)) : Image(); });
    const Image flag = Image::named("flag");
    EXPECT_EQ(flag.size(), QSizeF(10, 10));
    EXPECT_EQ(flag.scale(), screen::scale());
    EXPECT_TRUE(flag == Image::named("flag@2x.png"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Image::named("unknown").tinted(Qt::red).blurred(3).scaled({5, 5}).cropped({0, 0, 1, 1}).isNull());
}

TEST(Image, AMemoryWarningLetsGoOfArtworkThatNothingShows)
{
    const auto made = std::make_shared<int>(0);
    Image::addProvider([made](const QString& name) {
        return name == "pennant" || name == "banner" || name == "bunting" ? (++*made, Image::fromSvg(kDrawing))
                                                                          : Image();
    });
    const Image shown = Image::named("pennant");
    const qint64 bannerKey = Image::named("banner").pixels().cacheKey();
    ASSERT_EQ(*made, 2);

    // Like a screen that answers the warning by letting go of what it shows between times.
    std::optional<Image> bunting = Image::named("bunting");
    const Subscription letGo = notifications().observe(
        kApplicationDidReceiveMemoryWarningNotification, [&](const Notification&) { bunting.reset(); });
    ASSERT_EQ(*made, 3);

    notifications().post(kApplicationDidReceiveMemoryWarningNotification);
    test::settle();
    // What is in use stays the one image of its name; the rest is drawn again when asked for.
    EXPECT_TRUE(Image::named("pennant") == shown);
    EXPECT_EQ(*made, 3);
    EXPECT_NE(Image::named("banner").pixels().cacheKey(), bannerKey);
    Image::named("bunting");
    EXPECT_EQ(*made, 5);
}

TEST(Image, ScreenSizedArtworkIsKeptOnlyWhileSomethingShowsIt)
{
    const auto made = std::make_shared<QMap<QString, int>>();
    Image::addProvider([made](const QString& name) {
        // A cell's placeholder is a third of the screen, and is let go of by the cell as soon as its picture shows.
        const QSizeF size = name.startsWith("page") ? screen::size()
            : name.startsWith("placeholder")        ? QSizeF(screen::width(), screen::height() / 3)
                                                    : QSizeF(20, 20);
        if (!name.startsWith("page") && !name.startsWith("icon") && !name.startsWith("placeholder"))
            return Image();
        ++(*made)[name];
        return Image::painted(size, [](QPainter& painter) { painter.fillRect(0, 0, 5, 5, Qt::blue); });
    });
    const Image shownPage = Image::named("page-shown");
    const qint64 seenPageKey = Image::named("page-seen").pixels().cacheKey();
    const qint64 iconKey = Image::named("icon").pixels().cacheKey();
    const qint64 placeholderKey = Image::named("placeholder").pixels().cacheKey();

    // The next picture drawn lets go of the screen-sized one that nothing holds; the icon, the placeholder and the
    // shown page stay.
    Image::named("icon-other");
    EXPECT_TRUE(Image::named("page-shown") == shownPage);
    EXPECT_EQ(Image::named("icon").pixels().cacheKey(), iconKey);
    EXPECT_EQ(Image::named("placeholder").pixels().cacheKey(), placeholderKey);
    EXPECT_NE(Image::named("page-seen").pixels().cacheKey(), seenPageKey);
    EXPECT_EQ(*made,
        (QMap<QString, int>{{"page-shown", 1}, {"page-seen", 2}, {"icon", 1}, {"icon-other", 1}, {"placeholder", 1}}));
}

TEST(Image, CapsKeepTheirSizeAndTintKeepsTheShape)
{
    const Image flag = Image::fromSvg(kDrawing);
    const Image wide = Image::painted({100, 10}, [&](QPainter& painter) {
        flag.resizable({0, 3, 0, 3}).draw(painter, {0, 0, 100, 10});
    });
    EXPECT_EQ(colorAt(wide, 1), QColor(Qt::red));
    EXPECT_EQ(colorAt(wide, 4), QColor(Qt::blue));
    EXPECT_EQ(colorAt(wide, 96), QColor(Qt::blue));
    EXPECT_EQ(colorAt(wide, 99).alpha(), 0);

    EXPECT_EQ(colorAt(flag.tinted(Qt::green), 1), QColor(Qt::green));
    EXPECT_EQ(colorAt(flag.tinted(Qt::green), 9).alpha(), 0);
}

TEST(Image, BlurMixesNeighboursWithoutFadingTheEdges)
{
    const Image blurred = Image::fromSvg(kDrawing).cropped({0, 0, 8, 10}).blurred(1);
    EXPECT_NEAR(colorAt(blurred, 2).red(), 110, 40);
    EXPECT_EQ(colorAt(blurred, 0).alpha(), 255);
    const QColor grey = colorAt(blurred.blurred(1e9, {}, 0), 4);
    EXPECT_EQ(grey.red(), grey.blue());
}

TEST(Image, DecodesOnlyRasterData)
{
    const Image flag = Image::fromSvg(kDrawing);
    EXPECT_EQ(Image::fromData(flag.toPng(), flag.scale()).size(), flag.size());
    for (const QByteArray& data : {QByteArray(), QByteArray("<html>"), flag.toPng().left(30), kDrawing})
        EXPECT_TRUE(Image::fromData(data).isNull());
}

} // namespace
} // namespace vzt::ui
