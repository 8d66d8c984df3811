#include "platform/ui/core/Accessibility.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/AccessibleElements.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/text/Font.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QWindow>

#include <ctime>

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

/// A screen over the whole window that begins at its title, as an alert does: "Leave?", with a button "Stay". Readers
/// are told of it as a new screen. Answers the overlay.
std::shared_ptr<View> openAlertIn(View& window, qreal top)
{
    const auto overlay = window.add(QRectF(0, 0, 375, 667));
    overlay->setAccessibilityViewIsModal(true);
    const auto alert = overlay->add(QRectF(40, top, 295, 150));
    alert->setBackgroundColor(Qt::white);
    labelIn(*alert, "Leave?", {10, 10, 275, 30})->setAccessibilityRole(AccessibilityRole::Heading);
    buttonIn(*alert, "Stay", {10, 100, 130, 50});
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, overlay);
    return overlay;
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
        // A picture whose credit is drawn over it.
        labelIn(*contentView()->add<ImageView>(QRectF(220, 0, 70, 60)), "VZT News", {0, 0, 70, 12});
        share->onTap([this] { ++shares; });
    }

    std::shared_ptr<Label> headline, age;
    std::shared_ptr<Button> share;
    int shares = 0;
};

/// The title of a group of stories; it opens a section, or leads nowhere.
struct HeaderCell : CollectionViewCell {
    void setUp() override
    {
        CollectionViewCell::setUp();
        title = labelIn(*contentView(), {}, {10, 5, 200, 30});
    }

    std::shared_ptr<Label> title;
};

struct Stories : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return int(headlines.size()); }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        if (headlines.value(path.item).startsWith("# ")) {
            const auto header = view.dequeueReusableCell<HeaderCell>("header", path);
            header->title->setText(headlines.value(path.item).mid(2));
            header->setAccessibilityRole(headersOpen ? AccessibilityRole::Cell : AccessibilityRole::Heading);
            return header;
        }
        const auto cell = view.dequeueReusableCell<StoryCell>("story", path);
        cell->headline->setText(headlines.value(path.item));
        cell->age->setText(QString("%1m ago").arg(minutesOld.value(headlines.value(path.item), path.item) + 1));
        return cell;
    }
    QString itemIdentifier(CollectionView&, IndexPath path) override { return headlines.value(path.item); }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath) override { return {375, 70}; }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        opened << headlines.value(path.item);
    }

    QStringList headlines;
    /// A story keeps its age wherever it moves in the list.
    QHash<QString, int> minutesOld;
    QStringList opened;
    bool headersOpen = false;
};

struct ParagraphCell : CollectionViewCell {
    void setUp() override
    {
        CollectionViewCell::setUp();
        setBackgroundColor(Qt::white);
        text = labelIn(*contentView(), {}, {10, 10, 355, 100});
        text->setNumberOfLines(0);
    }

    std::shared_ptr<Label> text;
};

/// A story: its headline, then paragraphs, far more than a screen holds; above the headline its byline, if it has one.
struct Story : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    static constexpr int kParagraphs = 12;

    int collectionViewNumberOfItemsInSection(CollectionView&, int) override
    {
        return kParagraphs + 1 + int(!byline.isEmpty());
    }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        const auto cell = view.dequeueReusableCell<ParagraphCell>("paragraph", path);
        const int item = partOf(path);
        cell->text->setText(item < 0 ? byline
                : item == 0          ? "Narrows Bridge to close"
                                     : QString("Paragraph %1").arg(item));
        cell->text->setAccessibilityRole(item == 0 ? AccessibilityRole::Heading : AccessibilityRole::Text);
        return cell;
    }
    QString itemIdentifier(CollectionView&, IndexPath path) override { return QString::number(path.item); }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        const int item = partOf(path);
        return {375, item < 0 ? 30.0 : item == 0 ? 60.0 : 140.0};
    }

    /// -1 for the byline, 0 for the headline, and the paragraphs from 1.
    int partOf(IndexPath path) const { return path.item - int(!byline.isEmpty()); }

    QString byline;
};

/// A story of parts of every kind, each a row: "# " begins a heading, "[picture] " a picture's caption, and an empty
/// part is something that has no text, such as a player, taller than half a page.
struct PartsStory : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    struct Cell : CollectionViewCell {
        void setUp() override
        {
            CollectionViewCell::setUp();
            setBackgroundColor(Qt::white);
            text = labelIn(*contentView(), {}, {10, 5, 355, 30});
            picture = contentView()->add<ImageView>(QRectF(10, 5, 355, 190));
        }

        std::shared_ptr<Label> text;
        std::shared_ptr<ImageView> picture;
    };

    int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return int(parts.size()); }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        const auto cell = view.dequeueReusableCell<Cell>("part", path);
        const QString part = parts.value(path.item);
        const bool isPicture = part.startsWith("[picture] ");
        cell->text->setText(isPicture ? QString() : part.startsWith("# ") ? part.mid(2) : part);
        cell->text->setAccessibilityRole(part.startsWith("# ") ? AccessibilityRole::Heading : AccessibilityRole::Text);
        cell->picture->setHidden(!isPicture);
        cell->picture->setAccessibilityLabel(isPicture ? part.mid(10) : QString());
        return cell;
    }
    QString itemIdentifier(CollectionView&, IndexPath path) override { return QString::number(path.item); }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        const QString part = parts.value(path.item);
        return {375, part.isEmpty() ? 520.0 : part.startsWith("[picture] ") ? 200.0 : 40.0};
    }

    QStringList parts;
};

class ReadersAndKeys : public testing::Test {
protected:
    std::shared_ptr<CollectionView> showStories(int count)
    {
        for (int index = 0; index < count; ++index) {
            stories->headlines << QString("Story %1").arg(index);
            stories->minutesOld[stories->headlines.back()] = index;
        }
        const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
        list->setBackgroundColor(Qt::white);
        list->registerClass<StoryCell>("story");
        list->registerClass<HeaderCell>("header");
        list->setDataSource(stories);
        list->setDelegate(stories);
        window.advance(1s);
        return list;
    }

    /// A story's headline and paragraphs, in content that readers read through.
    std::shared_ptr<CollectionView> showStory()
    {
        const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
        list->setBackgroundColor(Qt::white);
        list->registerClass<ParagraphCell>("paragraph");
        list->setAllowsSelection(false);
        list->setAccessibilityReadsThrough(true);
        list->setDataSource(story);
        list->setDelegate(story);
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

    bool showsRingAt(const QPointF& point)
    {
        const QColor color = window.colorAt(point);
        return color.blue() > 200 && color.red() < 100;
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
    std::shared_ptr<Story> story = std::make_shared<Story>();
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
    EXPECT_THAT(window.texts(),
        ElementsAre("Story 0", "VZT News", "Share", "1m ago", "Story 1", "VZT News", "Share", "2m ago"));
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

    // What the desktop is told follows each change, though it asks many times in between.
    named->setPlaceholder("Search the news");
    EXPECT_FALSE(desktopElement("Search stories"));
    EXPECT_TRUE(desktopElement("Search the news"));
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

TEST_F(ReadersAndKeys, ANewScreenTakesTheKeyboardAndItsRingToWhereItBeginsThoughNoReaderListens)
{
    ASSERT_FALSE(readersAreListening());
    const auto corner = buttonIn(window.window(), "Navigation", {300, 590, 60, 60});
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Navigation");
    // A round menu over the screen, such as one that a button opens on the item chosen last.
    const auto panel = window->add(QRectF(0, 0, 375, 667));
    panel->setAccessibilityViewIsModal(true);
    const auto disc = panel->add(QRectF(32, 178, 310, 310));
    disc->setBackgroundColor(Qt::white);
    disc->setCornerRadius(155);
    disc->setShadow({.opacity = 0.4, .offset = {0, 1}, .radius = 2});
    buttonIn(*disc, "Home", {105, 20, 100, 40});
    buttonIn(*disc, "Latest", {10, 130, 90, 60});
    const auto chosen = buttonIn(*disc, "Best", {110, 130, 90, 60});
    const auto rewind = buttonIn(*disc, "Rewind", {210, 130, 90, 60});
    const auto ringShowsOn = [&](const View& view) {
        const QRectF frame = view.convertRectToView(view.bounds(), nullptr);
        return showsRingAt({frame.left() + 1, frame.center().y()})
            && showsRingAt({frame.center().x(), frame.top() + 1});
    };

    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, chosen);
    desktop::flush();
    EXPECT_EQ(focusedName(), "Best");
    EXPECT_TRUE(ringShowsOn(*chosen));
    // Tab goes on from there, and the ring with it.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Rewind");
    EXPECT_TRUE(ringShowsOn(*rewind));
    EXPECT_FALSE(ringShowsOn(*chosen));

    // Told again of the screen that it is on, as when the screen has come to rest, the keyboard stays.
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, panel);
    desktop::flush();
    EXPECT_EQ(focusedName(), "Rewind");

    // A screen over that one that begins at its title, as an alert does: the ring leaves what it covers, where the keys
    // could not act, and Tab begins the new screen.
    openAlertIn(window.window(), 500);
    desktop::flush();
    EXPECT_EQ(keyboard::focusedView(), nullptr);
    EXPECT_FALSE(ringShowsOn(*rewind));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Stay");
}

TEST_F(ReadersAndKeys, AScreenOpenedByAFingerShowsNoRingThoughNoReaderListens)
{
    ASSERT_FALSE(readersAreListening());
    press(Qt::Key_Escape);
    window.tap(QPointF(20, 20));
    const auto panel = window->add(QRectF(0, 0, 375, 667));
    panel->setAccessibilityViewIsModal(true);
    panel->setBackgroundColor(Qt::white);
    const auto chosen = buttonIn(*panel, "Best", {110, 130, 90, 60});
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, chosen);
    desktop::flush();
    EXPECT_EQ(keyboard::focusedView(), nullptr);
    const QRectF frame = chosen->convertRectToView(chosen->bounds(), nullptr);
    EXPECT_FALSE(showsRingAt({frame.left() + 1, frame.center().y()}));
    // The keys, once used, begin where the screen does.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Best");
}

/// What a finger's user does with the keys held: Ctrl with the wheel pinches, Shift with it scrolls sideways, Ctrl+R
/// turns the phone. None of it works by keys, and a pinch is a touch, as a tap is.
TEST_F(ReadersAndKeys, ModifiersThePinchAndTheTurnAreNoWorkByKeys)
{
    ASSERT_FALSE(readersAreListening());
    const auto corner = buttonIn(window.window(), "Navigation", {300, 590, 60, 60});
    const auto screenShowsRing = [&] {
        const auto panel = window->add(QRectF(0, 0, 375, 667));
        panel->setAccessibilityViewIsModal(true);
        panel->setBackgroundColor(Qt::white);
        buttonIn(*panel, "Best", {110, 130, 90, 60});
        postAccessibilityNotification(AccessibilityNotification::ScreenChanged, panel->subviews().front());
        desktop::flush();
        const bool shows = keyboard::focusedView() != nullptr;
        panel->removeFromSuperview();
        window.advance(1s);
        return shows;
    };

    window.tap(QPointF(20, 20));
    press(Qt::Key_Control);
    input::wheel({180, 300}, {0, 1}, Qt::ControlModifier);
    press(Qt::Key_Shift);
    input::wheel({180, 300}, {0, -1}, Qt::ShiftModifier);
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_R, Qt::ControlModifier);
    window.advance(1s);
    EXPECT_FALSE(screenShowsRing());

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Navigation");
    press(Qt::Key_Control);
    input::wheel({180, 300}, {0, 1}, Qt::ControlModifier);
    window.advance(1s);
    EXPECT_FALSE(screenShowsRing()) << "the pinch touched the screen";
}

/// An entry that reads what it holds, and that the content within answers a tap for, as the radio's entry in a strip.
struct TappedEntry : View {
    using View::View;
    bool accessibilityGroupsContent() const override { return true; }
};

