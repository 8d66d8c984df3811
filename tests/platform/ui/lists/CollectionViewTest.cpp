/*
 * Checks a CollectionView driven by a flow layout: where items land, which cells are reused, how
 * updates animate, and what becomes of selection, a press and the keyboard's focus when the data
 * changes. Titles serves lists of strings as data source and delegate, and records the taps and
 * cell requests that tests compare. A test fills the view through load(), changes the lists
 * together with telling the view, then lays out or advances the window's clock before looking.
 * Expected positions mostly follow from rows 100 points high with 10 between them, so row i starts
 * at 110 * i.
 */
#include "platform/ui/lists/CollectionView.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/support/ui/TestWindow.h"

namespace vzt::ui {
namespace {

struct TextCell : CollectionViewCell {
    // Being static, the count would carry over from one test to the next, so the fixture's
    // constructor zeroes it. Dequeuing a used cell does not raise it, which makes it a measure of
    // reuse.
    static inline int made = 0;

    void setUp() override
    {
        CollectionViewCell::setUp();
        ++made;
        setBackgroundColor(Qt::white);
        label = contentView()->add<Label>(QRectF(4, 0, 40, 30));
    }

    std::shared_ptr<Label> label;
};

struct Titles : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    int numberOfSectionsInCollectionView(CollectionView&) override { return int(sections.size()); }
    int collectionViewNumberOfItemsInSection(CollectionView&, int section) override
    {
        // at() throws for a section that does not exist, so a view that asks for one after an
        // update fails the test.
        return int(sections.at(section).size());
    }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
        CollectionView& view, IndexPath path) override
    {
        // Tests zero this after load(), so that it holds just the cells requested because of the
        // change that follows.
        ++requests;
        const auto cell = view.dequeueReusableCell<TextCell>("text", path);
        // A reused cell still bears the text of its last item, so the text is set on each request.
        // An item without an entry in shows displays its own title.
        cell->label->setText(shows.value(title(path), title(path)));
        return cell;
    }
    // The name stays the title even when shows displays something else, so two items can look the
    // same and still be told apart. With identifies off, the view gets nothing by which to find an
    // item again after a reload.
    QString itemIdentifier(CollectionView&, IndexPath path) override { return identifies ? title(path) : QString(); }
    std::shared_ptr<CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        CollectionView& view, const QString& kind, IndexPath path) override
    {
        const auto header = view.dequeueReusableSupplementaryView(kind, "plain", path);
        // Set on each request because a reused header may come from another section. Section 2
        // gets tag 102, which tests look up with viewWithTag().
        if (header)
            header->setTag(100 + path.section);
        // A reused header brings its button along; the check for subviews keeps it from gaining a
        // second one.
        if (header && headerButtons && header->subviews().empty())
            header->add<Button>(QRectF(0, 0, 100, 30))->setTitle("More");
        return header;
    }
    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        // Sizes go by title, so items with the same title share one size wherever they are.
        return sizes.value(title(path), size);
    }
    bool collectionViewShouldHighlightItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        return title(path) != "inert";
    }
    // Selections and deselections share one log in the order they arrive: choosing a and then b
    // with single selection reads "+a-a+b".
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath path) override { taps += "+" + title(path); }
    void collectionViewDidDeselectItemAtIndexPath(CollectionView&, IndexPath path) override
    {
        taps += "-" + title(path);
    }
    // The section must exist, or at() throws; an item past the end of its section gives an empty
    // title instead.
    QString title(IndexPath path) const { return sections.at(path.section).value(path.item); }

    /// Rows are named by their titles, which they show unless told to show something else.
    std::vector<QStringList> sections;
    QHash<QString, QString> shows;
    bool identifies = true;
    bool headerButtons = false;
    QHash<QString, QSizeF> sizes;
    QSizeF size{375, 100};
    QString taps;
    int requests = 0;
};

class CollectionViewTest : public testing::Test {
protected:
    CollectionViewTest()
    {
        TextCell::made = 0;
        view->registerClass<TextCell>("text");
        view->registerSupplementaryClass<CollectionReusableView>(kElementKindSectionHeader, "plain");
        view->setDataSource(titles);
        view->setDelegate(titles);
    }

