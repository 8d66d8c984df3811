/*
 * Splits one channel into a section of featured cards and a section of plain rows. Two renderers
 * of the same class hold the same items, and each tells from its section index which part is its
 * own. Counts, lookups, cells and sizes all rest on that split, so they have to change together.
 * The screen creates the pair and supplies the insets and gaps that the card widths allow for.
 */
#include "features/home/best_reads/VZTBestReadsViewController.h"

#include "content/model/VZTSectionResponse.h"
#include "features/home/best_reads/BestReadsCells.h"
#include "features/sections/big_story/VZTBigStoryFeaturedOnBestReadsCell.h"
#include "features/sections/renderers/VZTDefaultItemCellDelegateRenderer.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/bars/NavigationItem.h"

namespace vzt {
namespace {

using Screen = VZTBestReadsViewController;
using FeaturedCell = VZTBestReadsFeaturedCollectionViewCell;
using ClassicCell = VZTBestReadsClassicCollectionViewCell;

const QString kFeaturedCellID = QStringLiteral("VZTBestReadsFeaturedCollectionViewCell");
const QString kClassicCellID = QStringLiteral("VZTBestReadsClassicCollectionViewCell");
const QString kBigStoryCellID = QStringLiteral("kVZTBigStoryOnBestReadsFeatureCellID");

constexpr int kFeaturedSection = 0;
// One wide card and two pairs below it.
constexpr int kMostFeaturedItems = 5;
constexpr qreal kCardGap = 10;

/// Two of these share the channel. The section that each is given decides its part.
class VZTBestReadsViewRenderer : public VZTDefaultItemCellDelegateRenderer {
public:
    using VZTDefaultItemCellDelegateRenderer::VZTDefaultItemCellDelegateRenderer;

    int numberOfItems() const override
    {
        // Eight items split into 5 and 3. With three items the cards take them all and the rows
        // get 0, never a negative count.
        return isFeaturedSection() ? numberOfItemsInFeaturedSection()
                                   : int(items().size()) - numberOfItemsInFeaturedSection();
    }

    Item itemForIndex(int index) const override
    {
        // Row indexes start after the cards: with five cards, row 0 is item 5.
        return itemAt(index + (isFeaturedSection() ? 0 : numberOfItemsInFeaturedSection()));
    }

    VZTItemList itemsForWalksetFromIndex(int itemIndex) const override
    {
        // Only the cards offer a walkset. For a row the list is empty.
        return isFeaturedSection() ? VZTDefaultItemCellDelegateRenderer::itemsForWalksetFromIndex(itemIndex)
                                   : VZTItemList();
    }

    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace&) override
    {
        if (!isFeaturedSection())
            return filled<ClassicCell>(kClassicCellID, index);
        // The big story cell is used in the first place only. A big story further down gets an
        // ordinary card. sizeForItemAtIndex() makes the same choice and must keep matching, or a
        // cell would get another kind's height.
        if (leadsWithBigStory(index))
            return filled<VZTBigStoryFeaturedOnBestReadsCell>(kBigStoryCellID, index);
        return filled<FeaturedCell>(kFeaturedCellID, index, index == 0);
    }

    QSizeF sizeForItemAtIndex(int index) override
    {
        const Item item = itemForIndex(index);
        if (!isFeaturedSection())
            return {collectionView()->width(), ClassicCell::heightForItem(*item, collectionView()->width())};

        const qreal width = widthForIndex(index);
        if (leadsWithBigStory(index))
            return {width, qreal(VZTBigStoryFeaturedOnBestReadsCell::heightForItem(item, int(width)))};

        // The two cards of a pair are equally high.
        qreal height = FeaturedCell::heightForItem(*item, index == 0, width);
        // Pairs 1 with 2 and 3 with 4. Index 0 yields -1 and is left alone. With four items, index
        // 3 looks for 4, finds it out of range and keeps its own height. A partner is never index
        // 0, hence the false for the main feature.
        if (const int partner = index % 2 ? index + 1 : index - 1; partner > 0 && partner < numberOfItems())
            height = std::max(height, FeaturedCell::heightForItem(*itemForIndex(partner), false, width));
        return {width, height};
    }

protected:
    void registerReusableCells() override
    {
        VZTDefaultItemCellDelegateRenderer::registerReusableCells();
        collectionView()->registerClass<FeaturedCell>(kFeaturedCellID);
        collectionView()->registerClass<ClassicCell>(kClassicCellID);
        collectionView()->registerClass<VZTBigStoryFeaturedOnBestReadsCell>(kBigStoryCellID);
    }

private:
    bool isFeaturedSection() const { return sectionIndex() == kFeaturedSection; }
    int numberOfItemsInFeaturedSection() const { return std::min(int(items().size()), kMostFeaturedItems); }
    bool leadsWithBigStory(int index) const { return index == 0 && itemForIndex(0)->isBigStory(); }

    qreal widthForIndex(int index) const
    {
        const qreal room = collectionView()->width() - 2 * kCardGap;
        // At a width of 375 the room is 355: the first card gets all of it, a paired one
        // floor(172.5) = 172. Rounding down keeps two cards and their gap, 354 in all, within the
        // row.
        return std::floor(index == 0 ? room : (room - kCardGap) / 2);
    }

    // The extra arguments go to configureForItem() after the item. Only the featured card takes
    // one, whether it is the main feature.
    template <class Cell, class... Arguments>
    std::shared_ptr<Cell> filled(const QString& identifier, int index, Arguments... arguments)
    {
        const auto cell = dequeue<Cell>(identifier, index);
        cell->configureForItem(itemForIndex(index), arguments...);
        cell->setDelegate(shared(this));
        return cell;
    }
};

} // namespace

QColor Screen::indexBackgroundColor() const
{
    return colors::MDGreen();
}

void Screen::setupNavigationBarAppearance()
{
    takeOverNavigationBar(false);
    navigationItem()->setBackBarButtonItem(make<ui::BarButtonItem>(QStringLiteral("")));
}

void Screen::regenerateChannelViewRenderers()
{
    constexpr int kSections = 2;
    VZTRendererList renderers;
    // Both renderers get the first channel. The loop relies on appendRenderer() to lengthen the
    // list, and without a section or a channel it never runs, so the screen is given an empty
    // list.
    while (theSection() && !theSection()->channels().empty() && renderers.size() < kSections)
        appendRenderer(renderers, make<VZTBestReadsViewRenderer>(theSection()->channels().front(), collectionView()));
    setChannelRenderers(std::move(renderers));
}

ui::EdgeInsets Screen::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    // The margins around the cards are the ones widthForIndex() subtracts. Rows run from edge to
    // edge, with a gap only below the last.
    return section == kFeaturedSection ? ui::EdgeInsets{kCardGap, kCardGap, kCardGap, kCardGap}
                                       : ui::EdgeInsets{0, 0, kCardGap, 0};
}

qreal Screen::collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int section)
{
    return section == kFeaturedSection ? kCardGap : 0;
}

qreal Screen::collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int section)
{
    // Must equal the gap that widthForIndex() leaves between paired cards, or a pair may no longer
    // fit side by side.
    return section == kFeaturedSection ? kCardGap : 0;
}

} // namespace vzt