TEST_F(ReadersAndKeys, AScreenOpenedByKeysThroughATapOfTheEntrysOwnShowsTheRing)
{
    ASSERT_FALSE(readersAreListening());
    const auto entry = window->add<TappedEntry>(QRectF(0, 300, 375, 100));
    entry->setAccessibilityRole(AccessibilityRole::Button);
    labelIn(*entry, "VZT News Radio", {10, 10, 300, 30});
    std::shared_ptr<View> stop;
    entry->add(QRectF(0, 0, 375, 100))->addGesture<TapGestureRecognizer>([&] {
        const auto player = window->add(QRectF(0, 0, 375, 667));
        player->setAccessibilityViewIsModal(true);
        player->setBackgroundColor(Qt::white);
        stop = buttonIn(*player, "Stop", {110, 130, 90, 60});
        postAccessibilityNotification(AccessibilityNotification::ScreenChanged, stop);
    });
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "VZT News Radio");
    press(Qt::Key_Return);
    ASSERT_TRUE(stop);
    desktop::flush();
    EXPECT_EQ(focusedName(), "Stop") << "the keys pressed it, though through a tap";
}

TEST_F(ReadersAndKeys, APressByKeysWhileAScreenComesIsMadeOnceItTakesTouches)
{
    // Two entries that answer only to a tap, over a backdrop that counts the taps that miss them.
    int missed = 0;
    window->add(QRectF(0, 0, 375, 667))->addGesture<TapGestureRecognizer>([&] { ++missed; });
    const auto entryFor = [&](const QString& name, qreal top, std::shared_ptr<View>& opened) {
        const auto entry = window->add<TappedEntry>(QRectF(0, top, 375, 100));
        entry->setAccessibilityRole(AccessibilityRole::Button);
        labelIn(*entry, name, {10, 10, 300, 30});
        entry->add(QRectF(0, 0, 375, 100))->addGesture<TapGestureRecognizer>([&, name] {
            const auto player = window->add(QRectF(0, 0, 375, 667));
            player->setAccessibilityViewIsModal(true);
            player->setBackgroundColor(Qt::white);
            opened = buttonIn(*player, "Stop " + name, {110, 130, 90, 60});
            postAccessibilityNotification(AccessibilityNotification::ScreenChanged, opened);
        });
        return entry;
    };
    std::shared_ptr<View> video, radio;
    entryFor("Video", 100, video);
    const auto radioEntry = entryFor("Radio", 300, radio);

    // A press waits for the touches of a screen on its way in, and is made then, on what the keys pressed.
    auto transition = std::make_optional(ignoreInteraction());
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Video");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_FALSE(video) << "a tap now would be lost";
    transition.reset();
    window.advance(1s);
    ASSERT_TRUE(video);
    desktop::flush();
    EXPECT_EQ(focusedName(), "Stop Video") << "the screen that the press opened takes the keyboard";
    video->superview()->removeFromSuperview();
    window.advance(1s);

    // One whose element has gone meanwhile is made on nothing.
    keyboard::focus(radioEntry);
    transition.emplace(ignoreInteraction());
    press(Qt::Key_Return);
    radioEntry->removeFromSuperview();
    transition.reset();
    window.advance(1s);
    EXPECT_FALSE(radio);
    EXPECT_EQ(missed, 0);
}

TEST_F(ReadersAndKeys, APressThatWaitedIsNotMadeOnAnAlertThatCameOverItsElement)
{
    const auto entry = window->add<TappedEntry>(QRectF(0, 300, 375, 100));
    entry->setAccessibilityRole(AccessibilityRole::Button);
    labelIn(*entry, "VZT News Radio", {10, 10, 300, 30});
    bool pressed = false;
    entry->add(QRectF(0, 0, 375, 100))->addGesture<TapGestureRecognizer>([&] { pressed = true; });
    keyboard::focus(entry);

    // Return waits for the touches; meanwhile an alert comes over the entry, its backdrop taking every touch there.
    auto transition = std::make_optional(ignoreInteraction());
    press(Qt::Key_Return);
    const auto alert = openAlertIn(window.window(), 280);
    int alertTaps = 0;
    alert->addGesture<TapGestureRecognizer>([&] { ++alertTaps; });
    transition.reset();
    window.advance(1s);
    EXPECT_FALSE(pressed);
    EXPECT_EQ(alertTaps, 0) << "the press was for the entry, not for what came over it";
}