    void load(std::vector<QStringList> sections)
    {
        // The lists are replaced before the view is told, since it reads them through Titles.
        // Laying out at once puts the cells in place, so a test can look at them or touch them
        // straight away.
        titles->sections = std::move(sections);
        view->reloadData();
        view->layoutIfNeeded();
    }
    QString shown() const
    {
        QStringList texts;
        // Tests compare the joined text, so the order of the visible cells counts as well as which
        // ones they are.
        for (const auto& cell : view->visibleCells())
            texts << static_cast<TextCell&>(*cell).label->text();
        return texts.join(' ');
    }
    QRectF frameOf(int section, int item) const
    {
        // The result is dereferenced unchecked, so the item must exist; a test for a missing item
        // asks the view directly.
        return view->layoutAttributesForItemAtIndexPath({section, item})->frame;
    }
    /// The items whose cells are lit, and the item whose cell holds the keyboard's focus.
    std::pair<QString, QString> litAndFocused() const
    {
        QStringList lit;
        QString focused;
        for (const auto& cell : view->visibleCells()) {
            // The view's index path is looked up in the current lists, so this gives true names
            // only once the view has laid out after a change.
            const QString item = titles->title(*view->indexPathForCell(cell.get()));
            if (cell->isHighlighted())
                lit << item;
            if (const auto focus = keyboard::focusedView(); focus && focus->isDescendantOfView(cell.get()))
                focused = item;
        }
        return {lit.join(' '), focused};
    }
    /// Presses the item at `y` with the focus on it, makes `change` under the finger, and checks which item is lit and
    /// focused then and which the lift taps.
    void pressThrough(qreal y, const std::function<void()>& change, const QString& lit, const QString& taps)
    {
        titles->taps.clear();
        // The point must lie on an item, as both lookups are used unchecked: with rows of 100
        // points, 150 falls on the second one, while 105 would fall in the gap.
        keyboard::focus(view->cellForItemAtIndexPath(*view->indexPathForItemAtPoint({200, y})));
        screen.press({200, y});
        // The press has to last long enough to light the cell before the data changes beneath it.
        screen.advance(200ms);
        change();
        // Lit and focused items are read while the finger is still down, so the change must have
        // reached the cells by then.
        view->layoutIfNeeded();
        const auto [litNow, focused] = litAndFocused();
        EXPECT_EQ(litNow, lit);
        EXPECT_EQ(focused, lit) << "the focus follows the item as the press does";
        screen.release();
        screen.advance(1s);
        EXPECT_EQ(titles->taps, taps);
        keyboard::focus(nullptr);
    }

    // Members are made in the order they are declared: the view needs the window that shows it and
    // the layout it is given, so both come before it.
    test::TestWindow screen;
    std::shared_ptr<Titles> titles = std::make_shared<Titles>();
    std::shared_ptr<CollectionViewFlowLayout> layout = make<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> view = screen.show(make<CollectionView>(QRectF(), layout));
};

