/*
 * Puts a styled label inside a button that may be larger than it, so that the touch area can
 * exceed the outline. The constructor fixes both frames, `setUp` styles the label, and
 * highlighting changes only the label's background.
 */
#include "kit/widgets/VZTDoneButton.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"

namespace vzt {

namespace {

constexpr QSizeF kTouchTarget{44, 44};
constexpr qreal kCornerRadius = 5;
constexpr qreal kPressedShade = 0.2;

} // namespace

// A visible frame of 60 by 30 gives a button of 60 by 44 around the same centre. The label is made
// after the base, so `bounds()` already has the grown size.
VZTDoneButton::VZTDoneButton(const QRectF& visibleFrame)
    : Button(ui::centered(visibleFrame.size().expandedTo(kTouchTarget), visibleFrame))
    , m_doneView(make<ui::Label>(ui::centered(visibleFrame.size(), bounds())))
{
}

void VZTDoneButton::setUp()
{
    Button::setUp();
    m_doneView->setText("Done");
    m_doneView->setTextAlignment(ui::TextAlignment::Center);
    m_doneView->setFont(fonts::doneButtonTitle());
    m_doneView->setTextColor(colors::white());
    m_doneView->setBorder(1, colors::white());
    m_doneView->setCornerRadius(kCornerRadius);
    m_doneView->setShadow({.opacity = 0.8, .offset = {0.5, 0.5}});
    // The button gives out the label's text through `accessibilityText`, so the label need not be
    // an element of its own.
    m_doneView->setIsAccessibilityElement(false);
    setButtonCollorsForHighlightState(false);
    addSubview(m_doneView);
}

void VZTDoneButton::setHighlighted(bool highlighted)
{
    Button::setHighlighted(highlighted);
    setButtonCollorsForHighlightState(highlighted);
}

void VZTDoneButton::setButtonCollorsForHighlightState(bool highlighted)
{
    m_doneView->setBackgroundColor(highlighted ? colors::withWhite(0, kPressedShade) : colors::clear());
}

} // namespace vzt