TEST_F(ReadersAndKeys, AScreenOpenedByAFingerTakesTheRingOffWhatItCovers)
{
    ASSERT_FALSE(readersAreListening());
    const auto corner = buttonIn(window.window(), "Navigation", {300, 590, 60, 60});
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Navigation");
    // A finger opens an alert that leaves the button in sight beneath its backdrop.
    window.tap(QPointF(20, 20));
    openAlertIn(window.window(), 200);
    desktop::flush();
    EXPECT_EQ(keyboard::focusedView(), nullptr);
    const QRectF frame = corner->convertRectToView(corner->bounds(), nullptr);
    EXPECT_FALSE(showsRingAt({frame.left() + 1, frame.center().y()}));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Stay");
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

TEST_F(ReadersAndKeys, AColumnBesideTheLinesIsReadAfterThem)
{
    // As the strip of the screen that an open menu leaves beside it.
    buttonIn(window.window(), "Close menu", {300, 0, 75, 667});
    const auto menu = window->add(QRectF(0, 20, 300, 647));
    buttonIn(*menu, "Settings", {0, 600, 300, 40});
    buttonIn(*menu, "Local", {0, 60, 300, 40});
    buttonIn(*menu, "Search", {0, 0, 300, 40});
    EXPECT_THAT(window.texts(), ElementsAre("Search", "Local", "Settings", "Close menu"));
}

/// Boxes side by side are read from the leading edge, whatever their heights: a small one at the far side whose foot
/// lies above the top of another does not put itself before that one.
TEST_F(ReadersAndKeys, BoxesSideBySideAreReadAcrossWhateverTheirHeights)
{
    struct Box {
        QString name;
        QRectF frame;
    };
    const std::vector<std::vector<Box>> layouts = {
        // A bar: a tall button, a shorter title, and a small sign high at the far side over a button of its own.
        {{"Back", {0, 20, 60, 44}}, {"Top Stories", {100, 32, 175, 20}}, {"Live", {320, 22, 40, 8}},
            {"Share", {320, 34, 40, 24}}},
        // A story's row: its picture, its headline lower at its side, its age high at the far side.
        {{"Picture", {0, 100, 100, 60}}, {"Headline", {110, 110, 180, 40}}, {"1m ago", {300, 100, 60, 8}}},
        // Buttons of a strip, centred on one line whatever their heights.
        {{"Rewind", {0, 600, 44, 44}}, {"Play", {60, 612, 20, 20}}, {"Forward", {100, 600, 44, 44}},
            {"Full screen", {160, 606, 80, 32}}},
    };
    for (const auto& layout : layouts) {
        const auto holder = window->add(QRectF(0, 0, 375, 667));
        QStringList across;
        for (const Box& box : layout) {
            labelIn(*holder, box.name, box.frame);
            across << box.name;
        }
        EXPECT_EQ(window.texts(), across);
        holder->removeFromSuperview();
    }
}

TEST_F(ReadersAndKeys, AHeaderThatOpensNothingIsAHeadingThatTabPasses)
{
    stories->headlines = {"# Marrow Bay", "Story 1"};
    const auto list = showStories(0);
    EXPECT_THAT(window.texts(), ElementsAre("Marrow Bay", "Story 1, 2m ago", "Share"));
    const QAccessibleInterface* heading = desktopElement("Marrow Bay");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_FALSE(heading->state().focusable);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Story 1, 2m ago");

    // One that opens its section is a button, and Return opens it.
    stories->headersOpen = true;
    list->reloadData();
    window.advance(1s);
    ASSERT_TRUE(desktopElement("Marrow Bay"));
    EXPECT_EQ(desktopElement("Marrow Bay")->role(), QAccessible::Button);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Marrow Bay");
    press(Qt::Key_Return);
    EXPECT_THAT(stories->opened, ElementsAre("# Marrow Bay"));
}

TEST_F(ReadersAndKeys, TheFocusLeavesWithItsStoryWhenTheListReusesTheCell)
{
    const auto list = showStories(40);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");
    const auto cell = list->cellForItemAtIndexPath({0, 0});
    EXPECT_TRUE(showsRingAt({1, 64 + 35}));

    // Far down, the cell shows another story, without the ring.
    list->setContentOffset({0, 2100});
    window.advance(1s);
    ASSERT_FALSE(cell->isHidden());
    EXPECT_NE(list->indexPathForCell(cell.get())->item, 0);
    EXPECT_EQ(keyboard::focusedView(), nullptr);
    EXPECT_FALSE(showsRingAt(cell->convertPointToView({1, 35}, nullptr)));
    window.saveScreenshot("focus-ring-gone-with-its-story");

    // Back at the top, the story has the focus again, wherever its cell is.
    list->setContentOffset({0, 0});
    window.advance(1s);
    EXPECT_EQ(focusedName(), "Story 0, 1m ago");
    EXPECT_TRUE(showsRingAt({1, 64 + 35}));
    window.saveScreenshot("focus-ring-back-with-its-story");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Share");
}

TEST_F(ReadersAndKeys, TabReachesABarThatHasGivenWayAndSendsItAwayAgain)
{
    QStringList taps;
    const auto screen = make<ViewController>();
    screen->navigationItem()->setLeftBarButtonItem(make<BarButtonItem>("Menu", [&] { taps << "Menu"; }));
    buttonIn(*screen->view(), "Play", {0, 300, 375, 44}, &taps);
    // Where the bar shows when it comes back.
    buttonIn(*screen->view(), "Close", {300, 30, 75, 30}, &taps);
    const auto stack = make<NavigationController>();
    stack->setViewControllers({screen});
    window->setRootViewController(stack);
    window.advance(1s);
    stack->setNavigationBarHidden(true, true);
    window.advance(1s);
    ASSERT_THAT(window.texts(), ElementsAre("Close", "Play"));

    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Menu");
    EXPECT_FALSE(stack->navigationBar()->isHidden());
    EXPECT_TRUE(stack->isNavigationBarHidden()) << "the screen's wish stands";
    press(Qt::Key_Return);
    EXPECT_THAT(taps, ElementsAre("Menu"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Close") << "uncovered as the bar goes";
    EXPECT_TRUE(stack->navigationBar()->isHidden());
    // Backwards from the first element too.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Menu");
}

TEST_F(ReadersAndKeys, TabComesRoundToWhatStandsAboveTheScreenBeforeItsBarThatHasGivenWay)
{
    const auto screen = make<ViewController>();
    screen->navigationItem()->setLeftBarButtonItem(make<BarButtonItem>("Menu", [] {}));
    buttonIn(*screen->view(), "Play", {0, 300, 375, 44});
    const auto stack = make<NavigationController>();
    stack->setViewControllers({screen});
    window->setRootViewController(stack);
    // Above the screen and all that it holds, as a strip hung over the window is.
    buttonIn(window.window(), "Live", {0, 0, 375, 20});
    window.advance(1s);
    stack->setNavigationBarHidden(true, true);
    window.advance(1s);
    ASSERT_THAT(window.texts(), ElementsAre("Live", "Play"));

    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Menu");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Play");
    // Round from the last element to the first, which the bar does not stand before.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Live");
    EXPECT_TRUE(stack->navigationBar()->isHidden());
    // And back round, to the last element: the bar stands before the screen's first, never after its last.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Play");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Menu");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Live");
}

TEST_F(ReadersAndKeys, ShiftTabMeetsAMoviesControlsBeforeTheBarOverBothThatHaveGivenWay)
{
    const auto screen = make<ViewController>();
    screen->navigationItem()->setLeftBarButtonItem(make<BarButtonItem>("Menu", [] {}));
    const auto movie = screen->view()->add(QRectF(0, 200, 375, 200));
    const auto controls = movie->add(QRectF(0, 150, 375, 50));
    buttonIn(*controls, "Pause", {0, 0, 60, 50});
    buttonIn(*movie, "Video", {100, 0, 100, 100});
    const auto stack = make<NavigationController>();
    stack->setViewControllers({screen});
    window->setRootViewController(stack);
    controls->setHidden(true);
    keyboard::setRevealable(controls, movie, [&](bool revealed) { controls->setHidden(!revealed); });
    window.advance(1s);
    stack->setNavigationBarHidden(true, true);
    window.advance(1s);
    ASSERT_THAT(window.texts(), ElementsAre("Video"));

    // The bar stands before all the screen holds, and the controls before the movie: each step meets the nearest.
    QStringList forward;
    for (int stop = 0; stop < 3; ++stop) {
        press(Qt::Key_Tab);
        forward << focusedName();
    }
    EXPECT_THAT(forward, ElementsAre("Menu", "Pause", "Video"));
    QStringList back;
    for (int stop = 0; stop < 2; ++stop) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        back << focusedName();
    }
    EXPECT_THAT(back, ElementsAre("Pause", "Menu"));
    keyboard::setRevealable(controls, movie, nullptr);
}

/// A bar that has given way but holds nothing for the keys, as over a slide show, leaves Tab to the part within that
/// gave way too, such as the show's Done: coming round from the last photo, Tab reaches Done, not the photo again.
TEST_F(ReadersAndKeys, TabComesRoundToAPartThatGaveWayWithinAnEmptyBarThatGaveWayToo)
{
    const auto bar = window->add(QRectF(0, 20, 375, 44));
    bar->setHidden(true);
    keyboard::setRevealable(bar, shared(&window.window()), [&](bool revealed) { bar->setHidden(!revealed); });
    const auto show = window->add(QRectF(0, 0, 375, 667));
    const auto photo = buttonIn(*show, "Harrow Ridge", {0, 100, 375, 400});
    const auto done = buttonIn(*show, "Done", {300, 20, 55, 25});
    done->setHidden(true);
    keyboard::setRevealable(done, show, [&](bool revealed) { done->setHidden(!revealed); });
    keyboard::focus(photo);
    window.advance(1s);

    QStringList stops;
    for (int stop = 0; stop < 3; ++stop) {
        press(Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_THAT(stops, ElementsAre("Done", "Harrow Ridge", "Done"));
    EXPECT_TRUE(bar->isHidden());
    keyboard::setRevealable(done, show, nullptr);
    keyboard::setRevealable(bar, shared(&window.window()), nullptr);
}

TEST_F(ReadersAndKeys, ShiftTabScrollsTheListBackBeforeItMeetsTheBarThatHasGivenWayAboveIt)
{
    const auto list = showStories(40);
    const auto bar = window->add(QRectF(0, 20, 375, 44));
    bar->setBackgroundColor(Qt::white);
    buttonIn(*bar, "Menu", {0, 0, 60, 44});
    bar->setHidden(true);
    keyboard::setRevealable(bar, shared(&window.window()), [&](bool revealed) { bar->setHidden(!revealed); });
    list->setContentOffset({0, 600});
    window.advance(1s);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Menu") << "the bar comes first";
    press(Qt::Key_Tab);
    const QString first = focusedName();
    ASSERT_TRUE(first.startsWith("Story ")) << first.toStdString();

    // What the list holds above comes first, as long as there is any: the bar stands before the list's start.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(focusedName(), "Menu");
    EXPECT_LT(list->contentOffset().y(), 600);
    EXPECT_TRUE(bar->isHidden());
    for (int stop = 0; stop < 40 && focusedName() != "Menu"; ++stop)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Menu");
    EXPECT_EQ(list->contentOffset().y(), list->minimumContentOffset().y());
    keyboard::setRevealable(bar, shared(&window.window()), nullptr);
}

TEST_F(ReadersAndKeys, TheFocusStaysWithItsStoryThroughReloadsAndBatches)
{
    const auto list = showStories(40);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");

    // An advert arrives above it: the focus follows the story, not the index path it had.
    stories->headlines.prepend("Advert");
    list->reloadData();
    window.advance(1s);
    EXPECT_EQ(focusedName(), "Story 0, 1m ago");
    EXPECT_EQ(keyboard::focusedView(), list->cellForItemAtIndexPath({0, 1}));

    // Off screen, a batch moves it down again; it has the focus when it comes back.
    list->setContentOffset({0, 2100});
    window.advance(1s);
    ASSERT_EQ(keyboard::focusedView(), nullptr);
    list->performBatchUpdates([&] {
        stories->headlines.prepend("Second advert");
        list->insertItemsAtIndexPaths({{0, 0}});
    });
    window.advance(1s);
    list->setContentOffset({0, 0});
    window.advance(1s);
    EXPECT_EQ(focusedName(), "Story 0, 1m ago");
    EXPECT_EQ(keyboard::focusedView(), list->cellForItemAtIndexPath({0, 2}));

    // A reload that replaces the story leaves nothing with the focus, rather than whatever took its place.
    stories->headlines[2] = "Story Zero";
    list->reloadData();
    window.advance(1s);
    EXPECT_EQ(focusedName(), "nothing");
}

TEST_F(ReadersAndKeys, TabGoesThroughAListBeforeWhatFloatsOverItWhetherOrNotItsRowsFillIt)
{
    // The navigation disc floats over a list's rows, low on the screen. A list that its rows fill and one too short to
    // scroll are both lists: Tab goes through every row before the disc.
    for (const qreal contentHeight : {2000.0, 603.0}) {
        SCOPED_TRACE(contentHeight);
        const auto list = window->add<ScrollView>(QRectF(0, 64, 375, 603));
        list->setContentSize({375, contentHeight});
        for (const auto& [name, top] : {std::pair{"Row 1", 10.0}, {"Row 2", 200.0}, {"Row 3", 400.0}})
            buttonIn(*list, name, {10, top, 300, 40});
        const auto disc = buttonIn(window.window(), "Disc", {300, 428, 60, 60});
        window.advance(1s);
        QStringList order;
        for (int stop = 0; stop < 4; ++stop) {
            press(Qt::Key_Tab);
            order << focusedName();
        }
        EXPECT_EQ(order, QStringList({"Row 1", "Row 2", "Row 3", "Disc"}));
        list->removeFromSuperview();
        disc->removeFromSuperview();
        press(Qt::Key_Escape);
    }
}

TEST_F(ReadersAndKeys, TabGoesOnFromAStoryThatScrolledAway)
{
    buttonIn(*window.operator->(), "Menu", {0, 10, 60, 44});
    const auto list = showStories(40);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");

    // Far down, the story's cell shows another: Shift+Tab goes back before the list, not round to its end.
    list->setContentOffset({0, 2100});
    window.advance(1s);
    ASSERT_EQ(keyboard::focusedView(), nullptr);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Menu");

    // Tab goes on with the first story that shows after it, not back to the top of the screen.
    list->setContentOffset({0, 0});
    window.advance(1s);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");
    list->setContentOffset({0, 2100});
    window.advance(1s);
    const QStringList shown = window.texts();
    ASSERT_GT(shown.size(), 1);
    ASSERT_NE(shown[1], "Story 0, 1m ago");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), shown[1]);
}

TEST_F(ReadersAndKeys, TabReadsAStoryThroughToItsEndScrollingEachPartIntoSight)
{
    const auto list = showStory();
    buttonIn(*window.operator->(), "Back", {0, 20, 80, 44});
    window.advance(1s);
    ASSERT_TRUE(desktopElement("Narrows Bridge to close"));
    EXPECT_EQ(desktopElement("Narrows Bridge to close")->role(), QAccessible::Heading);
    EXPECT_FALSE(desktopElement("Paragraph 6")) << "out of sight, for now";

    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Back");
    QStringList reached;
    for (int step = 0; step <= Story::kParagraphs; ++step) {
        press(Qt::Key_Tab);
        reached << focusedName();
        const auto focused = keyboard::focusedView();
        ASSERT_TRUE(focused);
        EXPECT_EQ(visibleRect(*focused).height(), focused->height())
            << "wholly in sight: " << reached.back().toStdString();
        ASSERT_TRUE(desktopElement(reached.back()));
        EXPECT_TRUE(desktopElement(reached.back())->state().focused);
        EXPECT_TRUE(desktopElement(reached.back())->state().focusable);
        if (step == 6)
            window.saveScreenshot("story-read-through");
    }
    QStringList wholeStory;
    wholeStory << "Narrows Bridge to close";
    for (int paragraph = 1; paragraph <= Story::kParagraphs; ++paragraph)
        wholeStory << QString("Paragraph %1").arg(paragraph);
    EXPECT_EQ(reached, wholeStory);
    EXPECT_GT(list->contentOffset().y(), 1000);

    // Return on what is only read does nothing; Shift+Tab goes back through it.
    press(Qt::Key_Return);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QString("Paragraph %1").arg(Story::kParagraphs - 1));

    // A reader that reads on through a paragraph whose first line has scrolled away up has the line brought back.
    // Its one line stands in the middle of its label, which begins 210 points down the story: a little above 280.
    list->setContentOffset({0, 280});
    window.advance(1s);
    auto* cut = const_cast<QAccessibleInterface*>(desktopElement("Paragraph 2"));
    ASSERT_TRUE(cut);
    ASSERT_TRUE(cut->textInterface());
    cut->textInterface()->scrollToSubstring(0, 9);
    window.advance(1s);
    EXPECT_LT(list->contentOffset().y(), 280);
    EXPECT_GT(list->contentOffset().y(), 210) << "no further than the line needs";
    EXPECT_GE(cut->textInterface()->characterRect(0).top(), cut->rect().top());
}

TEST_F(ReadersAndKeys, ReadingFlowsOnThroughAStoryScrollingInWhatFollowsAsItIsReached)
{
    const auto list = showStory();
    const auto back = buttonIn(*window.operator->(), "Back", {0, 20, 80, 44});
    window.advance(1s);
    EXPECT_FALSE(readsOnTo(*back, true)) << "not content that is read through";
    EXPECT_FALSE(readsOnFrom(*back));

    const auto named = [](const std::shared_ptr<View>& view) { return view ? accessibilityName(*view) : "nothing"; };
    const auto find = [&](const QString& name) {
        const auto elements = accessibilityElements();
        const auto found = std::ranges::find_if(elements, [&](const auto& view) { return named(view) == name; });
        return found == elements.end() ? nullptr : *found;
    };
    const auto lastInSight = find("Paragraph 4");
    ASSERT_TRUE(lastInSight);
    ASSERT_FALSE(find("Paragraph 5"));
    EXPECT_FALSE(readsOnTo(*lastInSight, false)) << "what follows is not in sight";
    EXPECT_EQ(list->contentOffset().y(), 0);

    auto reading = find("Narrows Bridge to close");
    ASSERT_TRUE(reading);
    EXPECT_FALSE(readsOnFrom(*reading)) << "the story begins with it";
    QStringList read{named(reading)};
    for (auto next = readsOnTo(*reading, true); next; next = readsOnTo(*reading, true)) {
        EXPECT_EQ(named(readsOnFrom(*next)), read.back());
        reading = next;
        read << named(reading);
        window.advance(1s);
        // As a reader reads it, line by line, bringing each into sight.
        scrollIntoSight(*reading, reading->bounds());
        window.advance(1s);
        ASSERT_LT(read.size(), 20) << "reading never ends";
    }
    QStringList wholeStory{"Narrows Bridge to close"};
    for (int paragraph = 1; paragraph <= Story::kParagraphs; ++paragraph)
        wholeStory << QString("Paragraph %1").arg(paragraph);
    EXPECT_EQ(read, wholeStory);
    EXPECT_GT(list->contentOffset().y(), 1000);
}

TEST_F(ReadersAndKeys, ReadingFlowsThroughPicturesByTheirCaptionsAndPastWhatHasNoText)
{
    const auto parts = std::make_shared<PartsStory>();
    parts->parts = {"# Festival of Lights", "Crews hung lamps all week.", "[picture] Lamps along the sea wall.",
        "The walk follows the trail.", "The reading room opens late.", "Others went up the hill.", "",
        "One of them stayed until morning.", "# When to go", "Everything is free."};
    const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
    list->registerClass<PartsStory::Cell>("part");
    list->setAllowsSelection(false);
    list->setAccessibilityReadsThrough(true);
    list->setDataSource(parts);
    list->setDelegate(parts);
    window.advance(1s);

    // As a reader reads on: each part's text is brought into sight to its end, and then the reader asks what follows,
    // which is a question that scrolls nothing.
    QStringList read;
    for (auto reading = accessibilityElements().at(0); read.size() < 20;) {
        read << accessibilityName(*reading);
        auto* element = const_cast<QAccessibleInterface*>(desktopElement(read.back()));
        ASSERT_TRUE(element && element->textInterface()) << read.back().toStdString();
        element->textInterface()->scrollToSubstring(0, element->textInterface()->characterCount());
        window.advance(1s);
        const QPointF offset = list->contentOffset();
        reading = readsOnTo(*reading, false);
        EXPECT_EQ(list->contentOffset(), offset) << "asked after " << read.back().toStdString();
        if (!reading)
            break;
    }
    EXPECT_THAT(read,
        ElementsAre("Festival of Lights", "Crews hung lamps all week.", "Lamps along the sea wall.",
            "The walk follows the trail.", "The reading room opens late.", "Others went up the hill.",
            "One of them stayed until morning.", "When to go", "Everything is free."));
}

