/*
 * Shows and edits a single line of text with a caret, a selection, a placeholder, an optional left
 * view and a clear button. The cursor and the anchor are the two ends of the selection and index
 * the stored text; text still being composed is kept apart and merged in at the cursor for
 * display. Changes lead to `refresh`, which asks for layout and drawing and restarts the caret's
 * blinking. Layout works out the horizontal scroll that keeps the caret in sight, and drawing, hit
 * testing and the readers' character rectangles all use that scroll. Editing lasts as long as the
 * field is first responder, and starting or ending it informs the delegate before the control's
 * actions are sent.
 */
#include "platform/ui/controls/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/ViewState.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vzt::ui {

namespace {

constexpr qreal kCaretWidth = 2;
constexpr qreal kClearButtonWidth = 32;
constexpr qreal kClearIconSide = 14;
constexpr float kPlaceholderAlpha = 0.45f;
constexpr float kSelectionAlpha = 0.3f;
constexpr Seconds kBlinkInterval = 500ms;
/// The caret then stays lit, so that a screen that nobody touches comes to rest.
constexpr int kBlinks = 20;

QColor faded(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

Image clearIcon()
{
    return Image::painted({kClearIconSide, kClearIconSide}, [](QPainter& painter) {
        const QRectF disc(0, 0, kClearIconSide, kClearIconSide);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(142, 142, 147));
        painter.drawEllipse(disc);
        const QRectF cross = inset(disc, 4.5, 4.5);
        // Cuts the cross out of the disc, so that whatever lies behind the icon shows through. The
        // pen's colour does not matter.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    });
}

void postKeyboardNotification(const QString& name)
{
    // An empty strip along the bottom edge of the screen: the end frame covers nothing, whether
    // shown or hidden.
    notifications().post(name, nullptr, {{kKeyboardFrameEndKey, QRectF(0, screen::height(), screen::width(), 0)}});
}

} // namespace

void TextField::setUp()
{
    Control::setUp();
    m_caret = add<View>();
    m_caret->setUserInteractionEnabled(false);
    m_caret->setHidden(true);
    m_clearButton = add<Button>();
    m_clearButton->setImage(clearIcon());
    m_clearButton->setAccessibilityLabel(QStringLiteral("Clear text"));
    m_clearButton->setHidden(true);
    m_clearButton->onTap(guarded(this, [this] { clear(); }));
    setIsAccessibilityElement(true);
}

QString TextField::accessibilityLabel() const
{
    // A label that was set wins, then the placeholder, then a fixed text.
    if (const QString& label = state().accessibilityLabel; !label.isEmpty())
        return label;
    return m_placeholder.isEmpty() ? QStringLiteral("Text field") : m_placeholder;
}

// Drops any composition and puts the cursor at the end. No action is sent here; `clear` sends its
// own.
void TextField::setText(const QString& text)
{
    m_text = text;
    m_composition.clear();
    moveCursor(int(text.size()));
}

void TextField::setPlaceholder(const QString& placeholder, const QColor& color)
{
    m_placeholder = placeholder;
    m_placeholderColor = color;
    refresh();
}

void TextField::setFont(const Font& font)
{
    m_font = font;
    refresh();
}

void TextField::setTextColor(const QColor& color)
{
    m_textColor = color;
    refresh();
}

void TextField::setLeftView(std::shared_ptr<View> view, ViewMode mode)
{
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    m_leftViewMode = mode;
    addSubview(m_leftView);
    refresh();
}

void TextField::setClearButtonMode(ViewMode mode)
{
    m_clearButtonMode = mode;
    refresh();
}

TextRange TextField::selectedRange() const
{
    // The selection may run either way: cursor 2 and anchor 5 give location 2, length 3.
    return {std::min(m_cursor, m_anchor), std::abs(m_cursor - m_anchor)};
}

void TextField::setAccessibilityTextSelection(TextSelection selection)
{
    // The anchor is put in place before the cursor moves, as the two together make the selection.
    m_anchor = std::clamp(selection.anchor, 0, int(m_text.size()));
    moveCursor(selection.cursor, true);
}

std::vector<QRectF> TextField::accessibilityCharacterRects() const
{
    const TextLayout layout(AttributedString(m_text).withDefaults({.font = m_font}));
    // Character rectangles start at the layout's origin, so they are moved to where the scrolled
    // text is drawn.
    const QPointF origin = textRect().topLeft() - QPointF(m_scroll, 0);
    std::vector<QRectF> rects = layout.characterRects(int(m_text.size()));
    for (QRectF& rect : rects) {
        if (!rect.isNull())
            rect.translate(origin);
    }
    return rects;
}

bool TextField::accessibilityActivate()
{
    return isEnabled() && (isEditing() || becomeFirstResponder());
}

bool TextField::becomeFirstResponder()
{
    if (isEditing())
        return true;
    // Keeps the field alive to the end, as the delegate or an action may release it. The delegate
    // is held too, so the same one is asked and told.
    const auto self = shared(this);
    const auto delegate = m_delegate.lock();
    // The delegate is asked first, so a refusal leaves the responder untouched.
    if ((delegate && !delegate->textFieldShouldBeginEditing(*this)) || !Control::becomeFirstResponder())
        return false;

    moveCursor(int(m_text.size()));
    postKeyboardNotification(kKeyboardDidShowNotification);
    if (delegate)
        delegate->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    const auto self = shared(this);
    if (!isEditing() || !Control::resignFirstResponder())
        return false;

    // An unfinished composition is discarded, not added to the text.
    m_composition.clear();
    moveCursor(m_cursor);
    postKeyboardNotification(kKeyboardDidHideNotification);
    if (const auto delegate = m_delegate.lock())
        delegate->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    return true;
}

bool TextField::continueTracking(const Touch& touch)
{
    if (isEditing()) {
        // Without a selection, the drag starts one where the finger came down. With one, the
        // anchor stays and the drag moves its other end.
        if (m_anchor == m_cursor)
            m_anchor = indexAt(touch.startLocation);
        moveCursor(indexAt(touch.location), true);
    }
    return true;
}

void TextField::endTracking(const Touch& touch)
{
    // A touch released inside starts editing. While editing, a repeated tap selects everything,
    // and a touch that ends at the index where it began places the cursor; after a longer drag the
    // selection is left as it is.
    if (!isEditing()) {
        if (pointInside(touch.locationInView(this)))
            becomeFirstResponder();
    } else if (touch.tapCount > 1) {
        m_anchor = 0;
        moveCursor(int(m_text.size()), true);
    } else if (indexAt(touch.location) == indexAt(touch.startLocation)) {
        moveCursor(indexAt(touch.location));
    }
}

void TextField::clear()
{
    if (const auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldClear(*this))
        return;
    setText({});
    sendActions(ControlEvent::EditingChanged);
    becomeFirstResponder();
}

bool TextField::shows(ViewMode mode) const
{
    // Any mode besides `Always` and the one that matches the present state gives false.
    return mode == ViewMode::Always || mode == (isEditing() ? ViewMode::WhileEditing : ViewMode::UnlessEditing);
}

QRectF TextField::textRect() const
{
    // Room is taken from the text just while the side views show: a field 200 wide with a left
    // view of 30 and the clear button leaves 138. `layoutSubviews` hides them by the same
    // conditions.
    const qreal left = m_leftView && shows(m_leftViewMode) ? m_leftView->width() : 0;
    const qreal right = shows(m_clearButtonMode) && !m_text.isEmpty() ? kClearButtonWidth : 0;
    const QSizeF size = bounds().size();
    const qreal height = std::ceil(m_font.lineHeight());
    return {left, (size.height() - height) / 2, std::max(size.width() - left - right, 0.0), height};
}

AttributedString TextField::shownText() const
{
    AttributedString text(m_text);
    // The selection is marked before the composition goes in, because its range counts characters
    // of `m_text` and the insertion would shift them.
    text.addAttributes({.backgroundColor = faded(tintColor(), kSelectionAlpha)}, selectedRange());
    text.insert(m_cursor, AttributedString(m_composition, {.underline = true}));
    return text.withDefaults({.font = m_font, .color = m_textColor});
}

int TextField::indexAt(const QPointF& windowPoint) const
{
    const QPointF point = convertPointFromView(windowPoint, nullptr) - textRect().topLeft() + QPointF(m_scroll, 0);
    // The layout includes the composition, so an index can exceed the stored text: with 3
    // characters and 2 being composed, 5 becomes 3.
    return std::min(TextLayout(shownText()).caretIndexAt(point), int(m_text.size()));
}

void TextField::refresh()
{
    setNeedsLayout();
    setNeedsDisplay();
    // The caret shows while editing with nothing selected; a selection takes its place.
    m_caret->setHidden(!isEditing() || m_cursor != m_anchor);
    if (m_caret->isHidden())
        return m_blinkTimer.stop();
    m_blinkTimer.startRepeating(kBlinkInterval, [this, blinks = 0]() mutable {
        // Odd ticks hide the caret and even ones show it, so the twentieth, after ten seconds,
        // leaves it lit. Each `refresh` starts the count again.
        m_caret->setHidden(++blinks % 2 == 1);
        if (blinks == kBlinks)
            m_blinkTimer.stop();
    });
}

void TextField::layoutSubviews()
{
    const QRectF room = textRect();
    if (m_leftView) {
        m_leftView->setHidden(!shows(m_leftViewMode));
        m_leftView->setOrigin({0, room.center().y() - m_leftView->height() / 2});
    }
    m_clearButton->setHidden(!shows(m_clearButtonMode) || m_text.isEmpty());
    m_clearButton->setFrame({bounds().width() - kClearButtonWidth, 0, kClearButtonWidth, bounds().height()});

    const TextLayout layout(shownText());
    // The caret stands after the composed text, which follows the cursor in the layout.
    const qreal caretX = layout.caretRect(m_cursor + int(m_composition.size())).x();
    const qreal visibleWidth = std::max(room.width() - kCaretWidth, 0.0);
    // Scrolls as little as needed. With 100 visible points and text 250 wide, a caret at 250 moves
    // the scroll from 0 to 150, and one at 120 then brings it to 120. The inner `min` pulls the
    // text back when it gets shorter, so no blank space is left at its end.
    const qreal scroll
        = std::clamp(std::min(m_scroll, layout.size().width() - visibleWidth), caretX - visibleWidth, caretX);
    // Text narrower than the room gives a negative scroll, hence the floor. Outside editing the
    // text shows from its start.
    m_scroll = isEditing() ? std::max(scroll, 0.0) : 0;
    // Keeps the caret from sliding when the layout happens within an animation.
    performWithoutAnimation([&] {
        m_caret->setBackgroundColor(tintColor());
        m_caret->setFrame({room.left() + caretX - m_scroll, room.top(), kCaretWidth, room.height()});
    });
}

void TextField::draw(QPainter& painter)
{
    const QRectF room = textRect();
    AttributedString text = shownText();
    // Text being composed counts as well, so the placeholder gives way at its first character.
    if (text.isEmpty()) {
        const QColor color = m_placeholderColor.isValid() ? m_placeholderColor : faded(m_textColor, kPlaceholderAlpha);
        text = AttributedString(m_placeholder, {.font = m_font, .color = color});
    }
    // Keeps scrolled text off the left view and the clear button. The full height is left open, so
    // tall glyphs are not cut to the line.
    painter.setClipRect(QRectF(room.left(), 0, room.width(), bounds().height()), Qt::IntersectClip);
    // While editing, the line is not cut short, since scrolling brings the rest into view.
    // Otherwise it ends with an ellipsis at the room's width.
    const qreal width = isEditing() ? kUnlimited : room.width();
    TextLayout(text, {.width = width, .maximumLines = 1, .lineBreakMode = LineBreakMode::TruncatingTail})
        .draw(painter, room.topLeft() - QPointF(m_scroll, 0));
}

} // namespace vzt::ui