TEST_F(CollectionViewTest, FlowLayoutJustifiesCentresAndKeepsGridColumns)
{
    titles->size = {100, 50};
    titles->sizes = {{"wide", {300, 80}}, {"none", {0, 0}}, {"low", {50, 20}}};
    layout->setSectionInset({5, 10, 15, 10});
    layout->setHeaderReferenceSize({0, 30});
    load({{"a", "b", "c", "d"}, {}, {"wide", "none", "a", "low"}});

    EXPECT_EQ(frameOf(0, 0), QRectF(10, 35, 100, 50));
    // The insets leave 355 points. Three items take 300, and the other 55 are split into two gaps
    // of 27.5, so the third starts at 10 + 2 * 127.5 = 265. The fourth begins a new line and stays
    // in the first column.
    EXPECT_EQ(frameOf(0, 2), QRectF(265, 35, 100, 50));
    EXPECT_EQ(frameOf(0, 3), QRectF(10, 95, 100, 50));
    // The empty section still takes its header and insets, 30 + 5 + 15 = 50 points, so this
    // section starts at 210 and its items at 245. An item alone on its line is centred: 10 + (355
    // - 300) / 2 = 37.5.
    EXPECT_EQ(frameOf(2, 0), QRectF(37.5, 245, 300, 80));
    // The last line keeps the minimum gap of 10 instead of spreading out, which gives x = 10 + 100
    // + 10. The line starts at 335 and is 50 high, so an item of 20 is centred at 350.
    EXPECT_EQ(frameOf(2, 3), QRectF(120, 350, 50, 20));
    EXPECT_EQ(view->contentSize(), QSizeF(375, 400));
    EXPECT_EQ(view->viewWithTag(102)->frame(), QRectF(0, 210, 375, 30));
    EXPECT_EQ(shown(), "a b c d wide none a low");
    EXPECT_FALSE(view->layoutAttributesForItemAtIndexPath({1, 0}));

    layout->setScrollDirection(ScrollDirection::Horizontal);
    view->setHeight(100);
    load({{"wide", "a"}});
    // Sideways, the items form columns: the second starts at 10 + 300 + 10 = 320 and is centred in
    // the 80 points between the insets, at 5 + (80 - 50) / 2 = 20.
    EXPECT_EQ(frameOf(0, 1), QRectF(320, 20, 100, 50));
    EXPECT_EQ(view->contentSize(), QSizeF(430, 100));
    // The header size has a width of 0, and width is what counts when scrolling sideways, so there
    // is no header.
    EXPECT_FALSE(view->viewWithTag(100));
}

TEST_F(CollectionViewTest, ReusesAScreenfulOfCellsAndInvalidatesWithoutReloading)
{
    QStringList numbers;
    for (int i = 0; i < 10'000; ++i)
        numbers << QString::number(i);
    load({numbers});
    screen.drag({100, 600}, {100, 100}, 100ms);
    screen.advance(5s);
    // A jump over thousands of rows must be served by the cells already made, as the limit on made
    // below checks.
    view->scrollToItemAtIndexPath({0, 5000}, ScrollPosition::Top, false);
    view->layoutIfNeeded();
    EXPECT_EQ(shown(), "5000 5001 5002 5003 5004 5005 5006");
    EXPECT_LE(TextCell::made, 8);

    titles->requests = 0;
    titles->sizes["5001"] = {375, 400};
    layout->invalidateLayout();
    view->layoutIfNeeded();
    // Row 5001 now reaches from 110 to 510 below the top, so 5002 starts at 520 and 5003 at 630,
    // and the rows after them leave the screen.
    EXPECT_EQ(screen.texts().filter(QRegularExpression("^50")).size(), 4);
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 1 + 5000})->height(), 400);
    // A new layout moves the cells that are there; the data source is not asked for them again.
    EXPECT_EQ(titles->requests, 0);

    load({{"only"}});
    // One row cannot fill the view, so the offset deep in the old list must not outlive the
    // reload.
    EXPECT_EQ(view->contentOffset(), QPointF());
    EXPECT_EQ(shown(), "only");
}

TEST_F(CollectionViewTest, ASubclassedLayoutMovesCellsAddsDecorationsAndSnaps)
{
    struct Rule : CollectionReusableView {
        // Puts the category in the tag, so that viewWithTag(2) finds the decoration and shows that
        // its attributes were applied.
        void applyLayoutAttributes(const LayoutAttributes& attributes) override { setTag(int(attributes.category)); }
    };
    struct Lowered : CollectionViewFlowLayout {
        std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override
        {
            auto elements = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
            for (auto& element : elements)
                element.frame.translate(0, 37);
            // Added whatever rect is asked for, so it is up to the view to leave the decoration
            // out once it is off screen.
            elements.push_back({ElementCategory::DecorationView, "rule", {}, {0, 0, 100, 27}});
            return elements;
        }
        // Ignores where the drag would have ended, so a drag of 50 points comes to rest at 120.
        QPointF targetContentOffsetForProposedContentOffset(QPointF, QPointF) override { return {0, 120}; }
    };
    const auto lowered = make<Lowered>();
    lowered->registerDecorationClass<Rule>("rule");
    view->setCollectionViewLayout(lowered);
    load({QString("a b c d e f g h i").split(' ')});
    EXPECT_EQ(view->viewWithTag(2)->frame(), QRectF(0, 0, 100, 27));

    screen.drag({100, 400}, {100, 350});
    screen.advance(1s);
    EXPECT_EQ(view->contentOffset().y(), 120);
    // Lowered by 37, the first row ends at 137 and still shows 17 points at this offset, while the
    // decoration ended at 27 and is gone.
    EXPECT_EQ(shown(), "a b c d e f g");
    EXPECT_FALSE(view->viewWithTag(2));
}