TEST_F(ReadersAndKeys, ReadingFlowsOnPastWhatABannerThatLoadsAtTheListsFootCovers)
{
    // The story's foot is kept for a banner, which is clear until its advertisement loads.
    constexpr qreal kBannerHeight = 50;
    const auto parts = std::make_shared<PartsStory>();
    parts->parts << "# Bridge to close";
    for (int paragraph = 1; paragraph <= 13; ++paragraph)
        parts->parts << QString("Paragraph %1").arg(paragraph);
    parts->parts << "[picture] Each cable will be tightened again."
                 << "# How to get across"
                 << "Work starts soon.";
    const auto list = window->add<CollectionView>(QRectF(0, 64, 375, 603));
    list->registerClass<PartsStory::Cell>("part");
    list->setAllowsSelection(false);
    list->setAccessibilityReadsThrough(true);
    list->setContentInset({.bottom = kBannerHeight});
    list->setDataSource(parts);
    list->setDelegate(parts);
    const auto banner = window->add(QRectF(0, 667 - kBannerHeight, 375, kBannerHeight));
    window.advance(1s);

    QStringList read;
    for (auto reading = accessibilityElements().at(0); read.size() < 30;) {
        read << accessibilityName(*reading);
        auto* element = const_cast<QAccessibleInterface*>(desktopElement(read.back()));
        ASSERT_TRUE(element && element->textInterface()) << read.back().toStdString();
        element->textInterface()->scrollToSubstring(0, element->textInterface()->characterCount());
        // The advertisement loads once the reader has read the part above the picture, which begins below the list's
        // clear part, where the banner is.
        if (read.back() == "Paragraph 13")
            banner->setBackgroundColor(Qt::white);
        window.advance(1s);
        if (!(reading = readsOnTo(*reading, false)))
            break;
    }
    // Every part, by its heading, text or caption.
    QStringList wholeStory = parts->parts;
    wholeStory.replaceInStrings(QRegularExpression(R"(^(# |\[picture\] ))"), "");
    EXPECT_EQ(read, wholeStory);
}

} // namespace
} // namespace vzt::ui

namespace vzt::ui {
namespace {

class ReadersHear : public ReadersAndKeys {
protected:
    QStringList frame() { return readers.frame(); }

    test::HeardByReaders readers;
};

TEST_F(ReadersHear, WhatCameWentAndChangedOnceAFrame)
{
    ASSERT_TRUE(QAccessible::isActive());
    auto headline = labelIn(window.window(), "Flood watch", {0, 20, 375, 30});
    const auto choice = buttonIn(window.window(), "Notifications On", {0, 60, 375, 44});
    choice->setAccessibilityRole(AccessibilityRole::RadioButton);
    choice->setAccessibilityChecked(false);
    const auto share = buttonIn(window.window(), "Share", {0, 110, 375, 44});
    EXPECT_THAT(frame(),
        ElementsAre("comes: Flood watch", "shows: Flood watch", "comes: Notifications On", "shows: Notifications On",
            "comes: Share", "shows: Share"));
    EXPECT_THAT(frame(), ElementsAre()) << "nothing changed";

    // Two changes within a frame are told once, as the last left it.
    headline->setText("Flood warning");
    headline->setText("Flood warning lifted");
    choice->setAccessibilityChecked(true);
    share->setHidden(true);
    labelIn(window.window(), "Updated 9:30am", {0, 160, 375, 30});
    EXPECT_THAT(frame(),
        ElementsAre("hides: Share", "goes: Share", "name: Flood warning lifted", "checked: Notifications On",
            "comes: Updated 9:30am", "shows: Updated 9:30am"));

    const auto field = window->add<TextField>(QRectF(0, 200, 300, 40));
    field->setPlaceholder("Search stories");
    const auto volume = window->add<Slider>(QRectF(0, 250, 300, 40));
    volume->setAccessibilityLabel("Volume");
    frame();
    field->setText("tide");
    volume->setValue(0.5);
    EXPECT_THAT(
        frame(), ElementsAre("inserted \"tide\" at 0: Search stories", "caret at 4: Search stories", "value: Volume"));
    EXPECT_EQ(desktopElement("Volume")->text(QAccessible::Value), "50%");
    EXPECT_EQ(const_cast<QAccessibleInterface*>(desktopElement("Search stories"))->textInterface()->text(0, 4), "tide");

    // A view that goes away at once is still told of, though nothing of it is left to name.
    headline->removeFromSuperview();
    headline.reset();
    EXPECT_THAT(frame(), ElementsAre("goes"));

    // A new screen takes the reader to its first element.
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged);
    EXPECT_THAT(frame(), ElementsAre("focus: Notifications On"));
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged);
    EXPECT_THAT(frame(), ElementsAre("focus: Notifications On")) << "a new screen, though the reader is there already";
    EXPECT_TRUE(desktopElement("Notifications On")->state().focused);
    EXPECT_FALSE(desktopElement("Updated 9:30am")->state().focused);
    postAccessibilityNotification(AccessibilityNotification::LayoutChanged, field);
    EXPECT_THAT(frame(), ElementsAre("focus: Search stories"));
}

/// Each key that edits a field is told as its own edit, as it lands, though several land before a frame, as keys do
/// that come faster than frames or while one is being made.
TEST_F(ReadersHear, EachKeyIsToldAsItsOwnEditThoughKeysComeFasterThanFrames)
{
    const auto field = window->add<TextField>(QRectF(0, 200, 300, 40));
    field->setAccessibilityLabel("Search");
    field->becomeFirstResponder();
    frame();
    input::key(Qt::Key_A, {}, "a");
    input::key(Qt::Key_B, {}, "b");
    input::key(Qt::Key_Backspace);
    EXPECT_THAT(frame().filter(": Search"),
        ElementsAre("inserted \"a\" at 0: Search", "caret at 1: Search", "inserted \"b\" at 1: Search",
            "caret at 2: Search", "removed \"b\" at 1: Search", "caret at 1: Search"));
    EXPECT_THAT(frame(), ElementsAre()) << "told once";
}

/// An element whose view no longer shows, as a menu's once it closes or a gallery's once it has gone, is no
/// longer among the window's children, and a reader that still holds it hears that it neither shows nor has a box.
TEST_F(ReadersHear, OnlyTheElementsOfWhatShowsSayThatTheyShow)
{
    const auto share = buttonIn(window.window(), "Share", {0, 60, 375, 44});
    const auto menu = buttonIn(window.window(), "Settings", {0, 110, 375, 44});
    frame();
    std::map<QString, QAccessible::Id> ids;
    for (const QString name : {"Share", "Settings"}) {
        const QAccessibleInterface* element = desktopElement(name);
        ASSERT_TRUE(element) << name.toStdString();
        EXPECT_FALSE(element->state().invisible);
        EXPECT_FALSE(element->state().offscreen);
        EXPECT_FALSE(element->rect().isEmpty());
        ids[name] = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(element));
    }
    const auto shows = [&](const QString& name) {
        QAccessibleInterface* element = QAccessible::accessibleInterface(ids[name]);
        EXPECT_TRUE(element) << name.toStdString();
        if (!element)
            return false;
        const bool says = !element->state().invisible && !element->state().offscreen;
        EXPECT_EQ(says, !element->rect().isEmpty()) << name.toStdString();
        return says;
    };

    // A closed gallery keeps its views a while after it has left the window.
    menu->setHidden(true);
    share->removeFromSuperview();
    frame();
    EXPECT_FALSE(shows("Share"));
    EXPECT_FALSE(shows("Settings"));
    EXPECT_FALSE(desktopElement("Share"));

    window->addSubview(share);
    menu->setHidden(false);
    frame();
    // Back, each comes again, as a new element, and shows.
    for (const QString name : {"Share", "Settings"}) {
        const QAccessibleInterface* element = desktopElement(name);
        ASSERT_TRUE(element) << name.toStdString();
        EXPECT_FALSE(element->state().invisible);
        EXPECT_FALSE(element->rect().isEmpty());
    }
}

/// A screen under an alert or under another screen keeps its elements while their views live, but they say neither
/// visible nor showing, as a covered desktop window's do, also one that a scroll had taken out of sight. Once the cover
/// goes each shows again as itself, and the one out of sight in its list is visible again, though not showing.
TEST_F(ReadersHear, ACoveredScreensElementsSayNeitherVisibleNorShowing)
{
    const auto page = window->add<ScrollView>(QRectF(0, 64, 375, 603));
    page->setBackgroundColor(Qt::white);
    page->setContentSize({375, 2000});
    labelIn(*page, "Crews hang lamps", {16, 10, 343, 20});
    labelIn(*page, "The sea wall reopens", {16, 300, 343, 20});
    buttonIn(window.window(), "Share", {0, 20, 375, 44});
    frame();
    const QStringList names = {"Crews hang lamps", "The sea wall reopens", "Share"};
    std::map<QString, QAccessible::Id> ids;
    for (const QString& name : names) {
        const QAccessibleInterface* element = desktopElement(name);
        ASSERT_TRUE(element) << name.toStdString();
        ids[name] = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(element));
    }
    const auto says = [&](const QString& name) {
        const QAccessibleInterface* element = QAccessible::accessibleInterface(ids[name]);
        if (!element)
            return QString("gone");
        const QAccessible::State state = element->state();
        // Only out of sight in its list, it still stands somewhere; covered, nowhere.
        EXPECT_EQ(state.invisible, element->rect().isEmpty()) << name.toStdString();
        return QStringList({state.invisible ? "" : "visible", state.offscreen ? "" : "showing"}).join(' ').trimmed();
    };
    page->setContentOffset({0, 40});
    frame();
    ASSERT_EQ(says("Crews hang lamps"), "visible") << "out of sight in its list";

    const std::pair<const char*, std::function<std::shared_ptr<View>()>> covers[] = {
        {"an alert", [&] { return openAlertIn(window.window(), 200); }},
        {"a screen",
            [&] {
                const auto screen = window->add(window->bounds());
                screen->setBackgroundColor(Qt::white);
                labelIn(*screen, "Settings", {16, 30, 343, 30})->setAccessibilityRole(AccessibilityRole::Heading);
                postAccessibilityNotification(AccessibilityNotification::ScreenChanged, screen);
                return screen;
            }},
    };
    for (const auto& [cover, open] : covers) {
        SCOPED_TRACE(cover);
        const auto over = open();
        frame();
        for (const QString& name : names)
            EXPECT_EQ(says(name), "") << name.toStdString();

        over->removeFromSuperview();
        frame();
        EXPECT_EQ(says("Crews hang lamps"), "visible");
        for (const QString name : {"The sea wall reopens", "Share"}) {
            EXPECT_EQ(says(name), "visible showing") << name.toStdString();
            EXPECT_EQ(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(desktopElement(name))), ids[name])
                << name.toStdString();
        }
        EXPECT_EQ(readers.copy(), readers.reading());
    }
}

/// A control renamed while it has the keyboard, as Next that becomes Close on a pager's last page, is heard renamed as
/// a desktop's focused control is, also where readers were taken away from it, as to the title of the page that it
/// turned: they come back to it. What else is renamed, they hear renamed where it is, and nothing more.
TEST_F(ReadersHear, AControlRenamedWhileItHasTheKeyboardIsHeardRenamed)
{
    const auto page = window->add(QRectF(0, 20, 375, 500));
    labelIn(*page, "Top stories", {16, 10, 343, 30})->setAccessibilityRole(AccessibilityRole::Heading);
    const auto updated = labelIn(*page, "Updated 9:30am", {16, 50, 343, 30});
    const auto next = buttonIn(window.window(), "Next", {300, 620, 60, 40});
    keyboard::focus(next);
    EXPECT_THAT(frame(), testing::Contains("focus: Next"));

    postAccessibilityNotification(AccessibilityNotification::PageScrolled, page);
    EXPECT_THAT(frame(), ElementsAre("focus: Top stories")) << "the page turned, and the keyboard stays on Next";
    updated->setText("Updated 9:31am");
    EXPECT_THAT(frame(), ElementsAre("name: Updated 9:31am"));
    next->setTitle("Close");
    EXPECT_THAT(frame(), ElementsAre("name: Close", "focus: Close"));
    EXPECT_EQ(keyboard::focusedView(), next);
    EXPECT_TRUE(desktopElement("Close")->state().focused);
    EXPECT_FALSE(desktopElement("Top stories")->state().focused);

    // Where readers are on it already, they hear the new name alone.
    next->setTitle("Next");
    EXPECT_THAT(frame(), ElementsAre("name: Next"));
}

