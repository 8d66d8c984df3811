#include "platform/ui/core/ForeignView.h"

#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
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

/// Readers hear of the focus within a page only while the keys are in it: not as the keys have only just come to the
/// page, which readers heard of as they came, nor once they have left it, however late the page tells of its focus.
TEST(ForeignView, TellsItsItemsFocusOnlyWhileTheKeysAreWithinIt)
{
    test::TestWindow window;
    Page page;
    const auto view = window.show(make<ForeignView>(QRectF(50, 100, 200, 200)));
    view->setAccessibilityLabel("Tide table");
    view->setItem(&page);
    window.advance(1s);

    input::key(Qt::Key_Tab);
    window.advance(1s);
    ASSERT_TRUE(view->isFirstResponder());
    EXPECT_FALSE(view->tellsHostedFocus()) << "just landed";
    input::type("a");
    EXPECT_TRUE(view->tellsHostedFocus()) << "a key went in";
    keyboard::focus(nullptr);
    EXPECT_FALSE(page.hasActiveFocus());
    EXPECT_FALSE(view->tellsHostedFocus()) << "the keys have left";

    // A tap gives the page the keys as well.
    window.tap({60, 120});
    ASSERT_TRUE(test::waitUntil([&] { return page.hasActiveFocus(); }));
    EXPECT_TRUE(view->tellsHostedFocus());
}

/// A story's parts, the first of them a page, such as a table embed.
struct PageStory : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    struct Cell : CollectionViewCell {
        void setUp() override
        {
            CollectionViewCell::setUp();
            frame = contentView()->add<ForeignView>(QRectF(0, 0, 375, 200));
            frame->setAccessibilityLabel("Budget table");
        }
        std::shared_ptr<ForeignView> frame;
    };

    int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return 3; }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        const auto cell = view.dequeueReusableCell<Cell>("part", path);
        cell->frame->setItem(path.item == 0 ? &page : nullptr);
        return cell;
    }
    QString itemIdentifier(CollectionView&, IndexPath path) override { return QString::number(path.item); }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath) override { return {375, 200}; }

    Page page;
};

/// A list that reloads under the keyboard gives the page the keys again only where it had them: a reader whom the
/// keyboard followed onto the page without entering it, as a page key does, still has the keys outside it after.
TEST(ForeignView, APageInAReloadedListTakesTheKeysAgainOnlyWhereItHadThem)
{
    test::TestWindow window;
    const auto story = std::make_shared<PageStory>();
    const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
    list->registerClass<PageStory::Cell>("part");
    list->setAllowsSelection(false);
    list->setDataSource(story);
    list->setDelegate(story);
    window.advance(1s);
    const auto frameOf = [&] {
        const auto cell = std::dynamic_pointer_cast<PageStory::Cell>(list->cellForItemAtIndexPath({0, 0}));
        return cell ? cell->frame : nullptr;
    };
    const auto reload = [&] {
        list->reloadData();
        window.advance(1s);
        return keyboard::focusedView() == frameOf();
    };

    input::key(Qt::Key_Tab);
    window.advance(1s);
    ASSERT_EQ(keyboard::focusedView(), frameOf());
    ASSERT_TRUE(test::waitUntil([&] { return story->page.hasActiveFocus(); }));
    EXPECT_TRUE(reload());
    EXPECT_TRUE(frameOf()->isFirstResponder());
    EXPECT_TRUE(test::waitUntil([&] { return story->page.hasActiveFocus(); }));
    input::type("a");
    EXPECT_EQ(story->page.typed, "a");

    keyboard::focus(nullptr);
    keyboard::focus(frameOf());
    ASSERT_FALSE(frameOf()->isFirstResponder());
    EXPECT_TRUE(reload());
    EXPECT_FALSE(frameOf()->isFirstResponder());
    input::type("b");
    EXPECT_EQ(story->page.typed, "a");
}

} // namespace
} // namespace vzt::ui
