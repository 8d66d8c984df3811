/*
 * Places cells, headers and footers in lines that follow one another along the scroll direction.
 * `prepareLayout` works out the frames section by section and keeps them in `m_sections`; the
 * queries call `prepareIfNeeded` first and then only read those frames. The arithmetic is done as
 * if the list scrolled vertically, so sizes, insets and rectangles pass through `turned` on the
 * way in and again on the way out. Measures come from the view's delegate if it is a
 * `CollectionViewDelegateFlowLayout`, whose default answers lead back to the layout's own
 * properties.
 */
#include "platform/ui/lists/CollectionViewFlowLayout.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/CollectionView.h"

#include <span>

namespace vzt::ui {
namespace {

/// Items that exceed a line by less than this do so only through rounding.
constexpr qreal kFitTolerance = 0.01;

// A run of items from `firstItem` up to but not including `endItem`, counted within the section.
// The search for lines in a rectangle needs their bottoms in ascending order.
struct Line {
    int firstItem = 0;
    int endItem = 0;
    qreal top = 0;
    qreal bottom = 0;
};

/// A line's room, and the least gap between its items.
struct Lane {
    qreal left = 0;
    qreal width = 0;
    qreal spacing = 0;
};

// A view with a layout of another class gets the default properties, so the delegate's default
// answers work there too.
const CollectionViewFlowLayout& flowLayoutOf(CollectionView& view)
{
    static const CollectionViewFlowLayout defaults;
    const auto* layout = dynamic_cast<CollectionViewFlowLayout*>(view.collectionViewLayout().get());
    return layout ? *layout : defaults;
}

// Infinite, NaN and negative lengths become 0, so that one odd measure cannot spoil the sums that
// place everything after it.
qreal usableLength(qreal length)
{
    return std::isfinite(length) ? std::max(length, 0.0) : 0;
}

// Rounds to whole device pixels: at a scale of 2, 10.3 becomes round(20.6) / 2 = 10.5.
qreal onPixel(qreal position)
{
    return std::round(position * screen::scale()) / screen::scale();
}

// The first item is taken unmeasured, so one wider than the lane gets a line of its own and the
// loop in `fillLines` moves on each time. In a lane of 320 with a spacing of 10, items of 100 add
// up to 100, 210 and 320; a fourth would make 430, so the line ends after three.
int endOfLine(std::span<const QRectF> items, int first, const Lane& lane)
{
    qreal width = items[first].width();
    int end = first + 1;
    for (; end < std::ssize(items); ++end) {
        width += lane.spacing + items[end].width();
        if (width > lane.width + kFitTolerance)
            break;
    }
    return end;
}

// The line above must be strictly longer, so that each item has a column there to copy. For a
// section's first line `above` is empty, and the answer is false.
bool continuesGrid(std::span<const QRectF> line, std::span<const QRectF> above)
{
    const auto isLikeFirst = [&](const QRectF& item) { return item.size() == line.front().size(); };
    return above.size() > line.size() && std::ranges::all_of(above, isLikeFirst)
        && std::ranges::all_of(line, isLikeFirst);
}

/// Gives a line's items their x. Those without width take no part in centring and justifying.
void spread(std::span<QRectF> line, std::span<const QRectF> above, const Lane& lane, bool isLast)
{
    // This comes first because a lone leftover item would otherwise be centred. Under columns at
    // 0, 110 and 220, two items go to 0 and 110. It also applies to a line that is not the last,
    // when a larger item after it broke the line early.
    if (continuesGrid(line, above)) {
        for (size_t column = 0; column < line.size(); ++column)
            line[column].moveLeft(above[column].left());
        return;
    }

    qreal spare = lane.width;
    int count = 0;
    for (const QRectF& item : line) {
        spare -= item.width();
        count += item.width() > 0;
    }
    // A lane of 320 with three items of 90 has 50 to spare, so the gap is 25 and the items start
    // at 0, 115 and 230. The last line keeps the least gap instead, unless it has one item. For a
    // single item wider than the lane `spare` is negative, and it sticks out equally on both
    // sides.
    const qreal gap = count > 1 && !isLast ? spare / (count - 1) : lane.spacing;
    qreal x = lane.left + (count == 1 ? spare / 2 : 0);
    for (QRectF& item : line) {
        // Past the last item with width, `x` lies a gap beyond the lane; the limit keeps any item
        // without width that follows at the lane's edge. Only the item's position is rounded, not
        // `x`, so rounding does not add up along the line.
        item.moveLeft(onPixel(std::min(x, lane.left + lane.width)));
        if (item.width() > 0)
            x += item.width() + gap;
    }
}

/// Positions items that already have their sizes.
std::vector<Line> fillLines(std::span<QRectF> items, const Lane& lane, qreal top, qreal lineSpacing)
{
    std::vector<Line> lines;
    std::span<QRectF> above;
    for (int first = 0; first < std::ssize(items);) {
        const int end = endOfLine(items, first, lane);
        const auto line = items.subspan(first, end - first);
        const qreal height = std::ranges::max(line, {}, &QRectF::height).height();
        spread(line, above, lane, end == std::ssize(items));
        for (QRectF& item : line)
            item.moveTop(onPixel(top + (height - item.height()) / 2));
        lines.push_back({first, end, top, top + height});
        top += height + lineSpacing;
        // These items have their final x by now, which the next line may copy.
        above = line;
        first = end;
    }
    return lines;
}

} // namespace

// This default and those below read the matching property of the view's layout, so a delegate need
// only override the measures it wants to vary.
QSizeF CollectionViewDelegateFlowLayout::collectionViewSizeForItemAtIndexPath(CollectionView& view, IndexPath)
{
    return flowLayoutOf(view).itemSize();
}

EdgeInsets CollectionViewDelegateFlowLayout::collectionViewInsetForSectionAtIndex(CollectionView& view, int)
{
    return flowLayoutOf(view).sectionInset();
}

qreal CollectionViewDelegateFlowLayout::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView& view, int)
{
    return flowLayoutOf(view).minimumLineSpacing();
}

