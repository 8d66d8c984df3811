#include "platform/ui/core/Accessibility.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/text/Font.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QWindow>

namespace vzt::ui {
namespace {

using testing::ElementsAre;

std::shared_ptr<Label> labelIn(View& parent, const QString& text, const QRectF& frame)
{
    const auto label = parent.add<Label>(frame);
    label->setText(text);
    return label;
}

std::shared_ptr<Button> buttonIn(View& parent, const QString& title, const QRectF& frame, QStringList* taps = nullptr)
{
    const auto button = parent.add<Button>(ButtonType::System, frame);
    button->setTitle(title);
    if (taps)
        button->onTap([taps, title] { *taps << title; });
    return button;
}

struct StoryCell : CollectionViewCell {
    void setUp() override
    {
        CollectionViewCell::setUp();
        setBackgroundColor(Qt::white);
        // Added out of reading order, as screens often do.
        age = labelIn(*contentView(), {}, {10, 40, 200, 20});
        headline = labelIn(*contentView(), {}, {10, 5, 200, 30});
        share = buttonIn(*contentView(), "Share", {300, 10, 60, 40});
        share->onTap([this] { ++shares; });
    }

    std::shared_ptr<Label> headline, age;
    std::shared_ptr<Button> share;
    int shares = 0;
};

struct Stories : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return int(headlines.size()); }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        const auto cell = view.dequeueReusableCell<StoryCell>("story", path);
        cell->headline->setText(headlines.value(path.item));
        cell->age->setText(QString("%1m ago").arg(path.item + 1));
        return cell;
    }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath) override { return {375, 70}; }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        opened << headlines.value(path.item);
    }

    QStringList headlines;
    QStringList opened;
};

class ReadersAndKeys : public testing::Test {
protected:
    std::shared_ptr<CollectionView> showStories(int count)
    {
        for (int index = 0; index < count; ++index)
            stories->headlines << QString("Story %1").arg(index);
        const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
        list->setBackgroundColor(Qt::white);
        list->registerClass<StoryCell>("story");
        list->setDataSource(stories);
        list->setDelegate(stories);
        window.advance(1s);
        return list;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        input::key(key, modifiers);
        window.advance(1s);
    }

    QString focusedName()
    {
        const auto focused = keyboard::focusedView();
        return focused ? accessibilityName(*focused) : "nothing";
    }

    const QAccessibleInterface* desktopElement(const QString& name)
    {
        const QAccessibleInterface* root = desktop::window().accessibleRoot();
        for (int index = 0; root && index < root->childCount(); ++index) {
            if (root->child(index)->text(QAccessible::Name) == name)
                return root->child(index);
        }
        return nullptr;
    }

    test::TestWindow window;
    std::shared_ptr<Stories> stories = std::make_shared<Stories>();
};

TEST_F(ReadersAndKeys, ReadsTopToBottomThenAcrossAndSkipsWhatAModalViewCovers)
{
    const auto list = window->add(QRectF(0, 64, 375, 603));
    labelIn(*list, "Second row right", {200, 100, 100, 30});
    labelIn(*list, "Second row left", {0, 104, 100, 30});
    labelIn(*list, "First row", {0, 0, 100, 30});
    const auto bar = window->add(QRectF(0, 20, 375, 44));
    buttonIn(*bar, "Inbox", {300, 0, 75, 44});
    labelIn(*bar, "Top Stories", {100, 6, 175, 30});
    buttonIn(*bar, "Menu", {0, 0, 75, 44});
    EXPECT_THAT(window.texts(),
        ElementsAre("Menu", "Top Stories", "Inbox", "First row", "Second row left", "Second row right"));

    // A see-through sheet over the lower part: what lies behind it is seen, but not read.
    const auto sheet = window->add(QRectF(0, 150, 375, 517));
    sheet->setBackgroundColor(QColor(0, 0, 0, 100));
    sheet->setAccessibilityViewIsModal(true);
    buttonIn(*sheet, "Cancel", {0, 400, 375, 44});
    EXPECT_THAT(window.texts(), ElementsAre("Menu", "Top Stories", "Inbox", "First row", "Cancel"));
    sheet->setHidden(true);
    EXPECT_EQ(window.texts().size(), 6);
}