TEST_F(CollectionViewTest, BatchesKeepTheCellsThatStayAndAlwaysComplete)
{
    const struct {
        const char* name;
        std::vector<QStringList> after;
        std::function<void()> updates;
        // How many cells the data source may be asked for: one for each item inserted or reloaded,
        // none for those that stay or move.
        int requests;
    } batches[] = {
        {"delete by old index", {{"b"}, {"e"}},
            [&] {
                // All three paths count from before the batch; removing the first item does not
                // turn {0, 2} into {0, 1}.
                view->deleteItemsAtIndexPaths({{0, 0}, {0, 2}, {1, 0}});
            },
            0},
        {"delete a section with its items", {{"e"}},
            [&] {
                view->deleteSections({0});
                // The first path lies in the section being deleted and must not count twice. The
                // second still says section 1, although that section ends up as 0.
                view->deleteItemsAtIndexPaths({{0, 0}, {1, 0}});
            },
            0},
        {"insert a section", {{"x"}, {"a", "b", "c"}, {"d", "e"}}, [&] { view->insertSections({0}); }, 1},
        {"reload", {{"x"}, {"d", "y"}},
            [&] {
                view->reloadSections({0});
                view->reloadItemsAtIndexPaths({{1, 1}});
            },
            2},
        {"move", {{"c", "a", "b"}, {"d", "e"}},
            [&] {
                view->moveItemAtIndexPath({0, 2}, {0, 0});
            },
            0},
        {"insert and delete", {{"x", "a", "b"}, {"d", "e"}},
            [&] {
                view->insertItemsAtIndexPaths({{0, 0}});
                // The deletion names c by its old place, 2, although the insertion has pushed it
                // to 3; the insertion's path is a place in the new list.
                view->deleteItemsAtIndexPaths({{0, 2}});
            },
            1},
        {"nothing", {{"a", "b", "c"}, {"d", "e"}}, [] {}, 0},
        {"changes that do not add up", {{"x", "y"}},
            [&] {
                // No such item exists, and the new lists do not follow from this deletion, so the
                // view loads everything afresh and asks for both cells.
                view->deleteItemsAtIndexPaths({{7, 7}});
            },
            2},
    };
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.name);
        load({{"a", "b", "c"}, {"d", "e"}});
        titles->requests = 0;
        int completions = 0;
        view->performBatchUpdates(
            [&] {
                batch.updates();
                // The lists must change before the block ends, because the view then compares
                // their new counts with the updates it was told of.
                titles->sections = batch.after;
            },
            [&](bool) { ++completions; });
        // Completion waits for the animation, even for a batch without changes, so it must not
        // have run yet.
        EXPECT_EQ(completions, 0);
        screen.advance(1s);

        QStringList expected;
        for (const QStringList& section : batch.after)
            expected += section;
        EXPECT_EQ(shown(), expected.join(' '));
        // shown() asks the view for its cells, while this reads the texts on screen, so it also
        // catches a deleted cell that was left behind.
        EXPECT_THAT(screen.texts().filter(QRegularExpression("^[a-z]$")), testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(titles->requests, batch.requests);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CollectionViewTest, RowsSlideUpOverADeletedOneAndKeepTheirSelection)
{
    load({QString("a b c d e f g h i").split(' ')});
    view->selectItemAtIndexPath({0, 2});
    titles->sections[0].removeFirst();
    view->deleteItemsAtIndexPaths({{0, 0}});
    screen.advance(150ms);
    // Halfway through the slide, b is between its old place at 110 and its new one at 0. The
    // tolerance allows for the animation's timing.
    EXPECT_NEAR(view->cellForItemAtIndexPath({0, 0})->presentationFrame().y(), 55, 15);
    // This row was at 770, below the screen, and has to slide in from there to 660 instead of
    // appearing in place.
    EXPECT_NEAR(view->cellForItemAtIndexPath({0, 6})->presentationFrame().y(), 715, 15);
    // The selection stays with c, whose index drops from 2 to 1.
    EXPECT_EQ(view->indexPathsForSelectedItems(), std::vector({IndexPath{0, 1}}));
}

