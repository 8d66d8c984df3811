/*
 * Adds to a collection view cell what a table row needs: a separator along its lower edge, a
 * translucent selected background and an optional reorder handle on the right. The table sets the
 * handle and the separator's colour; layout then places both, and the content gives way to the
 * handle.
 */
#include "platform/ui/lists/TableViewCell.h"

#include "platform/ui/core/Screen.h"

namespace vzt::ui {
namespace {

constexpr qreal kDefaultHeight = 44;
constexpr qreal kHandleWidth = 52;
constexpr qreal kSeparatorIndent = 15;
constexpr qreal kSeparatorThickness = 0.5;

} // namespace

TableViewCell::TableViewCell(const QString& reuseIdentifier)
    : CollectionViewCell({0, 0, screen::width(), kDefaultHeight})
{
    setReuseIdentifier(reuseIdentifier);
}

void TableViewCell::setUp()
{
    CollectionViewCell::setUp();
    setBackgroundColor(Qt::white);
    // Translucent, so that it suits light and dark rows alike.
    auto selectedBackground = make<View>();
    selectedBackground->setBackgroundColor(QColor(128, 128, 128, 77));
    setSelectedBackgroundView(std::move(selectedBackground));
    m_separator = add();
    m_separator->setUserInteractionEnabled(false);
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectedBackground();
}

void TableViewCell::setEditing(bool editing, bool)
{
    // Only the state is kept here; the handle comes separately, through `setReorderHandle`.
    m_isEditing = editing;
}

void TableViewCell::layoutSubviews()
{
    CollectionViewCell::layoutSubviews();
    const QRectF area = bounds();
    // A row of height 0 keeps its cell, and the frame below would still be 0.5 high, so the line
    // must be hidden.
    m_separator->setHidden(area.isEmpty());
    // In a cell 44 high the line runs from 43.5 to 44, starting 15 from the left.
    m_separator->setFrame(inset(area, {.top = area.height() - kSeparatorThickness, .left = kSeparatorIndent}));
    if (m_reorderHandle)
        m_reorderHandle->setFrame(inset(area, {.left = area.width() - kHandleWidth}));
}

QRectF TableViewCell::contentFrame() const
{
    // A cell 320 wide leaves 268 for its content beside a handle.
    return inset(bounds(), {.right = m_reorderHandle ? kHandleWidth : 0});
}

bool TableViewCell::showsSelectedBackground() const
{
    return m_selectionStyle != SelectionStyle::None && CollectionViewCell::showsSelectedBackground();
}

void TableViewCell::setSeparatorColor(const QColor& color)
{
    m_separator->setBackgroundColor(color);
}

void TableViewCell::setReorderHandle(std::shared_ptr<View> handle)
{
    if (const auto old = std::exchange(m_reorderHandle, handle))
        old->removeFromSuperview();
    addSubview(handle);
    // `contentFrame` depends on `m_reorderHandle`, so this must follow the exchange.
    contentView()->setFrame(contentFrame());
    setNeedsLayout();
}

} // namespace vzt::ui
