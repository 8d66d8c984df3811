/*
 * Places a label and a rule once, from the screen's width, and takes the text later from the
 * layout attributes, so `setUp` must have run before they are applied.
 */
#include "features/sections/cells/VZTChannelTitleView.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/lists/LayoutAttributes.h"

namespace vzt {

void VZTChannelTitleView::setUp()
{
    CollectionReusableView::setUp();
    const qreal width = ui::screen::width();
    m_titleLabel = add<ui::Label>(QRectF(10, 0, width - 20, 20));
    m_titleLabel->setFont(fonts::dailyRewindHeaderTitle());
    m_titleLabel->setTextColor(colors::radioTitle());
    // The rule ends at 25 + 2 = 27, which is `representativeHeight`.
    m_seperatorView = add(QRectF(0, 25, width, 2));
    m_seperatorView->setBackgroundColor(colors::dailyRewindRule());
}

void VZTChannelTitleView::applyLayoutAttributes(const ui::LayoutAttributes& attributes)
{
    m_titleLabel->setText(attributes.title);
}

} // namespace vzt