TEST_F(CollectionViewTest, TapsSelectButDragsDoNot)
{
    load({QString("a b inert d e f g h i j k l m n o p").split(' ')});
    // The points hit a, b twice, the inert row and the gap between 100 and 110.
    for (const qreal y : {50, 150, 150, 250, 105})
        screen.tap({200, y});
    screen.drag({50, 50}, {250, 50});
    // Tapping b again reports it once more without deselecting it; the inert row, the gap and the
    // sideways drag add nothing. The exchange also empties the log for the next part.
    EXPECT_EQ(std::exchange(titles->taps, {}), "+a-a+b+b");

    view->setAllowsMultipleSelection(true);
    for (const qreal y : {50, 150, 350})
        screen.tap({200, y});
    // b is still selected from before, so with multiple selection its tap deselects it, leaving a
    // and d.
    EXPECT_EQ(titles->taps, "+a-b+d");

    const auto selectedCellsAt = [&](qreal offset) {
        view->setContentOffset({0, offset});
        view->layoutIfNeeded();
        return std::ranges::count_if(view->visibleCells(), &CollectionViewCell::isSelected);
    };
    // At 900 the first visible row is the ninth, so a and d are out of sight. Their cells may now
    // show other rows and must not bring the selection along.
    EXPECT_EQ(selectedCellsAt(900), 0);
    EXPECT_EQ(selectedCellsAt(0), 2);
    view->reloadData();
    // Unlike scrolling, a reload clears the selection.
    EXPECT_EQ(selectedCellsAt(0), 0);
}