qreal CollectionViewDelegateFlowLayout::collectionViewMinimumInteritemSpacingForSectionAtIndex(
    CollectionView& view, int)
{
    return flowLayoutOf(view).minimumInteritemSpacing();
}

QSizeF CollectionViewDelegateFlowLayout::collectionViewReferenceSizeForHeaderInSection(CollectionView& view, int)
{
    return flowLayoutOf(view).headerReferenceSize();
}

QSizeF CollectionViewDelegateFlowLayout::collectionViewReferenceSizeForFooterInSection(CollectionView& view, int)
{
    return flowLayoutOf(view).footerReferenceSize();
}

// Frames of one section in content coordinates, kept as for a vertical layout. The footer's bottom
// is where the next section starts.
struct CollectionViewFlowLayout::Section {
    /// Header and footer mark the section's top and bottom even when they have no height.
    QRectF header;
    QRectF footer;
    std::vector<QRectF> items;
    std::vector<Line> lines;
};

CollectionViewFlowLayout::CollectionViewFlowLayout(ScrollDirection direction)
    : m_direction(direction)
{
}

// Defined here because destroying `m_sections` needs the complete `Section`, which the header only
// declares.
CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

// `std::exchange` hands back the old value, so setting the same value again does not invalidate
// the layout. The other setters work alike.
void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction)
{
    if (std::exchange(m_direction, direction) != direction)
        invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(const QSizeF& size)
{
    if (std::exchange(m_itemSize, size) != size)
        invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(qreal spacing)
{
    if (std::exchange(m_lineSpacing, spacing) != spacing)
        invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(qreal spacing)
{
    if (std::exchange(m_interitemSpacing, spacing) != spacing)
        invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset)
{
    if (std::exchange(m_sectionInset, inset) != inset)
        invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF& size)
{
    if (std::exchange(m_headerSize, size) != size)
        invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF& size)
{
    if (std::exchange(m_footerSize, size) != size)
        invalidateLayout();
}

// Each section starts at the height that `m_extent` has reached, so the extent must grow before
// the next one is laid out. The collection view must not be null here, which `prepareIfNeeded`
// checks.
void CollectionViewFlowLayout::prepareLayout()
{
    CollectionView& view = *collectionView();
    const qreal breadth = usableLength(turned(inset(view.bounds(), view.contentInset())).width());
    m_sections.clear();
    m_extent = {breadth, 0};
    for (int index = 0; index < view.numberOfSections(); ++index) {
        m_sections.push_back(layOutSection(index, breadth));
        m_extent.setHeight(m_sections.back().footer.bottom());
    }
}

CollectionViewFlowLayout::Section CollectionViewFlowLayout::layOutSection(int index, qreal breadth)
{
    CollectionView& view = *collectionView();
    // The shared pointer keeps the delegate alive while it is asked. Without a fitting delegate, a
    // plain one answers with the layout's properties.
    const auto delegate = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view.delegate());
    CollectionViewDelegateFlowLayout properties;
    CollectionViewDelegateFlowLayout& measures = delegate ? *delegate : properties;

    Section section;
    const QSizeF headerSize = turned(measures.collectionViewReferenceSizeForHeaderInSection(view, index));
    // Headers and footers span the whole breadth; only their length along the scroll direction is
    // taken from the delegate.
    section.header = {0, m_extent.height(), breadth, usableLength(headerSize.height())};

    section.items.resize(view.numberOfItemsInSection(index));
    // All sizes are needed before any line is filled, since breaks and centring depend on the
    // neighbours.
    for (int item = 0; item < std::ssize(section.items); ++item) {
        const QSizeF size = turned(measures.collectionViewSizeForItemAtIndexPath(view, {index, item}));
        section.items[item].setSize({usableLength(size.width()), usableLength(size.height())});
    }

    const EdgeInsets insets = turned(measures.collectionViewInsetForSectionAtIndex(view, index));
    const Lane lane{insets.left, breadth - insets.horizontal(),
        measures.collectionViewMinimumInteritemSpacingForSectionAtIndex(view, index)};
    const qreal top = section.header.bottom() + insets.top;
    section.lines
        = fillLines(section.items, lane, top, measures.collectionViewMinimumLineSpacingForSectionAtIndex(view, index));

    // A section without items still takes both insets: with a header ending at 140 and insets of
    // 10, the footer starts at 160.
    const qreal bottom = section.lines.empty() ? top : section.lines.back().bottom;
    const QSizeF footerSize = turned(measures.collectionViewReferenceSizeForFooterInSection(view, index));
    section.footer = {0, bottom + insets.bottom, breadth, usableLength(footerSize.height())};
    return section;
}

QSizeF CollectionViewFlowLayout::collectionViewContentSize()
{
    prepareIfNeeded();
    return turned(m_extent);
}

std::vector<LayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(const QRectF& rect)
{
    prepareIfNeeded();
    const QRectF area = turned(rect);
    std::vector<LayoutAttributes> found;
    const auto addSupplementary = [&](const QString& kind, int section, const QRectF& frame) {
        if (frame.height() > 0 && liesIn(frame, area))
            found.push_back({ElementCategory::SupplementaryView, kind, {section, 0}, turned(frame)});
    };

    // Skips the sections that end above the area. With bottoms at 300, 700 and 900 and an area
    // from 400 to 800, the search finds the second section, and the loop also takes the third,
    // which starts at 700.
    auto section = std::ranges::lower_bound(m_sections, area.top(), {}, [](auto& s) { return s.footer.bottom(); });
    for (; section != m_sections.end() && section->header.top() <= area.bottom(); ++section) {
        const int index = int(section - m_sections.begin());
        addSupplementary(kElementKindSectionHeader, index, section->header);
        auto line = std::ranges::lower_bound(section->lines, area.top(), {}, &Line::bottom);
        for (; line != section->lines.end() && line->top <= area.bottom(); ++line) {
            // A line that reaches into the area may hold items beside it, or short ones above or
            // below it, so each is tested.
            for (int item = line->firstItem; item < line->endItem; ++item) {
                if (liesIn(section->items[item], area))
                    found.push_back({.indexPath = {index, item}, .frame = turned(section->items[item])});
            }
        }
        addSupplementary(kElementKindSectionFooter, index, section->footer);
    }
    return found;
}

std::optional<LayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(IndexPath indexPath)
{
    prepareIfNeeded();
    // As `size_t` a negative index becomes huge, so one comparison rejects both ends.
    if (size_t(indexPath.section) >= m_sections.size())
        return std::nullopt;
    const auto& items = m_sections[indexPath.section].items;
    if (size_t(indexPath.item) >= items.size())
        return std::nullopt;
    return LayoutAttributes{.indexPath = indexPath, .frame = turned(items[indexPath.item])};
}

// The item index is ignored and comes back as 0. Unlike the query by rectangle, this one also
// returns a header or footer without height.
std::optional<LayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& kind, IndexPath indexPath)
{
    prepareIfNeeded();
    const bool isHeader = kind == kElementKindSectionHeader;
    if (size_t(indexPath.section) >= m_sections.size() || (!isHeader && kind != kElementKindSectionFooter))
        return std::nullopt;
    const Section& section = m_sections[indexPath.section];
    return LayoutAttributes{ElementCategory::SupplementaryView, kind, {indexPath.section, 0},
        turned(isHeader ? section.header : section.footer)};
}

// Swapping the axes twice gives back the original, so the same functions serve both ways.
QSizeF CollectionViewFlowLayout::turned(const QSizeF& size) const
{
    return m_direction == ScrollDirection::Vertical ? size : size.transposed();
}

QRectF CollectionViewFlowLayout::turned(const QRectF& rect) const
{
    return m_direction == ScrollDirection::Vertical ? rect : QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

EdgeInsets CollectionViewFlowLayout::turned(const EdgeInsets& insets) const
{
    return m_direction == ScrollDirection::Vertical ? insets
                                                    : EdgeInsets{insets.left, insets.top, insets.right, insets.bottom};
}

} // namespace vzt::ui
