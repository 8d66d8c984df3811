#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

class VZTAbstractItemCell;
class VZTAuthor;

/// Knows which item a cell shows, and acts on it.
class VZTAbstractItemCellDelegate {
public:
    virtual ~VZTAbstractItemCellDelegate() = default;

    virtual void shareButtonTappedForCell(VZTAbstractItemCell& cell) { }
    virtual void followButtonTappedForCell(VZTAbstractItemCell& cell) { }
    /// Whether the cell's item is starred.
    virtual bool itemIsFollowedForCell(VZTAbstractItemCell& cell) { return false; }
    /// The cell is about to open its share and star menu.
    virtual void willShowMenuForCell(VZTAbstractItemCell& cell) { }
    virtual void viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors) { }
};

/// What a channel's renderer asks of any list cell.
class VZTBasicChannelItemCellProtocol {
public:
    virtual ~VZTBasicChannelItemCellProtocol() = default;

    /// Shows the title in its highlighted colour, and as it was before.
    virtual void select() = 0;
    virtual void unselect() = 0;
    /// Whether the share and star menu is open.
    virtual bool menuIsShown() const = 0;
};

/// A cell that stands for an item.
class VZTAbstractItemCell : public VZTCollectionViewCell {
public:
    using VZTCollectionViewCell::VZTCollectionViewCell;

    std::shared_ptr<VZTAbstractItemCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTAbstractItemCellDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<VZTAbstractItemCellDelegate> m_delegate;
};

} // namespace vzt