/// The keys leave a view that can no longer take them, hidden, transparent or taken from the window, itself or what
/// holds it, for the next view from where it stood, as a desktop's focus does: one that came in its place, else the one
/// that follows, else the one before; readers hear where they went, once. With nothing left to take them they leave
/// the screen's views, and nothing is told.
TEST_F(ReadersHear, TheKeysLeaveAViewThatCanNoLongerTakeThemForTheNextFromWhereItStood)
{
    struct Bar {
        std::shared_ptr<View> bar, player;
        std::shared_ptr<Button> back, play, pause, share, close;
    };
    const auto showBar = [&] {
        Bar shown;
        shown.bar = window->add(QRectF(0, 20, 375, 44));
        shown.back = buttonIn(*shown.bar, "Back", {0, 0, 75, 44});
        shown.player = shown.bar->add(QRectF(100, 0, 175, 44));
        shown.play = buttonIn(*shown.player, "Play", {0, 0, 80, 44});
        shown.pause = buttonIn(*shown.player, "Pause", {0, 0, 80, 44});
        shown.pause->setHidden(true);
        shown.share = buttonIn(*shown.player, "Share", {90, 0, 85, 44});
        shown.close = buttonIn(*shown.bar, "Close", {300, 0, 75, 44});
        return shown;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Button> Bar::*focused;
        std::function<void(Bar&)> change;
        const char* keysTo;
    };
    const Case cases[] = {
        {"replaced in its place", &Bar::play,
            [](Bar& bar) {
                bar.play->setHidden(true);
                bar.pause->setHidden(false);
            },
            "Pause"},
        {"hidden", &Bar::share, [](Bar& bar) { bar.share->setHidden(true); }, "Close"},
        {"within what turns transparent", &Bar::share, [](Bar& bar) { bar.player->setAlpha(0); }, "Close"},
        {"taken from the window, the last", &Bar::close, [](Bar& bar) { bar.close->removeFromSuperview(); }, "Share"},
        {"hidden, the first", &Bar::back, [](Bar& bar) { bar.back->setHidden(true); }, "Play"},
        {"with nothing left", &Bar::share, [](Bar& bar) { bar.bar->setHidden(true); }, "nothing"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Bar bar = showBar();
        keyboard::focus(bar.*each.focused);
        frame();
        each.change(bar);
        const QStringList heard = frame().filter("focus: ");
        EXPECT_EQ(focusedName(), each.keysTo);
        EXPECT_EQ(
            heard, each.keysTo == QString("nothing") ? QStringList() : QStringList{QString("focus: ") + each.keysTo});
        EXPECT_THAT(frame().filter("focus: "), ElementsAre()) << "told once";
        bar.bar->removeFromSuperview();
        frame();
    }

    // Return acts where the keys went.
    QStringList taps;
    Bar bar = showBar();
    bar.close->onTap([&] { taps << "Close"; });
    bar.share->onTap([&] { bar.share->setHidden(true); });
    keyboard::focus(bar.share);
    frame();
    press(Qt::Key_Return);
    frame();
    press(Qt::Key_Return);
    EXPECT_THAT(taps, ElementsAre("Close"));
    bar.bar->removeFromSuperview();
    frame();
}

/// Keys that come faster than frames, as a reader hands them on when it is busy, find the keys where the view that hid
/// stood, before the frame moves them: Tab goes on to what came after it and Shift+Tab back to what came before, rather
/// than from the top of the screen, and a second Return acts nowhere rather than twice.
TEST_F(ReadersHear, KeysPressedWithTheHideGoOnFromWhereTheViewStood)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* keysTo;
        QStringList taps;
    };
    const Case cases[] = {
        {"Return then Tab", {Qt::Key_Return, Qt::Key_Tab}, "Close", {"Delete"}},
        {"Return then Shift+Tab", {Qt::Key_Return, Qt::Key_Backtab}, "Back", {"Delete"}},
        {"Return twice", {Qt::Key_Return, Qt::Key_Return}, "Close", {"Delete"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        QStringList taps;
        const auto bar = window->add(QRectF(0, 20, 375, 44));
        buttonIn(*bar, "Back", {0, 0, 75, 44}, &taps);
        const auto remove = buttonIn(*bar, "Delete", {100, 0, 80, 44}, &taps);
        buttonIn(*bar, "Share", {200, 0, 80, 44})->setHidden(true);
        buttonIn(*bar, "Close", {300, 0, 75, 44}, &taps);
        remove->onTap([&] { remove->setHidden(true); });
        buttonIn(window.window(), "Top story", {0, 100, 375, 44}, &taps);
        keyboard::focus(remove);
        frame();
        for (const int key : each.keys)
            input::key(key);
        frame();
        EXPECT_EQ(focusedName(), QString(each.keysTo));
        EXPECT_EQ(taps, each.taps);
        window->subviews().back()->removeFromSuperview();
        bar->removeFromSuperview();
        frame();
    }
}

/// Tab pressed with the press that puts another control in the place of the one with the keys, as Pause comes where
/// Play stood, goes on past that place, as Tab from the control that came there would, rather than onto it.
TEST_F(ReadersHear, TabPressedWithTheSwapOfAControlGoesOnPastItsPlace)
{
    const auto bar = window->add(QRectF(0, 600, 375, 44));
    buttonIn(*bar, "Back", {0, 0, 75, 44});
    const auto play = buttonIn(*bar, "Play", {150, 0, 75, 44});
    const auto pause = buttonIn(*bar, "Pause", {150, 0, 75, 44});
    pause->setHidden(true);
    buttonIn(*bar, "Close", {300, 0, 75, 44});
    play->onTap([&] {
        play->setHidden(true);
        pause->setHidden(false);
    });
    keyboard::focus(play);
    frame();
    input::key(Qt::Key_Return);
    input::key(Qt::Key_Tab);
    frame();
    EXPECT_EQ(focusedName(), QString("Close"));
}

/// Tab pressed with the hide of the last stop goes round to the first, as Tab from the last stop does, rather than back
/// to the stop before it; Shift+Tab still goes back to that one.
TEST_F(ReadersHear, KeysPressedWithTheHideOfTheLastStopGoRound)
{
    for (const auto& [key, keysTo] : {std::pair(Qt::Key_Tab, "Top story"), std::pair(Qt::Key_Backtab, "Back")}) {
        SCOPED_TRACE(keysTo);
        buttonIn(window.window(), "Top story", {0, 100, 375, 44});
        const auto bar = window->add(QRectF(0, 600, 375, 44));
        buttonIn(*bar, "Back", {0, 0, 75, 44});
        const auto close = buttonIn(*bar, "Close", {300, 0, 75, 44});
        close->onTap([&] { close->setHidden(true); });
        keyboard::focus(close);
        frame();
        input::key(Qt::Key_Return);
        input::key(key);
        frame();
        EXPECT_EQ(focusedName(), QString(keysTo));
        bar->removeFromSuperview();
        window->subviews().back()->removeFromSuperview();
        frame();
    }
}

/// What keeps the keys where they were: a view scrolled out of sight within a list that keeps it; a tray on its way
/// over the control that opened it, which takes them where it chooses once it has come; and a new screen that takes
/// them where it begins from what it covers.
TEST_F(ReadersHear, TheKeysStayOutOfSightInAListAndGoWhereATrayOrANewScreenChooses)
{
    const auto page = window->add<ScrollView>(QRectF(0, 64, 375, 603));
    page->setContentSize({375, 2000});
    const auto more = buttonIn(*page, "More on the flood", {16, 10, 343, 44});
    buttonIn(*page, "Related stories", {16, 900, 343, 44});
    keyboard::focus(more);
    frame();
    page->setContentOffset({0, 800});
    EXPECT_THAT(frame().filter("focus: "), ElementsAre());
    EXPECT_EQ(keyboard::focusedView(), more);

    const auto opener = buttonIn(window.window(), "Watch live", {16, 30, 343, 30});
    const auto tray = window->add(QRectF(0, 667, 375, 110));
    const auto close = buttonIn(*tray, "Close video", {0, 0, 100, 44});
    const auto stream = buttonIn(*tray, "LIVE, Marrow Creek", {100, 0, 275, 110});
    keyboard::focus(opener);
    frame();
    opener->setHidden(true);
    animate(
        {.duration = 300ms}, [&] { tray->setY(557); }, [&](bool) { keyboard::focus(stream); });
    QStringList heard;
    for (int step = 0; step < 4; ++step) {
        window.advance(100ms);
        heard << frame().filter("focus: ");
    }
    EXPECT_THAT(heard, ElementsAre("focus: LIVE, Marrow Creek"));
    std::ignore = close;
    tray->removeFromSuperview();

    const auto screen = window->add(window->bounds());
    screen->setBackgroundColor(Qt::white);
    labelIn(*screen, "Settings", {16, 30, 343, 30})->setAccessibilityRole(AccessibilityRole::Heading);
    const auto done = buttonIn(*screen, "Done", {16, 80, 343, 44});
    page->removeFromSuperview();
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, done);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Done"));
    EXPECT_EQ(keyboard::focusedView(), done);
}

TEST_F(ReadersHear, ANewScreenStartsAtItsTitleNeverAtWhatOutlastsScreens)
{
    // A strip over every screen, as a ticker is, read before anything else.
    buttonIn(window.window(), "Breaking: Flood watch", {0, 0, 375, 20})->setAccessibilityOutlastsScreens(true);
    const auto section = [](const QString& title) {
        const auto screen = make<ViewController>();
        screen->setTitle(title);
        buttonIn(*screen->view(), title + " lead story", {0, 200, 375, 44});
        return screen;
    };
    // Without a bar, as a story is: its headline comes after the date above it.
    const auto story = make<ViewController>();
    labelIn(*story->view(), "VZT News | Dec 30", {10, 30, 355, 20});
    labelIn(*story->view(), "Narrows Bridge to close", {10, 60, 355, 40})
        ->setAccessibilityRole(AccessibilityRole::Heading);
    labelIn(*story->view(), "The bridge will close.", {10, 110, 355, 40});
    const auto stack = make<NavigationController>();
    stack->setViewControllers({section("Top Stories")});
    const auto local = section("Local");

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"focus: Top Stories", [&] { window->setRootViewController(stack); }},
        {"focus: Local", [&] { stack->pushViewController(local, false); }},
        {"focus: Narrows Bridge to close", [&] { stack->presentViewController(story, false); }},
        {"focus: Local", [&] { story->dismissViewController(false); }},
        {"focus: Top Stories", [&] { stack->popViewController(false); }},
    };
    for (const auto& [heard, step] : steps) {
        step();
        window.advance(1s);
        EXPECT_THAT(frame().filter("focus: "), ElementsAre(QString::fromStdString(heard)));
    }

    // The keyboard goes on from where the new screen took readers, not from the top of the screen.
    story->view()->setAccessibilityReadsThrough(true);
    stack->presentViewController(story, false);
    window.advance(1s);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Narrows Bridge to close"));
    ASSERT_TRUE(readersPosition());
    input::key(Qt::Key_Tab);
    window.advance(1s);
    EXPECT_EQ(focusedName(), "The bridge will close.");
}