TEST_F(ReadersAndKeys, ACellThatOpensIsOneButtonNamedFromItsTextsAndItsButtonsFollowIt)
{
    const auto list = showStories(2);
    EXPECT_THAT(window.texts(), ElementsAre("Story 0, 1m ago", "Share", "Story 1, 2m ago", "Share"));
    const auto cell = list->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->accessibilityRole(), AccessibilityRole::Button);
    const QAccessibleInterface* element = desktopElement("Story 0, 1m ago");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_TRUE(element->state().focusable);

    // A list whose items cannot be chosen keeps its texts apart.
    list->setAllowsSelection(false);
    EXPECT_THAT(window.texts(), ElementsAre("Story 0", "Share", "1m ago", "Story 1", "Share", "2m ago"));
}

TEST_F(ReadersAndKeys, NamesLeaveOutSymbolsInternalNamesAndTypedText)
{
    Font::registerFace("accessibility symbols", {.symbols = {{u'B', "glyph_clock"}}});
    const auto age = labelIn(window.window(), {}, {0, 20, 200, 30});
    AttributedString text("B", {.font = Font("accessibility symbols", 12)});
    text.append(QString(QChar::Nbsp) + "24m ago");
    age->setAttributedText(text);
    EXPECT_EQ(age->accessibilityText(), "24m ago");

    const auto list = window->add<ScrollView>(QRectF(0, 60, 375, 100));
    list->setAccessibilityLabel("slideView");
    labelIn(*list, "Inside", {0, 0, 100, 30});

    const auto field = window->add<TextField>(QRectF(0, 200, 300, 40));
    const auto named = window->add<TextField>(QRectF(0, 250, 300, 40));
    named->setPlaceholder("Search stories");
    named->setText("flood");
    EXPECT_THAT(window.texts(), ElementsAre("24m ago", "Inside", "Text field", "Search stories"));
    ASSERT_TRUE(desktopElement("Search stories"));
    EXPECT_EQ(desktopElement("Search stories")->text(QAccessible::Value), "flood");
    std::ignore = field;
}

TEST_F(ReadersAndKeys, TabMovesAVisibleRingInReadingOrderAndReturnActsOnIt)
{
    QStringList taps;
    const auto bar = window->add(QRectF(0, 20, 375, 44));
    bar->setBackgroundColor(Qt::white);
    buttonIn(*bar, "Inbox", {300, 0, 75, 44}, &taps);
    buttonIn(*bar, "Menu", {0, 0, 75, 44}, &taps);
    showStories(12);

    press(Qt::Key_Return);
    EXPECT_TRUE(taps.isEmpty()) << "nothing has the focus yet";
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Menu");
    EXPECT_TRUE(desktopElement("Menu")->state().focused);
    EXPECT_FALSE(desktopElement("Inbox")->state().focused);
    // The ring shows around the button, in a colour that no part of it has.
    window.saveScreenshot("focus-ring");
    const QColor ring = window.colorAt({1, 40});
    EXPECT_GT(ring.blue(), 200);
    EXPECT_LT(ring.red(), 100);

    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_THAT(taps, ElementsAre("Inbox"));
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    EXPECT_THAT(stories->opened, ElementsAre("Story 0")) << "the cell opens, not its Share button";
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Share");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Story 0, 1m ago");

    // Past the last story that shows, the list scrolls on to the next.
    for (int step = 0; step < 2 * 9; ++step)
        press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Story 9, 10m ago");
    const auto focused = keyboard::focusedView();
    EXPECT_EQ(visibleRect(*focused).height(), 70) << "scrolled wholly into view";
}

TEST_F(ReadersAndKeys, ArrowsAndPageKeysScrollTheListInSight)
{
    const auto list = showStories(40);
    const auto offsetAfter = [&](int key) {
        press(key);
        return list->contentOffset().y();
    };
    EXPECT_EQ(offsetAfter(Qt::Key_Down), 48);
    EXPECT_EQ(offsetAfter(Qt::Key_Up), 0);
    EXPECT_EQ(offsetAfter(Qt::Key_PageDown), 603 - 48);
    EXPECT_EQ(offsetAfter(Qt::Key_End), list->maximumContentOffset().y());
    EXPECT_EQ(offsetAfter(Qt::Key_PageUp), list->maximumContentOffset().y() - 603 + 48);
    EXPECT_EQ(offsetAfter(Qt::Key_Home), 0);
}

} // namespace
} // namespace vzt::ui
