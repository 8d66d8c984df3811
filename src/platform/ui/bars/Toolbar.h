#pragma once

#include "platform/ui/bars/Bar.h"

namespace vzt::ui {

/// A row of items from left to right. Flexible spaces share what the others leave.
class Toolbar : public Bar {
public:
    using Bar::Bar;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);

protected:
    bool handsKeysOnInPlace() const override { return true; }

private:
    void addItemViews() override;
    void layoutItemViews() override;

    std::vector<std::shared_ptr<BarButtonItem>> m_items;
    /// One for each item.
    std::vector<std::shared_ptr<View>> m_views;
};

} // namespace vzt::ui