TEST_F(ReadersHear, ReturnSpaceAndTypingActWhereANewScreenTookReaders)
{
    QStringList taps;
    const auto menu = buttonIn(window.window(), "Menu", {0, 20, 80, 44}, &taps);
    keyboard::focus(menu);
    frame();
    // A screen over the one that the keyboard is on, as a menu that opens is.
    const auto panel = window->add(QRectF(0, 0, 375, 667));
    panel->setAccessibilityViewIsModal(true);
    const auto field = panel->add<TextField>(QRectF(10, 70, 300, 40));
    field->setAccessibilityLabel("Search");
    const auto note = labelIn(*panel, "Type to search", {10, 120, 300, 30});

    // The keyboard goes with readers to the field that begins it, and typing goes into it.
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, field);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Search"));
    EXPECT_EQ(focusedName(), "Search");
    input::key(Qt::Key_F, {}, "f");
    input::key(Qt::Key_E, {}, "e");
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->text(), "fe");
    field->resignFirstResponder();
    press(Qt::Key_Return);
    EXPECT_TRUE(field->isEditing()) << "Return begins editing it again";
    field->resignFirstResponder();
    // Told again of the screen it is on, the keyboard stays.
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, note);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Type to search"));
    EXPECT_EQ(focusedName(), "Search");

    // A screen over that one, that begins at a heading: the keyboard lets go of the field, Return and typing act on
    // nothing, and Tab goes on from the heading.
    const auto section = window->add(QRectF(0, 0, 375, 667));
    section->setAccessibilityViewIsModal(true);
    const auto title = labelIn(*section, "Local", {10, 100, 300, 30});
    title->setAccessibilityRole(AccessibilityRole::Heading);
    buttonIn(*section, "Lead story", {10, 140, 300, 44}, &taps);
    postAccessibilityNotification(AccessibilityNotification::ScreenChanged, title);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Local"));
    EXPECT_EQ(keyboard::focusedView(), nullptr);
    press(Qt::Key_Return);
    input::key(Qt::Key_Z, {}, "z");
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(taps.isEmpty());
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_THAT(taps, ElementsAre("Lead story"));
}

TEST_F(ReadersHear, PageDownTakesTheReaderToWhatBeginsTheNewPage)
{
    const auto list = showStory();
    window.advance(1s);
    frame();

    // A page is 555 points: the fourth paragraph's text, from 490 to 590, is cut; the fifth's begins in sight.
    input::key(Qt::Key_PageDown);
    window.advance(1s);
    ASSERT_EQ(list->contentOffset().y(), 555);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Paragraph 5"));
    input::key(Qt::Key_Home);
    window.advance(1s);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Narrows Bridge to close"));
}

TEST_F(ReadersHear, APageKeyTakesTheReaderAndTheKeysToWhereTheListRestsOnce)
{
    story->byline = "VZT News | Jun 10";
    const auto list = showStory();
    window.advance(1s);
    frame();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Narrows Bridge to close");
    frame();

    // The page takes the keys along: the headline's cell, reused far down, leaves no place for them to come back to.
    input::key(Qt::Key_PageDown);
    window.advance(1s);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Paragraph 4"));
    EXPECT_EQ(focusedName(), "Paragraph 4");
    EXPECT_EQ(readersPosition(), keyboard::focusedView());

    // Back at its start, the story is read from its headline as when it came, below the byline, and only there.
    input::key(Qt::Key_Home);
    window.advance(1s);
    EXPECT_THAT(frame().filter("focus: "), ElementsAre("focus: Narrows Bridge to close"));
    EXPECT_EQ(focusedName(), "Narrows Bridge to close");
    EXPECT_EQ(list->contentOffset(), list->minimumContentOffset()) << "the keys moved the list no further";
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Paragraph 1");
}

TEST_F(ReadersHear, AListOnItsWayIsToldOnceItRestsAndPageKeysTakeItThereAtOnce)
{
    const auto list = showStory();
    window.advance(1s);
    frame();
    const QStringList atStart = readers.reading();

    // On its way to its end the list passes paragraphs that readers never hear of, and the reused cells with them.
    list->setContentOffset(list->maximumContentOffset(), true);
    QStringList onTheWay;
    for (int step = 0; step < 5; ++step) {
        window.advance(50ms);
        onTheWay << frame();
    }
    ASSERT_TRUE(list->isScrolling());
    EXPECT_THAT(onTheWay, ElementsAre());
    EXPECT_EQ(readers.copy(), atStart) << "readers still find what they were told of";
    window.advance(1s);
    const QStringList atRest = frame();
    const QStringList atEnd = readers.reading();
    EXPECT_EQ(readers.copy(), atEnd);
    for (const QString& element : atRest.filter("comes: ")) {
        EXPECT_TRUE(atEnd.contains(element.mid(QString("comes: ").size()))) << element.toStdString();
        EXPECT_EQ(atRest.count(element), 1) << element.toStdString();
    }

    // What readers wait for is told on the way, with what has changed so far.
    list->setContentOffset({0, 0}, true);
    window.advance(100ms);
    postAccessibilityNotification(AccessibilityNotification::LayoutChanged, list);
    EXPECT_THAT(frame().filter("focus: "), testing::SizeIs(1));
    EXPECT_EQ(readers.copy(), readers.reading());
    window.advance(1s);
    frame();

    // A page key takes the list to its page at once, and readers there.
    input::key(Qt::Key_End);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->contentOffset(), list->maximumContentOffset());
    const QStringList paged = frame();
    EXPECT_THAT(paged.filter("focus: "), testing::SizeIs(1)) << paged.join(", ").toStdString();
    EXPECT_EQ(readers.copy(), readers.reading());

    // What changes outside a list on its way is not held for it: the radio's next item is heard as it begins.
    const auto playing = labelIn(window.window(), "Morning headlines", {0, 20, 375, 30});
    playing->setAccessibilityRole(AccessibilityRole::Notification);
    frame();
    list->setContentOffset({0, 0}, true);
    window.advance(50ms);
    frame();
    ASSERT_TRUE(list->isScrolling());
    playing->setText("Weather and travel");
    reportElementReplaced(*playing);
    EXPECT_THAT(frame(), testing::IsSupersetOf({"comes: Weather and travel", "shows: Weather and travel"}));

    // Nor is a button outside it whose name or state changes, nor one that comes, as the radio's do as it plays; a
    // value that runs by itself waits.
    const auto button = buttonIn(window.window(), "Pause", {0, 50, 120, 44});
    struct Progress : View {
        QString accessibilityValue() const override { return elapsed; }
        bool accessibilityValueMovesByItself() const override { return true; }
        QString elapsed = "0:01";
    };
    const auto progress = window.window().add<Progress>();
    progress->setFrame({200, 50, 120, 44});
    progress->setIsAccessibilityElement(true);
    progress->setAccessibilityLabel("Radio");
    frame();
    list->setContentOffset(list->maximumContentOffset(), true);
    window.advance(50ms);
    frame();
    ASSERT_TRUE(list->isScrolling());
    progress->elapsed = "0:02";
    progress->setNeedsDisplay();
    window.advance(50ms);
    EXPECT_THAT(frame(), ElementsAre());
    button->setTitle("Play");
    window.advance(50ms);
    EXPECT_THAT(frame(), testing::Contains("name: Play"));
    button->setEnabled(false);
    window.advance(50ms);
    EXPECT_THAT(frame(), testing::Contains("sensitive: Play"));
    const auto skip = buttonIn(window.window(), "Skip", {120, 50, 80, 44});
    window.advance(50ms);
    EXPECT_THAT(frame(), testing::Contains("comes: Skip"));
    ASSERT_TRUE(list->isScrolling());
}

TEST_F(ReadersHear, AViewDestroyedOutsideAListOnItsWayIsToldGoneAtOnce)
{
    const auto list = showStory();
    auto listenOnly = buttonIn(window.window(), "Listen only", {0, 20, 120, 40});
    window.advance(1s);
    const auto cell = list->cellForItemAtIndexPath<ParagraphCell>(IndexPath::forItem(1));
    ASSERT_TRUE(cell);
    auto credit = labelIn(*cell->contentView(), "Photo: VZT News", {10, 110, 200, 20});
    frame();
    auto* element = const_cast<QAccessibleInterface*>(desktopElement("Listen only"));
    ASSERT_TRUE(element);
    const QAccessible::Id id = QAccessible::uniqueId(element);
    const QAccessible::Id creditId
        = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(desktopElement("Photo: VZT News")));
    list->setContentOffset(list->maximumContentOffset(), true);
    window.advance(50ms);
    frame();
    ASSERT_TRUE(list->isScrolling());

    // What the list holds goes with its way, and is told once it rests.
    credit->removeFromSuperview();
    credit.reset();
    window.advance(50ms);
    EXPECT_THAT(frame(), ElementsAre());

    // A view outside it that is destroyed is gone at once: a reader that asks before the next frame hears so, and
    // the frame tells it.
    listenOnly->removeFromSuperview();
    listenOnly.reset();
    EXPECT_TRUE(hasGone(id));
    EXPECT_EQ(element->text(QAccessible::Name), "");
    window.advance(50ms);
    const QStringList told = frame();
    EXPECT_TRUE(told.contains("goes")) << told.join(", ").toStdString();
    ASSERT_TRUE(list->isScrolling());
    EXPECT_EQ(readers.copy(), readers.reading());
    EXPECT_TRUE(hasGone(id)) << "until it is let go of";
    EXPECT_TRUE(hasGone(creditId));
    window.advance(1s);
    EXPECT_FALSE(QAccessible::accessibleInterface(id));
}

TEST_F(ReadersHear, ChoicesAndWhatCannotActNowAreToldAsStates)
{
    const auto list = showStories(3);
    list->setAllowsMultipleSelection(true);
    const auto remove = buttonIn(window.window(), "Delete", {0, 600, 120, 44});
    remove->setEnabled(false);
    frame();
    const auto state = [&](const QString& name) { return desktopElement(name)->state(); };
    EXPECT_TRUE(state("Delete").disabled) << "a dimmed button is unavailable, not only dim";
    // Each item that the reader picks is a check box, which readers tell as checked or not whenever they reach it.
    EXPECT_EQ(desktopElement("Story 1, 2m ago")->role(), QAccessible::CheckBox);
    EXPECT_TRUE(state("Story 1, 2m ago").checkable);
    EXPECT_FALSE(state("Story 1, 2m ago").checked);

    // Each change is told once, as the state that changed.
    list->selectItemAtIndexPath({0, 1});
    remove->setEnabled(true);
    list->cellForItemAtIndexPath({0, 1})->setAccessibilityHint("Unread");
    EXPECT_THAT(frame(), ElementsAre("description: Story 1, 2m ago", "checked: Story 1, 2m ago", "sensitive: Delete"));
    EXPECT_TRUE(state("Story 1, 2m ago").checked);
    EXPECT_FALSE(state("Story 0, 1m ago").checked);
    EXPECT_FALSE(state("Delete").disabled);
    EXPECT_THAT(frame(), ElementsAre());

    // A button that shows what it serves in place, as a cell's menu, is heard as it opens and closes it.
    const auto options = buttonIn(window.window(), "Story options", {130, 600, 120, 44});
    options->setAccessibilityExpanded(false);
    frame();
    EXPECT_TRUE(state("Story options").expandable);
    EXPECT_TRUE(state("Story options").collapsed);
    EXPECT_FALSE(state("Delete").expandable);
    options->setAccessibilityExpanded(true);
    EXPECT_THAT(frame(), ElementsAre("expanded: Story options"));
    EXPECT_TRUE(state("Story options").expanded);
    EXPECT_FALSE(state("Story options").collapsed);

    // A list that chooses one item at a time, on a tap, opens what a press chooses: its items are buttons again.
    list->setAllowsMultipleSelection(false);
    frame();
    EXPECT_EQ(desktopElement("Story 0, 1m ago")->role(), QAccessible::Button);
    EXPECT_FALSE(state("Story 0, 1m ago").checkable);
}

