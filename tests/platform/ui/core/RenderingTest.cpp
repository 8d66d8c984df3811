/*
 * Draws small trees of views in a test window and compares pixels, paint counts and the phone's
 * orientation with what the layout predicts. A view that paints red above blue and counts its
 * paintings serves twice: a probe on either side of its middle shows where it landed, and its
 * count shows whether a stored picture was reused. Tests change the tree, grab a frame so that the
 * change is drawn, then read colours or counts. The later ones drive the desktop window itself,
 * whose turning, resizing and minimising they have to wait for. Probes are in points, while
 * grabbed images are in pixels, two to a point at full size.
 */
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/ShapeViews.h"
#include "platform/ui/core/StatusBar.h"
#include "platform/ui/gestures/Gestures.h"
#include "tests/support/ui/TestWindow.h"

#include <QPainter>
#include <QWindow>

namespace vzt::ui {
namespace {

/// Red above, blue below.
class TwoToneView : public View {
public:
    using View::View;
    // Paintings so far; tests compare it before and after a change, or reset it once the first
    // frame is drawn.
    int draws = 0;

private:
    void draw(QPainter& painter) override
    {
        ++draws;
        const QSizeF size = bounds().size();
        // Blue fills the whole view first and red then covers the upper half, so the order of
        // these two fills matters.
        painter.fillRect(QRectF(QPointF(), size), Qt::blue);
        painter.fillRect(QRectF(0, 0, size.width(), size.height() / 2), Qt::red);
    }
};

std::shared_ptr<View> addBox(View& parent, const QRectF& frame, const QColor& color)
{
    const auto box = parent.add(frame);
    box->setBackgroundColor(color);
    return box;
}

// Compares grey levels, not colours, so hues of like brightness count as equal; pure red (87) and
// pure blue (39) differ by more than the tolerance. The loops run over the size of `a`, so `b`
// must be at least as large, and `a` must not be empty or the division has no meaning.
double shareOfDifferingPixels(const QImage& a, const QImage& b)
{
    constexpr int kTolerance = 12;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > kTolerance;
    }
    return double(differing) / (a.width() * a.height());
}

TEST(Rendering, ShowsEveryDecorationAndSnapshotsAgree)
{
    test::TestWindow window;
    View& root = window.window();
    const auto avatar = root.add(QRectF(20, 40, 100, 100));
    avatar->setCornerRadius(50);
    avatar->setClipsToBounds(true);
    avatar->setBorder(3, Qt::green);
    // Larger than the avatar by 20 on each side, so the round clip does the cutting. Its middle
    // falls at 40 - 20 + 70 = 90 in the window, which makes the probe at y = 60 red.
    const auto inside = avatar->add<TwoToneView>(QRectF(-20, -20, 140, 140));
    const auto tab = addBox(root, {140, 40, 100, 100}, Qt::black);
    tab->setCornerMask(TopCorners, 20);
    const auto card = addBox(root, {260, 40, 100, 100}, Qt::yellow);
    card->setCornerRadius(10);
    card->setShadow({.opacity = 0.8, .offset = {0, 4}});
    const auto gradient = root.add<GradientView>(QRectF(20, 170, 100, 100));
    gradient->setColors({Qt::black, Qt::transparent});
    const auto turned = root.add<TwoToneView>(QRectF(150, 180, 80, 80));
    turned->setRotation(M_PI / 6);
    const auto photo = addBox(root, {260, 170, 100, 100}, Qt::gray);
    // The 400 by 200 picture fits the 100-point square as 100 by 50, from y = 195 to 245. Grey
    // background therefore shows at y = 180 and the picture's red half at y = 200.
    photo->setContents(make<TwoToneView>(QRectF(0, 0, 400, 200))->snapshot());
    photo->setContentMode(ContentMode::ScaleAspectFit);
    const auto bubble = root.add(QRectF(20, 300, 340, 200));
    // Insets of 49 leave a 2-point middle of the 100-point snapshot to stretch. The 3-point border
    // keeps its thickness along the top, so y = 301 is still green.
    bubble->setContents(avatar->snapshot(), {49, 49, 49, 49});
    // The red box starts at (60, 570) in the window and reaches past its 50-point parent, which
    // does not clip; the probe at (100, 610) lies outside the parent.
    addBox(*addBox(root, {20, 530, 50, 50}, Qt::black), {40, 40, 50, 50}, Qt::red);
    window.saveScreenshot("decorations");

    const std::pair<QPointF, QColor> probes[] = {{{25, 45}, Qt::white}, {{70, 41}, Qt::green}, {{70, 60}, Qt::red},
        {{115, 135}, Qt::white}, {{141, 41}, Qt::white}, {{141, 139}, Qt::black}, {{310, 90}, Qt::yellow},
        {{310, 180}, Qt::gray}, {{310, 200}, Qt::red}, {{190, 301}, Qt::green}, {{100, 610}, Qt::red}};
    for (const auto& [point, color] : probes)
        EXPECT_EQ(window.colorAt(point), color) << point.x() << ", " << point.y();
    // The card ends at y = 140, so a darkened white 2 points below it can come only from the
    // shadow.
    EXPECT_LT(window.colorAt({310, 142}).lightness(), 160);
    // Halfway down the gradient, black at half strength over white gives about 128.
    EXPECT_NEAR(window.colorAt({70, 220}).lightness(), 128, 4);

    // Moves must leave no trails, and corners stay cut while content slides under them.
    statusBar::setHidden(true);
    inside->setY(-5.3);
    turned->setCenter({200, 600});
    card->removeFromSuperview();
    EXPECT_EQ(window.colorAt({25, 45}), Qt::white);
    // The window after several partial changes must match a snapshot of the whole tree, so a
    // leftover of an old position would show as a difference.
    EXPECT_LT(shareOfDifferingPixels(window.grab(), window->snapshot()), 0.001);
}

TEST(Rendering, MovingFadingAndScalingNeverRepaint)
{
    test::TestWindow window;
    const auto view = window.show(make<TwoToneView>(QRectF(0, 100, 100.3, 100)));
    view->setCornerMask(AllCorners, 8);
    // The first painting happens here, before the count is reset, so that it is not taken for a
    // repaint.
    window.grab();
    view->draws = 0;
    animate({.duration = 1s}, [&] {
        view->setX(100.4);
        view->setAlpha(0.5);
        view->setScale(2);
    });
    // Four steps of 300 ms reach 1.2 s, which covers frames during the one-second animation and
    // one after its end.
    for (int step = 0; step < 4; ++step) {
        window.advance(300ms);
        window.grab();
    }
    EXPECT_EQ(view->draws, 0);
    view->setNeedsDisplay();
    // Two requests before a frame must merge into one painting.
    view->setNeedsDisplay();
    window.grab();
    EXPECT_EQ(view->draws, 1);
}

TEST(Rendering, AViewOutOfTheWindowKeepsNoPictureAndIsPaintedAgainOnItsReturn)
{
    test::TestWindow window;
    const auto screen = window.show(make<View>(QRectF(0, 0, 375, 667)));
    const auto view = screen->add<TwoToneView>(QRectF(0, 100, 100, 100));
    window.grab();
    const int drawn = view->draws;

    screen->removeFromSuperview();
    // A frame has to be drawn while the view is away; `screen` keeps the removed tree alive
    // meanwhile.
    window.grab();
    EXPECT_EQ(window.colorAt({50, 120}), Qt::white);
    window->addSubview(screen);
    EXPECT_EQ(window.colorAt({50, 120}), Qt::red);
    EXPECT_EQ(window.colorAt({50, 180}), Qt::blue);
    // One more painting, not none, shows that the old picture was dropped; not two, that both
    // probes shared the new one.
    EXPECT_EQ(view->draws, drawn + 1);
}

TEST(Rendering, AMemoryWarningForgetsThePicturesOfViewsThatDoNotShow)
{
    test::TestWindow window;
    const auto shown = window.show(make<TwoToneView>(QRectF(0, 100, 100, 100)));
    const auto cover = window.show(make<View>(QRectF(0, 300, 200, 200)));
    const auto covered = cover->add<TwoToneView>(QRectF(0, 0, 100, 100));
    const auto scrolledAway = window.show(make<TwoToneView>(QRectF(0, 520, 100, 100)));
    window.grab();
    // Hides the parent alone, so `covered` is out of sight without being hidden itself.
    cover->setHidden(true);
    scrolledAway->setY(2000);
    window.grab();
    // Counted after both views have gone from sight, so that only paintings after the warning make
    // a difference.
    const std::array drawn{shown->draws, covered->draws, scrolledAway->draws};

    lifecycle::postMemoryWarning();
    window.grab();
    cover->setHidden(false);
    scrolledAway->setY(520);
    EXPECT_EQ(window.colorAt({50, 320}), Qt::red);
    EXPECT_EQ(window.colorAt({50, 610}), Qt::blue);
    // Only the two that did not show are painted again.
    EXPECT_EQ((std::array{shown->draws, covered->draws, scrolledAway->draws}),
        (std::array{drawn[0], drawn[1] + 1, drawn[2] + 1}));
}

TEST(Rendering, AVeryTallViewIsPaintedOnlyWhereItShows)
{
    test::TestWindow window;
    // The middle lies at -499,700 + 500,000 = 300, between the two probes. A picture of the full
    // height would take 750 by 2,000,000 pixels, about 6 GB at four bytes each.
    const auto view = window.show(make<TwoToneView>(QRectF(0, -500'000 + 300, 375, 1'000'000)));
    EXPECT_EQ(window.colorAt({100, 299}), Qt::red);
    EXPECT_EQ(window.colorAt({100, 301}), Qt::blue);
    EXPECT_LE(view->draws, 3);
}

TEST(Rendering, AnimationsDrawFramesByThemselves)
{
    test::TestWindow window;
    const auto box = addBox(window.window(), {0, 100, 50, 50}, Qt::red);
    // Time runs by itself from here, and the repeating animation keeps asking for frames however
    // long the wait takes.
    clock::setFrozen(false);
    animate({.duration = 1s, .repeat = true}, [&] { box->setX(300); });
    EXPECT_TRUE(test::waitUntil([] { return desktop::statistics().frames > 5; }));
}

TEST(Desktop, APictureOnItsSideTurnsThePhoneToShowItUprightAndTakeTouches)
{
    test::TestWindow window;
    const auto video = window.show(make<TwoToneView>(QRectF(0, 0, 667, 375)));
    video->setCenter(window->center());
    video->setRotation(M_PI / 2);
    QPointF tapped;
    video->addGesture<TapGestureRecognizer>(
        [&](TapGestureRecognizer& tap) { tapped = tap.locationInView(video.get()); });

    ASSERT_TRUE(test::waitUntil([&] { return window.grab().size() == QSize(1334, 750); }));
    EXPECT_EQ(screen::orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(window.grab().pixelColor(600, 100), Qt::red);
    EXPECT_EQ(window.grab().pixelColor(600, 700), Qt::blue);
    // Pixel (600, 100) of the turned window is point (300, 50) of the upright picture, so the tap
    // must be mapped back through both the phone's turn and the view's rotation.
    window.tap(desktop::mapToScreen({600, 100}));
    EXPECT_EQ(tapped, QPointF(300, 50));

    // A page laid over the picture is read upright, and the picture watched turned again once the page goes.
    const auto orientationOnceLaidOut = [&] {
        window.grab();
        test::settle();
        return screen::orientation();
    };
    const auto page = window.show(make<TwoToneView>());
    EXPECT_EQ(orientationOnceLaidOut(), DeviceOrientation::Portrait);
    page->removeFromSuperview();
    EXPECT_EQ(orientationOnceLaidOut(), DeviceOrientation::LandscapeLeft);

    // Ctrl+R still turns the phone, and the picture does not turn it back while it stays.
    input::key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(screen::orientation(), DeviceOrientation::Portrait);
    ASSERT_TRUE(test::waitUntil([&] { return window.grab().size() == QSize(750, 1334); }));
    EXPECT_EQ(orientationOnceLaidOut(), DeviceOrientation::Portrait);
    input::key(Qt::Key_R, Qt::ControlModifier);

    video->removeFromSuperview();
    EXPECT_EQ(orientationOnceLaidOut(), DeviceOrientation::Portrait);
    EXPECT_TRUE(test::waitUntil([&] { return window.grab().size() == QSize(750, 1334); }));
}

TEST(Desktop, OnlyAPictureAcrossTheWholeScreenTurnsThePhone)
{
    struct Case {
        const char* name;
        QSizeF size;
        qreal rotation;
        DeviceOrientation heldBefore;
        DeviceOrientation whileShown;
    };
    // A picture must cover the screen once rotated: 667 by 375 on its side fills 375 by 667, while
    // 600 by 375 leaves 67 points free. The second case starts in landscape, so removal must leave
    // it there and not fall back to portrait.
    const Case cases[] = {
        {"turned the other way", {667, 375}, -M_PI / 2, DeviceOrientation::Portrait, DeviceOrientation::LandscapeRight},
        {"upright already", {667, 375}, M_PI / 2, DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeLeft},
        {"smaller than the screen", {600, 375}, M_PI / 2, DeviceOrientation::Portrait, DeviceOrientation::Portrait},
        {"not turned", {375, 667}, 0, DeviceOrientation::Portrait, DeviceOrientation::Portrait},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        test::TestWindow window;
        screen::setOrientation(sample.heldBefore);
        const auto picture = window.show(make<TwoToneView>(QRectF(QPointF(), sample.size)));
        picture->setCenter(window->center());
        picture->setRotation(sample.rotation);
        const auto orientationOnceLaidOut = [&] {
            window.grab();
            test::settle();
            return screen::orientation();
        };
        EXPECT_EQ(orientationOnceLaidOut(), sample.whileShown);
        // Asked again after another layout, since the turn just made must not set off a further
        // one.
        EXPECT_EQ(orientationOnceLaidOut(), sample.whileShown);
        picture->removeFromSuperview();
        EXPECT_EQ(orientationOnceLaidOut(), sample.heldBefore);
    }
}

TEST(Desktop, AWindowSmallerThanThePhoneShrinksWhatViewsDraw)
{
    test::TestWindow window;
    window.show(make<TwoToneView>());
    // Qt sizes windows in device-independent pixels, hence the division by the ratio. The
    // 375-point width ends up on about 188 pixels, below the 200 waited for, while probes stay in
    // points with the colours meeting at 333.5.
    const QSize half = (screen::size() / 2 / desktop::window().devicePixelRatio()).toSize();
    desktop::window().resize(half);
    ASSERT_TRUE(test::waitUntil([&] { return window.grab().width() < 200; }));
    EXPECT_EQ(window.colorAt({100, 300}), QColor(Qt::red));
    EXPECT_EQ(window.colorAt({100, 370}), QColor(Qt::blue));
}

TEST(Desktop, MinimisingSendsTheApplicationToTheBackground)
{
    test::TestWindow window;
    desktop::window().showMinimized();
    // The state follows the window system's own notice of the change, so both directions are
    // waited for.
    EXPECT_TRUE(test::waitUntil([] { return lifecycle::state() == ApplicationState::Background; }));
    desktop::activate();
    EXPECT_TRUE(test::waitUntil([] { return lifecycle::state() == ApplicationState::Active; }));
}

} // namespace
} // namespace vzt::ui