TEST_F(CollectionViewTest, ATapSelectsOnlyTheItemPressedThatIsStillUnderTheFinger)
{
    // load() replaces the contents of this vector but not the vector itself, so the reference
    // holds for all the cases.
    auto& rows = titles->sections;
    const struct {
        const char* name;
        qreal y;
        std::function<void()> change;
        /// The item that the press and the keyboard's focus follow.
        QString lit;
        // What the lift logs; it stays empty when the pressed item is gone or no longer under the
        // finger, even if another item is there.
        QString taps;
        QHash<QString, QString> shows = {};
        bool identifies = true;
    } presses[] = {
        {"nothing changes", 150, [] {}, "b", "+b"},
        {"a row is inserted above", 150,
            [&] {
                rows[0].prepend("x");
                view->insertItemsAtIndexPaths({{0, 0}});
            },
            "b", ""},
        {"a row is inserted above a tall one that stays under the finger", 300,
            [&] {
                // The tall row moves from 110 to 220 but reaches down to 520, so the finger at 300
                // is still on it.
                rows[0].prepend("x");
                view->insertItemsAtIndexPaths({{0, 0}});
            },
            "tall", "+tall"},
        {"a row is deleted below", 150,
            [&] {
                rows[0].removeAt(3);
                view->deleteItemsAtIndexPaths({{0, 3}});
            },
            "b", "+b"},
        {"the row itself is deleted", 150,
            [&] {
                rows[0].removeAt(1);
                view->deleteItemsAtIndexPaths({{0, 1}});
            },
            "", ""},
        {"the row moves away", 150,
            [&] {
                rows[0].move(1, 4);
                view->moveItemAtIndexPath({0, 1}, {0, 4});
            },
            "b", ""},
        {"the row is reloaded", 150,
            [&] {
                view->reloadItemsAtIndexPaths({{0, 1}});
            },
            "b", "+b"},
        {"its section is reloaded", 150, [&] { view->reloadSections({0}); }, "b", "+b"},
        {"its section is reloaded with a row above", 150,
            [&] {
                rows[0].prepend("x");
                view->reloadSections({0});
            },
            "b", ""},
        {"its section is reloaded with a picture in its place, where it shows a picture too", 150,
            [&] {
                // x takes the place of b and shows the same text, so only the items' names tell
                // that the pressed one has moved down.
                rows[0].insert(1, "x");
                view->reloadSections({0});
            },
            "b", "", {{"b", ""}, {"x", ""}}},
        {"its section is reloaded by a data source that names no items", 150, [&] { view->reloadSections({0}); }, "",
            "", {}, false},
        {"everything is reloaded with a row above", 150,
            [&] {
                rows[0].prepend("x");
                view->reloadData();
            },
            "b", ""},
        {"everything is reloaded with a row in its place that reads the same", 150,
            [&] {
                rows[0].insert(1, "x");
                view->reloadData();
            },
            "b", "", {{"b", "Watch live"}, {"x", "Watch live"}}},
        {"everything is reloaded as it was by a data source that names no items", 150, [&] { view->reloadData(); }, "",
            "", {}, false},
        {"everything is reloaded with the row gone and another that reads the same in its place", 150,
            [&] {
                // The new row looks the same and lies under the finger, but its name differs, so
                // neither the press nor the focus passes to it.
                rows[0][1] = "x";
                view->reloadData();
            },
            "", "", {{"b", "Watch live"}, {"x", "Watch live"}}},
        {"everything is reloaded with a row below", 150,
            [&] {
                rows[0].append("h");
                view->reloadData();
            },
            "b", "+b"},
        {"everything is reloaded as it was", 150, [&] { view->reloadData(); }, "b", "+b"},
        {"everything is reloaded twice, the second time with a row above", 150,
            [&] {
                // Laying out in between completes the first reload, so the press has to be carried
                // over twice.
                view->reloadData();
                view->layoutIfNeeded();
                rows[0].prepend("x");
                view->reloadData();
            },
            "b", ""},
        {"an insertion the data does not have turns into a reload of what was there", 150,
            [&] {
                // The lists stay as they were, so the counts do not match the insertion.
                view->insertItemsAtIndexPaths({{0, 0}});
            },
            "b", "+b"},
        {"the list moves down a little", 150, [&] { view->setFrame(view->frame().translated(0, 20)); }, "b", "+b"},
        {"the list moves down a row", 150, [&] { view->setFrame(view->frame().translated(0, 60)); }, "b", ""},
        {"the list scrolls a row up", 150,
            [&] {
                view->setContentOffset({0, 110});
            },
            "b", ""},
    };
    titles->sizes["tall"] = {375, 300};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        // Some cases move or scroll the list, so each starts again from the same place.
        view->setFrame(screen->bounds());
        view->setContentOffset({});
        titles->shows = press.shows;
        titles->identifies = press.identifies;
        // Only the case pressed at 300 needs the tall row; the others press b at 150.
        load({QString(press.y > 200 ? "a tall c d e f g" : "a b c d e f g").split(' ')});
        pressThrough(press.y, press.change, press.lit, press.taps);
    }
}