TEST_F(ReadersHear, AGroupOfChoicesIsOneStopWhoseArrowsChooseAndTellIt)
{
    const auto before = buttonIn(window.window(), "Menu", {0, 20, 375, 44});
    const auto strip = window->add(QRectF(0, 70, 375, 44));
    std::vector<std::shared_ptr<Button>> choices;
    QStringList taps;
    for (const QString title : {"Sections", "Shows", "Radio"}) {
        const auto choice = buttonIn(*strip, title, {125.0 * double(choices.size()), 0, 125, 44}, &taps);
        choice->setAccessibilityRole(AccessibilityRole::RadioButton);
        choices.push_back(choice);
    }
    // As a strip of sections marks the one tapped.
    const auto choose = [&](const std::shared_ptr<Button>& chosen) {
        for (const auto& choice : choices)
            choice->setAccessibilityChecked(choice == chosen);
    };
    for (const auto& choice : choices)
        choice->onTap([&, tapped = std::weak_ptr(choice)] { choose(tapped.lock()); });
    choose(choices[1]);
    buttonIn(window.window(), "Share", {0, 120, 375, 44});
    frame();

    // Tab comes into the group on its chosen one and leaves it by the next element, both ways.
    keyboard::focus(before);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Shows");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "Share");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Shows");
    frame();

    // The arrows choose the next or the one before, coming round at the ends, and take readers there once it is
    // chosen, so that they hear it chosen.
    input::key(Qt::Key_Right);
    EXPECT_THAT(readers.take(), ElementsAre("checked: Shows", "checked: Radio", "focus: Radio"));
    window.advance(1s);
    EXPECT_EQ(focusedName(), "Radio");
    EXPECT_TRUE(desktopElement("Radio")->state().checked);
    EXPECT_FALSE(desktopElement("Shows")->state().checked);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedName(), "Sections");
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(focusedName(), "Shows");
    EXPECT_THAT(taps, ElementsAre("Radio", "Sections", "Radio", "Shows"));
    EXPECT_EQ(choices[1]->accessibilityChecked(), true);
    frame();

    // Return chooses as Space does, and readers, who pass over a choice that Return made, are told it.
    keyboard::focus(choices[2]);
    frame();
    press(Qt::Key_Return);
    EXPECT_EQ(choices[2]->accessibilityChecked(), true);
    EXPECT_EQ(desktopElement("Radio")->text(QAccessible::Description), "selected");
    keyboard::focus(choices[0]);
    press(Qt::Key_Space);
    EXPECT_EQ(desktopElement("Sections")->text(QAccessible::Description), "") << "readers tell Space's themselves";
}

TEST_F(ReadersHear, AViewThatComesToStandForAnotherItemIsANewElementHeardAfresh)
{
    const auto list = showStories(40);
    press(Qt::Key_Tab);
    const auto cell = list->cellForItemAtIndexPath({0, 0});
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");
    frame();
    // No reader asks about it, and so holds it.
    const QAccessible::Id formerId = QAccessible::uniqueId(desktopScreen()->interfaceFor(*cell));

    // Far down, the same view shows another story, and the keyboard is taken there, as a strip's arrows do.
    list->setContentOffset({0, 2100});
    list->layoutIfNeeded();
    ASSERT_NE(list->indexPathForCell(cell.get())->item, 0);
    keyboard::focus(cell);
    const QString now = focusedName();
    const QStringList told = frame();
    auto* element = const_cast<QAccessibleInterface*>(desktopElement(now));
    ASSERT_TRUE(element);
    EXPECT_NE(QAccessible::uniqueId(element), formerId);
    EXPECT_TRUE(told.contains("comes: " + now)) << told.join(" | ").toStdString();
    EXPECT_EQ(told.back(), "focus: " + now) << "heard where the keyboard is, as a new element";
    EXPECT_FALSE(told.contains("name: " + now)) << "not as the one readers knew, renamed";

    // So does the title of the radio's next item, which readers hear as a notification that comes.
    const auto playing = labelIn(window.window(), "Morning headlines", {0, 20, 375, 30});
    playing->setAccessibilityRole(AccessibilityRole::Notification);
    frame();
    playing->setText("Weather and travel");
    reportElementReplaced(*playing);
    EXPECT_THAT(frame(), testing::IsSupersetOf({"comes: Weather and travel", "shows: Weather and travel"}));
    EXPECT_EQ(desktopElement("Weather and travel")->role(), QAccessible::Notification);
}

TEST_F(ReadersHear, AListReloadedUnderTheKeyboardIsWholeWhenTheFocusComesBack)
{
    // The keyboard comes back to its story once every view of the list is back: readers who hear it then find none of
    // the stories gone, as one reading through them would, and lose its place.
    const auto list = showStories(5);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Story 0, 1m ago");
    frame();
    list->reloadData();
    const QStringList told = frame();
    EXPECT_THAT(told.filter(QRegularExpression("^(goes|comes|hides|shows)")), ElementsAre())
        << told.join(" | ").toStdString();
    EXPECT_EQ(focusedName(), "Story 0, 1m ago");
}

/// A paragraph and the embed that follows it keep their order and stay the elements they were while their page
/// scrolls past a text that stands beside it: readers reading the paragraph keep their place in it.
TEST_F(ReadersHear, ElementsThatScrollTogetherKeepTheirOrderAndThemselves)
{
    labelIn(window.window(), "Standing", {0, 290, 100, 60});
    const auto page = window->add<ScrollView>(QRectF(0, 0, 375, 667));
    page->setContentSize({375, 2000});
    labelIn(*page, "Crews hang lamps", {16, 300, 343, 20});
    buttonIn(*page, "Embed", {0, 320, 375, 200});
    frame();
    for (const qreal offset : {7, 3, 12, 0}) {
        page->setContentOffset({0, offset});
        const QStringList told = frame();
        EXPECT_THAT(told.filter(QRegularExpression("^(goes|comes)")), ElementsAre())
            << offset << ": " << told.join(" | ").toStdString();
        EXPECT_THAT(window.texts(), testing::IsSupersetOf({"Crews hang lamps", "Embed"}));
        const auto read = accessibilityElements();
        const auto at = [&](const QString& name) {
            return std::ranges::find_if(read, [&](const auto& view) { return view->accessibilityLabel() == name; });
        };
        EXPECT_LT(at("Crews hang lamps"), at("Embed")) << "at " << offset;
    }
}

/// An element lives as long as its view lives on the shown screen: a reader that holds one that a scroll or a layout
/// took out of sight, as one reading on through a story does, still finds it, told as no longer showing, and reads on
/// from it. Only once its view leaves the window is it gone, and let go of on the next turn of the loop.
TEST_F(ReadersHear, AnElementOutOfSightLivesWhileItsViewLivesOnTheScreen)
{
    const auto page = window->add<ScrollView>(QRectF(0, 64, 375, 603));
    page->setContentSize({375, 2000});
    page->setAccessibilityReadsThrough(true);
    const auto lamps = labelIn(*page, "Crews hang lamps", {16, 10, 343, 20});
    labelIn(*page, "The sea wall reopens", {16, 300, 343, 20});
    const auto hidden = labelIn(*page, "Tide table", {16, 340, 343, 20});
    frame();
    auto* element = const_cast<QAccessibleInterface*>(desktopElement("Crews hang lamps"));
    ASSERT_TRUE(element);
    const QAccessible::Id id = QAccessible::uniqueId(element);
    const QAccessible::Id hiddenId
        = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(desktopElement("Tide table")));
    const auto boxOf = [&](const QString& name) { return desktopElement(name)->rect(); };
    const QRect inSight = element->rect(), wallInSight = boxOf("The sea wall reopens");

    page->setContentOffset({0, 40});
    hidden->setHidden(true);
    const QStringList away = frame();
    EXPECT_THAT(away,
        ElementsAre("hides: Crews hang lamps", "goes: Crews hang lamps", "hides: Tide table", "goes: Tide table"));
    window.advance(1s);
    ASSERT_EQ(QAccessible::accessibleInterface(id), element) << "let go of while its view lives";
    EXPECT_FALSE(hasGone(id));
    EXPECT_EQ(element->text(QAccessible::Name), "Crews hang lamps");
    EXPECT_EQ(element->role(), QAccessible::StaticText);
    EXPECT_TRUE(element->state().offscreen) << "out of sight";
    EXPECT_FALSE(element->state().invisible) << "out of sight, not hidden";
    // It stands where the scroll took it, above the list's view, whole and as far from what still shows as before, as
    // a desktop list's far rows do; the hidden one stands nowhere.
    const QRect standing = element->rect(), wall = boxOf("The sea wall reopens");
    EXPECT_EQ(standing.size(), inSight.size());
    EXPECT_EQ(wall.top() - standing.top(), wallInSight.top() - inSight.top());
    EXPECT_LT(standing.top(), inSight.top());
    EXPECT_EQ(element->parent()->indexOfChild(element), -1);
    ASSERT_TRUE(QAccessible::accessibleInterface(hiddenId));
    EXPECT_TRUE(QAccessible::accessibleInterface(hiddenId)->state().invisible);
    EXPECT_TRUE(QAccessible::accessibleInterface(hiddenId)->rect().isEmpty());
    EXPECT_EQ(readers.copy(), readers.reading());
    // Reading on from it goes on where it left sight.
    const auto next = readsOnTo(*lamps, false);
    EXPECT_EQ(next ? next->accessibilityLabel() : "nothing", "The sea wall reopens");

    // Back in sight it is the same element, and comes again among the window's children.
    page->setContentOffset({0, 0});
    hidden->setHidden(false);
    EXPECT_THAT(frame(),
        testing::IsSupersetOf(
            {"comes: Crews hang lamps", "shows: Crews hang lamps", "comes: Tide table", "shows: Tide table"}));
    EXPECT_EQ(desktopElement("Crews hang lamps"), element);
    EXPECT_FALSE(element->state().offscreen);
    EXPECT_FALSE(element->rect().isEmpty());
    EXPECT_EQ(readers.copy(), readers.reading());

    // Out of sight and then out of the window, it is gone.
    page->setContentOffset({0, 40});
    frame();
    lamps->removeFromSuperview();
    frame();
    EXPECT_TRUE(hasGone(id));
    window.advance(1s);
    EXPECT_FALSE(QAccessible::accessibleInterface(id));
}

/// A list keeps the cell of a part that leaves sight, hidden, for the next part that comes: the part's element lives
/// with it, and is the same one when the part comes back in it, but goes for good once the cell is used for another.
TEST_F(ReadersHear, AListsWaitingCellKeepsItsElementUntilItIsUsedForAnotherPart)
{
    const auto list = showStory();
    window.advance(1s);
    frame();
    auto* paragraph = const_cast<QAccessibleInterface*>(desktopElement("Paragraph 3"));
    ASSERT_TRUE(paragraph);
    const QAccessible::Id id = QAccessible::uniqueId(paragraph);

    // Made shorter, as by a bar that comes over it, the list keeps the cells that no longer fit waiting.
    const auto shorten = [&] {
        list->setFrame({0, 64, 375, 200});
        window.advance(1s);
        frame();
        ASSERT_FALSE(desktopElement("Paragraph 3"));
        ASSERT_EQ(QAccessible::accessibleInterface(id), paragraph);
        EXPECT_TRUE(paragraph->state().invisible) << "its cell is hidden";
        EXPECT_EQ(paragraph->text(QAccessible::Name), "Paragraph 3");
    };
    shorten();
    list->setFrame({0, 64, 375, 603});
    window.advance(1s);
    EXPECT_THAT(frame(), testing::Contains("comes: Paragraph 3"));
    EXPECT_EQ(desktopElement("Paragraph 3"), paragraph);
    EXPECT_EQ(readers.copy(), readers.reading());

    // The list uses the waiting cells for the parts at its end: the element is never heard as one of them, and while
    // it lives it is still the part that it was.
    shorten();
    list->setContentOffset(list->maximumContentOffset(), false);
    window.advance(1s);
    frame();
    const QAccessibleInterface* root = desktop::window().accessibleRoot();
    for (int index = 0; index < root->childCount(); ++index)
        EXPECT_NE(QAccessible::uniqueId(root->child(index)), id)
            << root->child(index)->text(QAccessible::Name).toStdString();
    window.advance(1s);
    if (QAccessible::accessibleInterface(id)) {
        EXPECT_EQ(paragraph->text(QAccessible::Name), "Paragraph 3");
        EXPECT_TRUE(paragraph->state().offscreen);
    }
    EXPECT_EQ(readers.copy(), readers.reading());
}

