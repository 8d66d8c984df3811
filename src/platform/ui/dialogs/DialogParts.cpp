/*
 * Makes the parts that alerts and sheets are put together from. Callers take a card without
 * height, measure what goes in it, and then give it its frame.
 */
#include "platform/ui/dialogs/DialogParts.h"

#include "platform/ui/scrolling/ScrollView.h"

#include <cmath>

namespace vzt::ui::dialogParts {
namespace {

constexpr qreal kCornerRadius = 13;
constexpr qreal kButtonPadding = 8;
const QColor kCardColor(249, 249, 250);
const QColor kPressedColor(226, 226, 230);
const QColor kHairlineColor(205, 205, 210);
const QColor kButtonColor(0, 112, 240);

} // namespace

std::shared_ptr<View> makeCard(qreal width)
{
    const auto card = make<View>(QRectF(0, 0, width, 0));
    card->setBackgroundColor(kCardColor);
    card->setCornerRadius(kCornerRadius);
    // Square contents, such as a pressed button's background, would otherwise stick out at the
    // round corners.
    card->setClipsToBounds(true);
    return card;
}

std::shared_ptr<Label> makeText(const QString& text, const Font& font, const QColor& color, qreal width)
{
    const auto label = make<Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(text);
    // Measured last, as the height depends on the font, line count and text set above. Rounding up
    // keeps the last line whole: 33.4 becomes 34.
    label->setSize({width, std::ceil(label->sizeThatFits({width, kUnlimited}).height())});
    return label;
}

std::shared_ptr<Button> makeButton(const QString& title, const Font& font, const QRectF& frame)
{
    const auto button = make<Button>(frame);
    button->setTitle(title);
    button->setTitleColor(kButtonColor);
    button->setBackgroundImage(Image::filled(kPressedColor), ControlState::Highlighted);
    button->setContentEdgeInsets({.left = kButtonPadding, .right = kButtonPadding});
    button->titleLabel()->setFont(font);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumScaleFactor(0.7);
    return button;
}

void addHairline(View& view, const QRectF& frame)
{
    const auto line = view.add(frame);
    line->setBackgroundColor(kHairlineColor);
    // The line lies over a button's edge and would otherwise take the taps there.
    line->setUserInteractionEnabled(false);
}

std::shared_ptr<View> limitedTo(qreal height, std::shared_ptr<View> content)
{
    // Callers must place and measure the view they get back: it is the content itself when that
    // fits, else a scroller of the limited height around it.
    if (content->height() <= height)
        return content;
    const auto scroller = make<ScrollView>(QRectF(0, 0, content->width(), height));
    scroller->setContentSize(content->size());
    scroller->addSubview(content);
    return scroller;
}

} // namespace vzt::ui::dialogParts