TEST_F(CollectionViewTest, APressAndTheFocusFollowTheirItemThroughBatchesOfSeveralSections)
{
    auto& rows = titles->sections;
    const struct {
        const char* name;
        std::function<void()> change;
        QString lit, taps;
    } presses[] = {
        {"a section is inserted above and its own reloaded",
            [&] {
                view->performBatchUpdates([&] {
                    rows.insert(rows.begin(), QStringList{"n"});
                    view->insertSections({0});
                    // Reloads go by the old index, so 1 is the section of d although the insertion
                    // makes it 2. d moves from 320 to 420, out from under the finger at 350.
                    view->reloadSections({1});
                });
            },
            "d", ""},
        {"a section is deleted above and its own reloaded",
            [&] {
                view->performBatchUpdates([&] {
                    rows.erase(rows.begin());
                    view->deleteSections({0});
                    view->reloadSections({1});
                });
            },
            "d", ""},
        {"the item is reloaded as another",
            [&] {
                rows[1][0] = "x";
                view->reloadItemsAtIndexPaths({{1, 0}});
            },
            "", ""},
        {"the item is reloaded as itself",
            [&] {
                view->reloadItemsAtIndexPaths({{1, 0}});
            },
            "d", "+d"},
        {"its section is reloaded with the item moved to the other section",
            [&] {
                view->performBatchUpdates([&] {
                    rows[1].removeAt(0);
                    // d comes to lie at 330 to 430, still under the finger, yet the press ends: an
                    // item of a reloaded section is looked for only in that same section.
                    rows[0].append("d");
                    view->reloadSections({0, 1});
                });
            },
            "", ""},
        {"its section is reloaded and an item above is deleted",
            [&] {
                view->performBatchUpdates([&] {
                    rows[0].removeAt(0);
                    // The first section shrinks from 320 to 210 points, so d now covers 210 to 310
                    // and the finger is on e.
                    view->deleteItemsAtIndexPaths({{0, 0}});
                    view->reloadSections({1});
                });
            },
            "d", ""},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        view->setFrame(screen->bounds());
        view->setContentOffset({});
        load({{"a", "b", "c"}, {"d", "e", "f"}});
        pressThrough(350, press.change, press.lit, press.taps);
    }
}

// A header has no name of its own, so after a reload its section is recognised by the names of its
// items, and the focus stays only if these are all the same.
TEST_F(CollectionViewTest, TheFocusOnAHeaderStaysWithItsSectionWhileTheSectionIsKnownByTheSameItems)
{
    auto& rows = titles->sections;
    const struct {
        const char* name;
        std::function<void()> change;
        /// The section whose header holds the focus afterwards, if any.
        int focused;
        bool identifies = true;
    } changes[] = {
        {"everything is reloaded as it was", [&] { view->reloadData(); }, 1},
        {"everything is reloaded with a section above",
            [&] {
                rows.insert(rows.begin(), QStringList{"x"});
                view->reloadData();
            },
            2},
        {"everything is reloaded with another item in its section",
            [&] {
                rows[1][1] = "x";
                view->reloadData();
            },
            -1},
        {"everything is reloaded with its items in the other section",
            [&] {
                // The focus goes with c and d to the first section instead of staying at the old
                // index.
                std::swap(rows[0], rows[1]);
                view->reloadData();
            },
            0},
        {"everything is reloaded by a data source that names no items", [&] { view->reloadData(); }, -1, false},
        {"its section is reloaded as it was", [&] { view->reloadSections({1}); }, 1},
        {"its section is reloaded with another item",
            [&] {
                rows[1].append("x");
                view->reloadSections({1});
            },
            -1},
    };
    // Must be set before load(), as the button is added when a header is requested.
    titles->headerButtons = true;
    layout->setHeaderReferenceSize({0, 30});
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        view->setFrame(screen->bounds());
        view->setContentOffset({});
        titles->identifies = change.identifies;
        load({{"a", "b"}, {"c", "d"}});
        const auto header = view->viewWithTag(101);
        ASSERT_TRUE(header && !header->subviews().empty());
        keyboard::focus(header->subviews().front());
        // Without this check, a button that never took the focus would pass the cases that expect
        // none.
        ASSERT_EQ(keyboard::focusedView(), header->subviews().front());
        change.change();
        view->layoutIfNeeded();
        const auto focus = keyboard::focusedView();
        const View* holder = focus && dynamic_cast<Button*>(focus.get()) ? focus->superview() : nullptr;
        // A header that is no longer directly in the view counts as holding nothing. Otherwise its
        // tag gives the section it now stands for: 102 means section 2.
        EXPECT_EQ(holder && holder->superview() == view.get() ? holder->tag() - 100 : -1, change.focused);
        keyboard::focus(nullptr);
    }
}

} // namespace
} // namespace vzt::ui