/// A reader reading a list aloud holds the part that it reads while it brings in what follows. A scroll that takes that
/// part out of sight in the frame that brings others in leaves it its cell: the reader's next questions about it, on a
/// later turn of the loop, are answered as that part, out of sight, and reading goes on from it; brought back, it is
/// itself again. Parts that no reader asked about give their cells to what comes, so the cells kept stay few however
/// far the list scrolls.
TEST_F(ReadersHear, APartThatAReaderHoldsKeepsItsElementWhenItsCellWouldServeWhatComes)
{
    const auto list = showStory();
    window.advance(1s);
    frame();
    AccessibleScreen* screen = desktopScreen();
    ASSERT_TRUE(screen);
    const auto labelOf = [&](int item) {
        const auto cell = list->cellForItemAtIndexPath<ParagraphCell>({0, item});
        return cell ? cell->text : nullptr;
    };
    auto* held = screen->interfaceFor(*labelOf(1));
    ASSERT_TRUE(held);
    const QAccessible::Id id = QAccessible::uniqueId(held);
    const QAccessible::Id unasked = QAccessible::uniqueId(screen->interfaceFor(*labelOf(0)));
    // As a reader reads its line: its text, and where it stands.
    ASSERT_EQ(held->textInterface()->text(0, -1), "Paragraph 1");
    EXPECT_FALSE(held->rect().isEmpty());

    // The headline and the paragraph leave sight as two more paragraphs come, in one frame.
    list->setContentOffset({0, 210}, false);
    frame();
    window.advance(1s);
    ASSERT_EQ(QAccessible::accessibleInterface(id), held) << "let go of while a reader holds it";
    EXPECT_EQ(held->text(QAccessible::Name), "Paragraph 1");
    EXPECT_EQ(held->textInterface()->text(0, -1), "Paragraph 1");
    EXPECT_EQ(held->role(), QAccessible::StaticText);
    EXPECT_TRUE(held->state().offscreen);
    EXPECT_TRUE(held->rect().isEmpty());
    EXPECT_EQ(held->parent()->indexOfChild(held), -1);
    EXPECT_FALSE(QAccessible::accessibleInterface(unasked)) << "what no reader asked about went as before";
    const auto view = screen->viewOf(id);
    ASSERT_TRUE(view);
    const auto next = readsOnTo(*view, false);
    EXPECT_EQ(next ? accessibilityName(*next) : "nothing", "Paragraph 2");

    // Brought back into sight by the reader, it comes again as itself.
    held->textInterface()->scrollToSubstring(0, 4);
    EXPECT_THAT(frame(), testing::Contains("comes: Paragraph 1"));
    EXPECT_EQ(screen->interfaceFor(*labelOf(1)), held);
    EXPECT_FALSE(held->rect().isEmpty());

    // Parts that nobody holds give their cells to those that come: each goes, and another comes, never one renamed.
    const QAccessible::Id given = QAccessible::uniqueId(screen->interfaceFor(*labelOf(2)));
    QStringList told;
    for (qreal offset = 100; offset <= 1200; offset += 100) {
        list->setContentOffset({0, offset}, false);
        told << frame();
    }
    EXPECT_THAT(told.filter("name: "), ElementsAre()) << told.join(" | ").toStdString();
    EXPECT_THAT(told, testing::IsSupersetOf({"goes: Paragraph 2", "comes: Paragraph 11"}));
    EXPECT_EQ(readers.copy(), readers.reading());
    window.advance(1s);
    EXPECT_FALSE(QAccessible::accessibleInterface(given));
}

TEST_F(ReadersHear, AReaderGoingThroughALongListKeepsOnlyAFewCellsFromReuse)
{
    const auto list = showStories(80);
    frame();
    AccessibleScreen* screen = desktopScreen();
    ASSERT_TRUE(screen);
    const auto cells = [&] {
        return std::ranges::count_if(
            list->subviews(), [](const auto& view) { return dynamic_cast<StoryCell*>(view.get()); });
    };
    const auto shownAtOnce = cells();
    // A story at a time, as a reader reads each before it goes on to the next.
    for (int item = 0; item < 80; ++item) {
        list->scrollToItemAtIndexPath({0, item}, ScrollPosition::Top, false);
        frame();
        const auto cell = list->cellForItemAtIndexPath({0, item});
        ASSERT_TRUE(cell);
        QAccessibleInterface* reading = screen->interfaceFor(*cell);
        ASSERT_TRUE(reading);
        EXPECT_FALSE(reading->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(reading->rect().isEmpty());
    }
    window.advance(1s);
    EXPECT_LE(cells(), shownAtOnce + 10) << "of 80 stories";
}

/// A button that reads what it holds, as the radio's entry in a strip does.
struct GroupingButton : View {
    using View::View;
    bool accessibilityGroupsContent() const override { return true; }
};

TEST_F(ReadersHear, ANotificationWithinAGroupIsHeardAsItComesAnewAndNotByAReaderOnTheGroup)
{
    const auto entry = window->add<GroupingButton>(QRectF(0, 300, 375, 100));
    entry->setAccessibilityRole(AccessibilityRole::Button);
    const auto playing = labelIn(*entry, "Morning headlines", {10, 10, 300, 30});
    playing->setAccessibilityRole(AccessibilityRole::Notification);
    labelIn(*entry, "VZT News Radio", {10, 50, 300, 30});
    // The group reads it as part of its name, and readers also find it on its own; coming into sight, it is not told.
    const QStringList came = frame();
    EXPECT_THAT(came,
        testing::IsSupersetOf({"comes: Morning headlines, VZT News Radio", "shows: Morning headlines, VZT News Radio",
            "comes: Morning headlines"}));
    EXPECT_THAT(came, testing::Not(testing::Contains("shows: Morning headlines")));
    EXPECT_EQ(desktopElement("Morning headlines")->role(), QAccessible::Notification);

    playing->setText("Weather and travel");
    reportElementReplaced(*playing);
    EXPECT_THAT(frame(), testing::Contains("shows: Weather and travel"));

    // A reader on the group hears it renamed, and the notification only once.
    keyboard::focus(entry);
    frame();
    playing->setText("Sports desk");
    reportElementReplaced(*playing);
    const QStringList renamed = frame();
    EXPECT_THAT(renamed, testing::Contains("name: Sports desk, VZT News Radio"));
    EXPECT_THAT(renamed, testing::Not(testing::Contains("shows: Sports desk")));
}

TEST_F(ReadersHear, AnElementWhoseRoleChangesComesAgainAsANewOne)
{
    labelIn(window.window(), "Alpha", {0, 20, 375, 30});
    const auto beta = labelIn(window.window(), "Beta", {0, 60, 375, 30});
    labelIn(window.window(), "Gamma", {0, 100, 375, 30});
    frame();
    const QAccessible::Id formerId = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(desktopElement("Beta")));

    // Readers keep the role that they first read, and are never told of a new one: as a text that a list uses again
    // for a header, the element goes and another comes in its place, which they read afresh.
    beta->setAccessibilityRole(AccessibilityRole::Heading);
    EXPECT_THAT(
        frame(), ElementsAre("hides: Beta", "goes: Beta", "goes: Gamma", "comes: Beta", "shows: Beta", "comes: Gamma"));
    auto* after = const_cast<QAccessibleInterface*>(desktopElement("Beta"));
    EXPECT_EQ(after->role(), QAccessible::Heading);
    EXPECT_NE(QAccessible::uniqueId(after), formerId);
    EXPECT_EQ(readers.copy(), readers.reading());
    EXPECT_THAT(frame(), ElementsAre());
}

TEST_F(ReadersHear, AQuestionChangesNothingAndAnElementThatGoesOutlivesTheTurnItWentIn)
{
    const auto list = showStory();
    window.advance(1s);
    frame();
    auto* heading = const_cast<QAccessibleInterface*>(desktopElement("Narrows Bridge to close"));
    ASSERT_TRUE(heading);
    const QAccessible::Id id = QAccessible::uniqueId(heading);

    // A reader brings a far part of the story into sight, and at once asks about the heading, whose cell the story
    // would use again for a paragraph: it is answered as readers were last told, and nothing moves or is told
    // meanwhile.
    list->setContentOffset({0, 1200}, false);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), "Narrows Bridge to close");
    EXPECT_FALSE(heading->state().invisible);
    EXPECT_FALSE(heading->rect().isEmpty());
    EXPECT_EQ(heading->parent()->indexOfChild(heading), 0);
    EXPECT_THAT(readers.take(), ElementsAre()) << "a question tells nothing";

    // The next frame tells that it went from the window's children, and it no longer says that it shows. The reader
    // that asked holds it, so its cell waits for it rather than serve a paragraph: once the loop has turned it is still
    // the heading, out of sight.
    const QStringList told = frame();
    EXPECT_TRUE(told.contains("goes: Narrows Bridge to close")) << told.join(", ").toStdString();
    ASSERT_EQ(QAccessible::accessibleInterface(id), heading);
    EXPECT_TRUE(heading->state().invisible);
    EXPECT_TRUE(heading->rect().isEmpty());
    window.advance(1s);
    ASSERT_EQ(QAccessible::accessibleInterface(id), heading);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), "Narrows Bridge to close");
}

TEST_F(ReadersHear, ElementsThatChangePlacesComeAgainInTheirNewOrder)
{
    const auto alpha = labelIn(window.window(), "Alpha", {0, 20, 375, 30});
    const auto beta = labelIn(window.window(), "Beta", {0, 60, 375, 30});
    const auto gamma = labelIn(window.window(), "Gamma", {0, 100, 375, 30});
    const auto delta = labelIn(window.window(), "Delta", {0, 140, 375, 30});
    frame();
    EXPECT_EQ(readers.copy(), readers.reading());

    // Gamma and Delta trade places: they go, and come again in their new order.
    delta->setFrame({0, 100, 375, 30});
    gamma->setFrame({0, 140, 375, 30});
    EXPECT_THAT(frame(), ElementsAre("goes: Delta", "goes: Gamma", "comes: Delta", "comes: Gamma"));
    EXPECT_THAT(readers.reading(), ElementsAre("Alpha", "Beta", "Delta", "Gamma"));
    EXPECT_EQ(readers.copy(), readers.reading());

    // Among others that come and go.
    alpha->removeFromSuperview();
    labelIn(window.window(), "Epsilon", {0, 0, 375, 10});
    beta->setFrame({0, 200, 375, 30});
    frame();
    EXPECT_THAT(readers.reading(), ElementsAre("Epsilon", "Delta", "Gamma", "Beta"));
    EXPECT_EQ(readers.copy(), readers.reading());
}

TEST_F(ReadersHear, AFrameCostsInProportionToTheElementsShown)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's own costs do not grow in proportion to the work";
#endif
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    // A frame in which one of `count` labels changes its text, by this thread's clock.
    const auto frameCost = [&](int count) {
        constexpr int kColumns = 5;
        constexpr int kFrames = 20;
        const auto holder = window->add(QRectF(0, 0, 375, 667));
        std::vector<std::shared_ptr<Label>> labels;
        for (int index = 0; index < count; ++index) {
            const QRectF frame(qreal(index % kColumns) * 75, qreal(index / kColumns) * 8, 70, 7);
            labels.push_back(labelIn(*holder, QString("Story %1").arg(index), frame));
        }
        frame();
        const double start = threadSeconds();
        for (int round = 0; round < kFrames; ++round) {
            labels.front()->setText(QString("Flood watch %1").arg(round));
            frame();
        }
        const double cost = (threadSeconds() - start) / kFrames;
        holder->removeFromSuperview();
        frame();
        return cost;
    };
    frameCost(100);
    const double small = frameCost(100);
    const double large = frameCost(400);
    std::printf(
        "a frame with readers listening: %.2f ms for 100 elements, %.2f ms for 400\n", small * 1e3, large * 1e3);
    EXPECT_LT(large / small, 8) << "four times the elements cost four times as much, not sixteen";
}

TEST_F(ReadersAndKeys, AReaderPressesThroughTheElementsActionWhereATapWouldMissIt)
{
    QStringList taps;
    const auto button = buttonIn(window.window(), "Save", {0, 20, 375, 44}, &taps);
    const auto field = window->add<TextField>(QRectF(0, 70, 375, 40));
    field->setPlaceholder("Search stories");
    // A button drawn by hand, which works by a tap gesture of its own.
    const auto inbox = window->add(QRectF(0, 120, 375, 44));
    inbox->setAccessibilityLabel("Inbox");
    inbox->setAccessibilityRole(AccessibilityRole::Button);
    inbox->addGesture<TapGestureRecognizer>([&] { taps << "Inbox"; });
    const auto list = showStories(2);
    list->setFrame({0, 170, 375, 497});
    window.advance(1s);
    // A clear view over all of them takes the touches, as a half-faded layer does.
    window->add(QRectF(0, 0, 375, 667));
    window.advance(1s);

    for (const QString name : {"Save", "Search stories", "Inbox", "Story 0, 1m ago"}) {
        QAccessibleInterface* element = const_cast<QAccessibleInterface*>(desktopElement(name));
        ASSERT_TRUE(element) << name.toStdString();
        ASSERT_TRUE(element->actionInterface());
        element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        window.advance(1s);
    }
    EXPECT_THAT(taps, ElementsAre("Save", "Inbox"));
    EXPECT_TRUE(field->isEditing());
    EXPECT_THAT(stories->opened, ElementsAre("Story 0"));
}

} // namespace
} // namespace vzt::ui
