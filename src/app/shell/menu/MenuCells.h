#pragma once

#include "platform/ui/lists/TableViewCell.h"

namespace vzt {

namespace ui {
class ImageView;
class Label;
} // namespace ui

class VZTPageItem;

/// A dark row of the menu, with a line along its bottom.
class MenuCell : public ui::TableViewCell {
public:
    void setSelected(bool selected) override;

protected:
    explicit MenuCell(qreal separatorHeight);

    void setUp() override;
    void layoutSubviews() override;

private:
    qreal m_separatorHeight;
    std::shared_ptr<ui::View> m_line;
};

/// A section's icon and title.
class VZTMenuTableViewCell : public MenuCell {
public:
    VZTMenuTableViewCell();
    void configureWithSection(const VZTPageItem& section);

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::ImageView> m_iconImageView;
    std::shared_ptr<ui::Label> m_titleLabel;
};

/// A show's logo.
class VZTShowCell : public MenuCell {
public:
    VZTShowCell();
    void setShow(const VZTPageItem& show);
    /// At the left, and as large as the margins allow.
    static QRectF calculateLeftAlignedImageViewFrame(const QSizeF& content, const QSizeF& image);

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> m_cellImageView;
};

} // namespace vzt
