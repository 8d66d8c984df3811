#pragma once

#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt::ui {

class TableView;

enum class SelectionStyle { None = 0, Gray = 2, Default = 3 };

/// One row of a table. It starts white and 44 points high, as wide as the screen.
class TableViewCell : public CollectionViewCell {
public:
    /// A cell made by hand needs the identifier to be reused; a registered one is given it.
    explicit TableViewCell(const QString& reuseIdentifier = {});

    /// `None` shows no selected background; the row can be selected all the same.
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    /// While it is editing, a row that can move shows a handle at the right of its narrowed content view.
    bool isEditing() const { return m_isEditing; }
    virtual void setEditing(bool editing, bool animated);

protected:
    void setUp() override;
    void layoutSubviews() override;
    QRectF contentFrame() const override;
    bool showsSelectedBackground() const override;

private:
    friend class TableView;

    void setSeparatorColor(const QColor& color);
    void setReorderHandle(std::shared_ptr<View> handle);

    std::shared_ptr<View> m_separator;
    std::shared_ptr<View> m_reorderHandle;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_isEditing = false;
};

} // namespace vzt::ui
