#pragma once

#include "platform/ui/core/Geometry.h"
#include "platform/ui/lists/CollectionViewLayout.h"

namespace vzt::ui {

enum class ScrollDirection { Vertical = 0, Horizontal = 1 };

/// Fills lines across the scroll direction with items, section by section: header, inset, lines, inset, footer.
///
/// A full line is justified and a line's only item is centred, except that the last line of a grid keeps the columns
/// above it. A header or footer without extent has no view. A `CollectionViewDelegateFlowLayout` overrides the
/// properties, each of which invalidates the layout when set.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    explicit CollectionViewFlowLayout(ScrollDirection direction = ScrollDirection::Vertical);
    ~CollectionViewFlowLayout() override;

    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction);
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const EdgeInsets& inset);
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size);
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF& size);

    void prepareLayout() override;
    QSizeF collectionViewContentSize() override;
    std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override;
    std::optional<LayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath) override;
    std::optional<LayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, IndexPath indexPath) override;

private:
    struct Section;

    Section layOutSection(int index, qreal breadth);
    /// Frames are kept as for a vertical layout; these turn them for a horizontal one, and back.
    QSizeF turned(const QSizeF& size) const;
    QRectF turned(const QRectF& rect) const;
    EdgeInsets turned(const EdgeInsets& insets) const;

    std::vector<Section> m_sections;
    QSizeF m_extent{0, 0};
    ScrollDirection m_direction;
    QSizeF m_itemSize{50, 50};
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    EdgeInsets m_sectionInset;
    QSizeF m_headerSize{0, 0};
    QSizeF m_footerSize{0, 0};
};

} // namespace vzt::ui
