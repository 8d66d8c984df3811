/*
 * Shows a title in a label that ignores touches, and places it in one of two ways. The two
 * detail-page layouts share the leading frame with the plain one, and only the centred layout
 * measures the text. Setting a title or a layout places the label at once, while attributed text
 * waits for the next layout pass.
 */
#include "kit/screens/navigation/VZTNavbarTitleView.h"

#include "content/text/Strings.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/core/Screen.h"

#include <cmath>

namespace vzt {
namespace {

constexpr QPointF kLabelOrigin(-15, 8);
constexpr qreal kLabelHeight = 34;
/// What the bar's buttons take of the screen's width.
constexpr qreal kButtonsWidth = 175;

QRectF leadingLabelFrame()
{
    return {kLabelOrigin, QSizeF(ui::screen::width() - kButtonsWidth, kLabelHeight)};
}

} // namespace

VZTNavbarTitleView::VZTNavbarTitleView()
    : View({0, 0, ui::screen::width(), ui::kBarHeight})
{
}

std::shared_ptr<VZTNavbarTitleView> VZTNavbarTitleView::navbarTitleView(const QString& title)
{
    auto view = make<VZTNavbarTitleView>();
    view->setTitle(title);
    return view;
}

void VZTNavbarTitleView::setUp()
{
    View::setUp();
    setUserInteractionEnabled(false);
    m_titleLabel = add<ui::Label>(leadingLabelFrame());
    m_titleLabel->setFont(titleFont());
    m_titleLabel->setTextColor(colors::featureTitle());
}

void VZTNavbarTitleView::setTitle(const QString& title)
{
    m_titleLabel->setText(cleanedText(title));
    layoutSubviews();
}

void VZTNavbarTitleView::setAttributedText(const ui::AttributedString& text)
{
    m_titleLabel->setAttributedText(text);
    setNeedsLayout();
}

void VZTNavbarTitleView::setFontSize(int size)
{
    m_fontSize = size;
    m_titleLabel->setFont(titleFont());
}

ui::Font VZTNavbarTitleView::titleFont() const
{
    return m_fontSize ? fonts::smallFeatureTitle() : fonts::featureTitle();
}

void VZTNavbarTitleView::setLayout(Layout layout)
{
    m_layout = layout;
    layoutSubviews();
}

void VZTNavbarTitleView::layoutSubviews()
{
    if (m_layout == Layout::Centered)
        centerOnBar();
    else
        m_titleLabel->setFrame(leadingLabelFrame());
}

void VZTNavbarTitleView::centerOnBar()
{
    // Climbs to the enclosing bar, or to the topmost view when there is none, because the title
    // view's own middle need not be the bar's. The middle found is then converted into this view's
    // coordinates.
    View* reference = this;
    while (reference->superview() && !dynamic_cast<ui::NavigationBar*>(reference))
        reference = reference->superview();
    const qreal middle = std::ceil(convertPointFromView(reference->bounds().center(), reference).x());

    // A title too long to be centred on the bar stays between the buttons instead.
    const qreal halfText = m_titleLabel->sizeThatFits({}).width() / 2;
    // With bounds 200 wide and the bar's middle at 120, a text of 180 would end at 120 + 90 = 210,
    // past the edge, so the label is centred at about 100 instead. A text of 150 ends at 195 and
    // stays centred at 120.
    const bool fits = middle - halfText >= 0 && middle + halfText <= bounds().width();
    QRectF frame = bounds();
    frame.moveCenter({fits ? middle : frame.center().x(), std::ceil(frame.center().y() + 1)});
    m_titleLabel->setFrame(frame.toAlignedRect());
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
}

} // namespace vzt
