/*
 * Builds the title label and the move-up button that both kinds of queue row add to themselves, so
 * the two look and read alike; placing them is left to each row's own layout.
 */
#pragma once

#include "kit/theme/Colors.h"
#include "platform/ui/controls/Button.h"

/// What the two kinds of queue row share.
namespace vzt::queue_row {

inline std::shared_ptr<ui::Label> addTitleLabel(ui::View& row, const ui::Font& font)
{
    auto label = row.add<ui::Label>();
    label->setFont(font);
    label->setTextColor(colors::bodyCopy());
    label->setHighlightedTextColor(QColor(170, 170, 170));
    label->setNumberOfLines(0);
    label->setUserInteractionEnabled(true);
    return label;
}

// Both rows pass an action wrapped in guarded with themselves as owner, as the button holds on to
// the action after this returns.
inline std::shared_ptr<ui::Button> addMoveUpButton(ui::View& row, std::function<void()> action)
{
    auto button = row.add<ui::Button>();
    button->setImage(ui::Image::named("ic_moveToTop"));
    button->setImage(ui::Image::named("ic_moveToTopSelected"), ui::ControlState::Highlighted);
    button->setAccessibilityLabel("Play next");
    button->onTap(std::move(action));
    return button;
}

} // namespace vzt::queue_row
