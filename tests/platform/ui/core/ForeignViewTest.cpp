#include "platform/ui/core/ForeignView.h"

#include "platform/ui/core/Input.h"
#include "platform/ui/gestures/Gestures.h"
#include "tests/support/ui/TestWindow.h"

#include <QPainter>
#include <QQuickPaintedItem>

namespace vzt::ui {
namespace {

class Page : public QQuickPaintedItem {
public:
    Page() { setAcceptedMouseButtons(Qt::LeftButton); }
    void paint(QPainter* painter) override { painter->fillRect(boundingRect(), Qt::red); }

    QList<QPointF> clicks;
    QString typed;

private:
    void mousePressEvent(QMouseEvent*) override { forceActiveFocus(); }
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (contains(event->position()))
            clicks.append(event->position());
    }
};

TEST(ForeignView, ShowsItsItemAndPassesOnTapsButNotDrags)
{
    test::TestWindow window;
    Page page;
    const auto view = window.show(make<ForeignView>(QRectF(50, 100, 200, 200)));
    view->setItem(&page);
    window->addGesture<PanGestureRecognizer>([] {});
    EXPECT_EQ(window.colorAt({249, 299}), Qt::red);
    EXPECT_EQ(window.colorAt({251, 301}), Qt::white);

    window.drag({100, 150}, {100, 250});
    window.tap({60, 120});
    EXPECT_THAT(page.clicks, testing::ElementsAre(QPointF(10, 20) * view->itemZoom()));
    ASSERT_TRUE(test::waitUntil([&] { return page.hasActiveFocus(); }));
    input::type("hi");
    EXPECT_EQ(page.typed, "hi");

    // Once the page no longer shows, as when its screen is hidden behind another, its keys go elsewhere.
    view->setHidden(true);
    input::type("z");
    EXPECT_EQ(page.typed, "hi");
    EXPECT_FALSE(view->isFirstResponder());
}

} // namespace
} // namespace vzt::ui
