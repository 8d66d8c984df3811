/*
 * Turns what was set for each state into what an image view, a title label and a background view
 * show, and places the three. The setters store optional values in `m_contents` and call
 * `showContent`, which also runs when the control state or the tint changes. It resolves each
 * value for the current state and hands the results to the subviews. Measuring and layout read the
 * images and the title back from those subviews, so they see a change only after `showContent` has
 * run.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/animation/Animation.h"

#include <QRegularExpression>

#include <algorithm>

namespace vzt::ui {

namespace {

constexpr qreal kSystemFontSize = 15;
constexpr qreal kCustomFontSize = 18;
/// Above and below a title that stands alone.
constexpr qreal kTitlePadding = 6;
constexpr qreal kPressedAlpha = 0.3;
constexpr qreal kDisabledAlpha = 0.4;
const QColor kPressedShade(0, 0, 0, 100);

// The numbers must stay equal to those of `HorizontalAlignment` and `VerticalAlignment`:
// `layoutSubviews` casts both to this type.
enum class Placement { Center = 0, Start = 1, End = 2, Fill = 3 };

/// A stretch along one direction.
struct Span {
    qreal start;
    qreal length;
};

// Fits a length into a room. For a length of 20 in a room that starts at 10 and is 50 long, 30 are
// spare: `Center` starts at 25, `End` at 40, and `Fill` starts at 10 and takes all 50.
Span placed(qreal length, Span room, Placement placement)
{
    room.length = std::max(room.length, 0.0);
    length = placement == Placement::Fill ? room.length : std::min(length, room.length);
    const qreal spare = room.length - length;
    const qreal offset = placement == Placement::Center ? spare / 2 : placement == Placement::End ? spare : 0;
    // On half points, so that icons stay sharp.
    return {qRound((room.start + offset) * 2) / 2.0, length};
}

template <class Value>
std::optional<Value> presentIf(bool isPresent, const Value& value)
{
    return isPresent ? std::optional(value) : std::nullopt;
}

// Makes `btn_closeWindow` into "close window": one known prefix goes, then runs of `_` and `-` and
// the boundary between a small and a capital letter become spaces.
QString wordsOf(QString imageName)
{
    static const QRegularExpression prefix(QStringLiteral("^(btn|ic|icon)_"));
    static const QRegularExpression gap(QStringLiteral("[_-]+|(?<=[a-z])(?=[A-Z])"));
    return imageName.remove(prefix).replace(gap, QStringLiteral(" ")).toLower();
}

} // namespace

Button::Button(const QRectF& frame)
    : Button(ButtonType::Custom, frame)
{
}

Button::Button(ButtonType type, const QRectF& frame)
    : Control(frame)
    , m_type(type)
    , m_backgroundView(make<ImageView>())
    , m_imageView(make<ImageView>())
    , m_titleLabel(make<Label>())
{
    setAccessibilityRole(AccessibilityRole::Button);
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    m_titleLabel->setFont(Font::system(type == ButtonType::System ? kSystemFontSize : kCustomFontSize));
    m_titleLabel->setIsAccessibilityElement(false);
}

void Button::setUp()
{
    Control::setUp();
    addSubview(m_backgroundView);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
}

// Finds only what was set for exactly this combination. Highlighted and selected together are 5,
// an entry apart from 1 and 4.
template <class Value>
std::optional<Value> Button::ownValue(std::optional<Value> Content::*member, ControlState state) const
{
    const auto content = m_contents.find(state);
    return content == m_contents.end() ? std::nullopt : content->second.*member;
}

template <class Value>
Value Button::value(std::optional<Value> Content::*member, ControlState state) const
{
    // A selected button stays recognisable while it is pressed or disabled.
    const auto selection = ControlState(unsigned(state) & unsigned(ControlState::Selected));
    // For 5, highlighted and selected, this tries 5, 4 and 0. What was set for `Highlighted`
    // alone, 1, is passed over.
    for (const ControlState candidate : {state, selection, ControlState::Normal}) {
        if (auto found = ownValue(member, candidate))
            return *found;
    }
    return {};
}

void Button::setTitle(const QString& title, ControlState state)
{
    // Null, not empty, is the test: an empty title that is not null stays, and hides the plain one
    // of `Normal`.
    m_contents[state].title = presentIf(!title.isNull(), title);
    showContent();
}

void Button::setAttributedTitle(const AttributedString& title, ControlState state)
{
    m_contents[state].attributedTitle = presentIf(!title.isEmpty(), title);
    showContent();
}

void Button::setTitleColor(const QColor& color, ControlState state)
{
    m_contents[state].titleColor = presentIf(color.isValid(), color);
    showContent();
}

void Button::setImage(const Image& image, ControlState state)
{
    m_contents[state].image = presentIf(bool(image), image);
    showContent();
}

void Button::setBackgroundImage(const Image& image, ControlState state)
{
    m_contents[state].backgroundImage = presentIf(bool(image), image);
    showContent();
}

QString Button::title(ControlState state) const
{
    return value(&Content::title, state);
}

AttributedString Button::attributedTitle(ControlState state) const
{
    return value(&Content::attributedTitle, state);
}

QColor Button::titleColor(ControlState state) const
{
    if (const QColor color = value(&Content::titleColor, state); color.isValid())
        return color;
    return m_type == ButtonType::System ? tintColor() : QColor(Qt::white);
}

Image Button::image(ControlState state) const
{
    return value(&Content::image, state);
}

Image Button::backgroundImage(ControlState state) const
{
    return value(&Content::backgroundImage, state);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets)
{
    m_contentInsets = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    m_titleInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    m_imageInsets = insets;
    setNeedsLayout();
}

void Button::setContentHorizontalAlignment(HorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Button::setContentVerticalAlignment(VerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts)
{
    m_adjustsWhenHighlighted = adjusts;
    showContent();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts)
{
    m_adjustsWhenDisabled = adjusts;
    showContent();
}

Image Button::adjusted(std::optional<Image> Content::*member) const
{
    const Image image = value(member, controlState());
    // Only an image for the exact state stops the darkening. One set for `Selected` still darkens
    // while the selected button is pressed, as the state is then 5, not 4.
    const bool darkens = m_type == ButtonType::Custom && isHighlighted() && m_adjustsWhenHighlighted
        && !ownValue(member, controlState());
    return darkens ? image.overlaid(kPressedShade) : image;
}

void Button::showContent()
{
    const ControlState state = controlState();
    const bool isSystem = m_type == ButtonType::System;

    Image icon = adjusted(&Content::image);
    if (isSystem && icon.renderingMode() == Image::RenderingMode::Automatic)
        icon = icon.withRenderingMode(Image::RenderingMode::Template);
    m_imageView->setImage(icon);
    m_backgroundView->setImage(adjusted(&Content::backgroundImage));

    // An attributed title wins over a plain one, even when it comes from `Normal` and the plain
    // one was set for this very state.
    const AttributedString styled = attributedTitle(state);
    m_titleLabel->setTextColor(titleColor(state));
    m_titleLabel->setAttributedText(styled.isEmpty() ? AttributedString(title(state)) : styled);

    // Fading stands in for a look that the state was not given.
    const bool isTemplate = icon.renderingMode() == Image::RenderingMode::Template;
    const auto alpha = [&](bool hasOwnLook, bool fadesWhenPressed, bool fadesWhenDisabled) {
        if (!hasOwnLook && !isEnabled() && fadesWhenDisabled)
            return kDisabledAlpha;
        return !hasOwnLook && isHighlighted() && fadesWhenPressed ? kPressedAlpha : 1;
    };
    m_imageView->setAlpha(alpha(
        ownValue(&Content::image, state).has_value(), isTemplate && m_adjustsWhenHighlighted, m_adjustsWhenDisabled));
    // A background does not fade for a press, and the title of a custom button, below, fades for
    // neither a press nor disabling.
    m_backgroundView->setAlpha(
        alpha(ownValue(&Content::backgroundImage, state).has_value(), false, m_adjustsWhenDisabled));
    m_titleLabel->setAlpha(alpha(ownValue(&Content::titleColor, state).has_value(), isSystem, isSystem));
}

// Ignores the limit and measures the title without one. An icon of 20 by 20 beside a title of 60
// by 18 gives 80 by 20; the title alone gives 60 by 30. A background image raises either to at
// least its own size.
QSizeF Button::sizeThatFits(const QSizeF&) const
{
    const QSizeF icon = m_imageView->image().size();
    const QSizeF title = m_titleLabel->sizeThatFits({kUnlimited, kUnlimited});
    const QSizeF background = m_backgroundView->image().size();
    // Any content inset replaces the padding instead of adding to it: with a top inset of 1, a
    // title 18 high asks for 19, not 31.
    const bool isBareTitle = icon.isEmpty() && background.isEmpty() && m_contentInsets == EdgeInsets();
    const qreal padding = isBareTitle ? 2 * kTitlePadding : m_contentInsets.vertical();
    return background.expandedTo({icon.width() + title.width() + m_contentInsets.horizontal(),
        std::max(icon.height(), title.height()) + padding});
}

// The icon takes its width first, the title what is left. In 100 points without insets, centred,
// an icon 20 wide is centred in the 60 that a title 40 wide leaves, and starts at 20. The title is
// centred in the 80 after the icon's width, and starts at 40. Together they span 20 to 80.
void Button::layoutSubviews()
{
    Control::layoutSubviews();
    const QRectF content = inset(bounds(), m_contentInsets);
    const QRectF iconRoom = inset(content, m_imageInsets);
    const QRectF titleRoom = inset(content, m_titleInsets);

    const QSizeF icon = m_imageView->image().size();
    const qreal iconWidth = std::clamp(iconRoom.width(), 0.0, icon.width());
    const qreal widthForTitle = std::max(titleRoom.width() - iconWidth, 0.0);
    const QSizeF title = m_titleLabel->sizeThatFits({widthForTitle, kUnlimited});
    const qreal titleWidth = std::min(title.width(), widthForTitle);

    // Each is placed in what the other leaves of its own inset room.
    const auto across = Placement(m_horizontalAlignment);
    const auto down = Placement(m_verticalAlignment);
    const qreal iconRoomWidth = std::max(iconRoom.width() - titleWidth, iconWidth);
    const Span iconX = placed(iconWidth, {iconRoom.left(), iconRoomWidth}, across);
    const Span iconY = placed(icon.height(), {iconRoom.top(), iconRoom.height()}, down);
    // A title inset narrows this room as well as moving it: 10 on the left shifts a centred title
    // that still fits by 5.
    const Span titleX = placed(titleWidth, {titleRoom.left() + iconWidth, widthForTitle}, across);
    // In a room 16 high, a single line of 22 is cut to 16 here. The overhang is then 6, and the
    // frame starts 3 above the room. A title of several lines overhangs only as far as one line
    // needs.
    const Span titleY = placed(title.height(), {titleRoom.top(), titleRoom.height()}, down);
    // A line that is taller than the room overhangs it rather than lose its descenders.
    const qreal overhang = std::max(std::min(title.height(), m_titleLabel->font().lineHeight()) - titleY.length, 0.0);

    m_backgroundView->setFrame(bounds());
    m_imageView->setFrame({iconX.start, iconY.start, iconX.length, iconY.length});
    performWithoutAnimation([&] {
        m_titleLabel->setFrame({titleX.start, titleY.start - overhang / 2, titleX.length, titleY.length + overhang});
    });
}

QString Button::accessibilityLabel() const
{
    const QString label = Control::accessibilityLabel();
    return label.isEmpty() ? wordsOf(currentImage().name()) : label;
}

} // namespace vzt::ui
